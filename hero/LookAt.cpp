#include "hero/LookAt.h"

#include "hero/GlacivarPlayer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"

namespace game {
namespace {

constexpr float kRetryDelay = 10.0f;  // seconds before the one retry when there is no hero yet

}  // namespace

LookAt::LookAt() {
    Bind("setTarget", &LookAt::setTarget);
}

void LookAt::Start() {
    if (GlacivarPlayer::Instance != nullptr) {
        setTarget();
    } else {
        Invoke("setTarget", kRetryDelay);
    }
}

void LookAt::setTarget() {
    if (GlacivarPlayer* hero = GlacivarPlayer::Instance) {
        Target = hero->gameObject();
    }
}

// A slow turn: the factor is the step time, so it closes a share of the angle each step.
void LookAt::FixedUpdate() {
    engine::GameObject* target = Target.get();
    if (target == nullptr) {
        return;
    }
    engine::Vector3 direction = target->transform()->position() - transform()->position();
    direction.y = 0.0f;
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    const engine::Quaternion facing = engine::Quaternion::LookRotation(direction);
    transform()->SetRotation(engine::Quaternion::Slerp(transform()->rotation(), facing,
                                                       runtime().time().fixedDeltaTime));
}

}  // namespace game
