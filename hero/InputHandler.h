#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class StateManager;

// The input side of the compact third-person controller: it reads the movement axes,
// turns them into a move amount and a direction relative to the camera rig, and drives the
// StateManager's physics and frame ticks once it has been set up.
class InputHandler : public engine::Component {
public:
    float horizontal = 0.0f;  // the axes as read
    float vertical = 0.0f;
    bool isinit = false;
    float delta = 0.0f;
    engine::Ref<StateManager> states;
    engine::Ref<engine::GameObject> camHolder;  // the camera rig the input is relative to
    // Button flags this controller never writes (kept for the scene).
    bool aimInput = false;
    bool sprintInput = false;
    bool shootInput = false;
    bool crouchInput = false;
    bool reloadInput = false;
    bool switchInput = false;
    bool pivotInput = false;

    InputHandler();

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void InitInGame();

private:
    void GetInput();
    void UpdateStates();
};

}  // namespace game
