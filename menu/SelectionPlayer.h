#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class FlyThroughPath;

// A hero model of the menu's display: it swings in on a rope along its path each time it is
// put on display, lands on the display pose when it reaches the camera's trigger, and flies
// off upwards when sent away.
class SelectionPlayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> Rope;
    engine::Ref<engine::GameObject> HeroDisplayPosition;
    engine::Ref<FlyThroughPath> PlayerRopePath;

    SelectionPlayer();

    // Put on display (its stand shown): the swing-in starts.
    void OnEnable() override;
    void ShowPlayer();
    void OnTriggerEnter(engine::Collider* other) override;
    void FlyUp();
    void Fly();
    void HideThis();

private:
    void SetAnimatorFlag(const char* name, bool value);
    void SetColliderOn(bool on);

    engine::TweenHandle rise_, sideways_;
};

}  // namespace game
