#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template for copies made at run time: a name and a builder that fills the root of a
// new copy with children and components. Copies are named after it with "(Clone)".
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
