#include "hero/InputHandler.h"

#include <cmath>

#include "hero/StateManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace game {

InputHandler::InputHandler() {
    Bind("InitInGame", &InputHandler::InitInGame);
}

void InputHandler::Start() {
    InitInGame();
}

// The state manager of the same character, unless the scene named another.
void InputHandler::InitInGame() {
    if (!states) {
        states = GetComponent<StateManager>();
    }
    if (!states) {
        engine::Log::Warning("HERO", "'" + gameObject()->name + "' has no StateManager to drive");
        return;
    }
    states->Init();
    isinit = true;
}

// The step moves with the input read in the previous step: the axes are read after it.
void InputHandler::FixedUpdate() {
    if (!isinit || !states) {
        return;
    }
    delta = runtime().time().fixedDeltaTime;
    states->FixedTick(delta);
    GetInput();
    UpdateStates();
}

void InputHandler::Update() {
    if (!isinit || !states) {
        return;
    }
    delta = runtime().time().deltaTime;
    states->Tick(delta);
}

void InputHandler::GetInput() {
    const engine::Input* input = runtime().FindService<engine::Input>();
    vertical = input != nullptr ? input->GetAxis("Vertical") : 0.0f;
    horizontal = input != nullptr ? input->GetAxis("Horizontal") : 0.0f;
}

void InputHandler::UpdateStates() {
    StateManager::InputVariables& inp = states->inp;
    inp.horizontal = horizontal;
    inp.vertical = vertical;
    inp.moveAmount = engine::Mathf::Clamp01(std::fabs(horizontal) + std::fabs(vertical));
    // Without a camera rig the input is taken along the world axes.
    const engine::Transform* rig = camHolder ? camHolder->transform() : nullptr;
    const engine::Vector3 forward = rig != nullptr ? rig->forward() : engine::Vector3::forward();
    const engine::Vector3 right = rig != nullptr ? rig->right() : engine::Vector3::right();
    inp.moveDirection = (forward * vertical + right * horizontal).normalized();
}

}  // namespace game
