#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name, build index and ordered root objects.
class Scene {
public:
    Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}

    std::string name;
    int buildIndex = -1;
    std::vector<GameObject*> roots;
};

}  // namespace engine
