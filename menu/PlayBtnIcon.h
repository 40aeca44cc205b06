#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A play label that shakes now and then to draw the eye: first after 3 s, then every 2 s.
class PlayBtnIcon : public engine::Component {
public:
    engine::Ref<engine::GameObject> text;  // shakes
    engine::Ref<engine::GameObject> icon;  // stays still

    PlayBtnIcon();

    void Start() override;
    void ShowAnimation();
};

}  // namespace game
