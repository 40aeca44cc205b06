#pragma once

#include <string>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Animator;
class CharacterController;
class ThirdPersonController;

// The free-climb action of the hero. A surface tagged climbableTag in front of the chest
// within grabDistance is grabbed when the character's forward input pushes it at the wall;
// on the wall, input moves the character up, down and sideways along it. Climbing over the
// top edge, sliding off a side, the "X" button or ExitClimb() let go. While climbing the
// character counts as grounded (a rope can be thrown from the wall). onEnterClimb and
// onExitClimb run once per climb.
class FreeClimb : public Component {
public:
    FreeClimb();

    std::string climbableTag = "FreeClimb";
    std::string exitButton = "X";
    LayerMask climbMask = Physics::DefaultRaycastLayers;
    float grabDistance = 0.8f;  // from the capsule's surface to the wall
    float chestHeight = 1.2f;   // above the pivot (the feet)
    float climbSpeed = 2.0f;    // units per second
    float regrabDelay = 0.5f;   // seconds after letting go before a wall can be grabbed again

    UiEvent<> onEnterClimb;
    UiEvent<> onExitClimb;

    bool isClimbing() const { return climbing_; }
    const Vector3& wallNormal() const { return normal_; }

    // Grabs the climbable wall in front, if there is one in reach. True when climbing.
    bool TryGrab();
    // The leave operation: lets go of the wall (nothing when not climbing).
    void ExitClimb();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // The climbable wall straight ahead of the chest, from a height offset along the body.
    bool FindWall(const Vector3& direction, float lift, Vector3& point, Vector3& normal,
                  float& distance) const;
    void ClimbOver();

    ThirdPersonController* character_ = nullptr;
    CharacterController* controller_ = nullptr;
    Animator* animator_ = nullptr;
    bool climbing_ = false;
    float cooldown_ = 0.0f;
    Vector3 normal_;
};

}  // namespace engine
