/*
 * Turns one ray hit into damage, choosing the effect from the struck object's tag and name.
 * FreezeStruck is a single chain, so one hit freezes at most one kind of target. BurnStruck is a
 * row of separate tests, so several can act on the same hit. The effects themselves belong to
 * components found on the object or its parents, and a missing component means that step does
 * nothing. No state is kept here between calls.
 */
#include "hero/PowerTargets.h"

#include <array>
#include <string_view>

#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "freezing/PropsIce.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/StopFire.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

namespace game {
namespace {

// Street furniture the beam blows up; their copies made at run time are left alone.
constexpr std::array<std::string_view, 6> kWreckedProps{"Bench",   "Sign",    "Helicopter",
                                                        "BusStop", "MepTree", "PalmTree"};
constexpr std::string_view kCloneSuffix = "(Clone)";

// The beam's impulse on any other prop.
constexpr float kPropPush = 200.0f;
constexpr float kPropPushRadius = 10.0f;
constexpr float kPropPushLift = 10.0f;

template <class T>
void Freeze(engine::GameObject& struck) {
    if (T* ice = struck.GetComponentInParent<T>()) {
        ice->FreezeThis();
    }
}

bool IsWreckedProp(std::string_view name) {
    for (std::string_view prop : kWreckedProps) {
        if (name == prop) {
            return true;
        }
    }
    return false;
}

// True for a listed name followed by exactly one suffix: "Bench(Clone)" has 12 characters,
// dropping the last 7 leaves "Bench", which is listed. The size test turns away a bare "(Clone)".
// A copy of a copy still ends in the suffix after one cut, so it does not match.
bool IsCopyOfWreckedProp(std::string_view name) {
    if (name.size() <= kCloneSuffix.size() || !name.ends_with(kCloneSuffix)) {
        return false;
    }
    return IsWreckedProp(name.substr(0, name.size() - kCloneSuffix.size()));
}

}  // namespace

void FreezeStruck(engine::GameObject& struck) {
    if (struck.CompareTag("Enemy")) {
        // The name decides before any component is looked up, so an object named "Fire" without a
        // StopFire is not frozen instead.
        if (struck.name == "Fire") {
            if (auto* fire = struck.GetComponentInParent<StopFire>()) {
                fire->SetSmoke();
            }
        } else {
            Freeze<CharacterIce>(struck);
        }
    } else if (struck.CompareTag("Helicopter")) {
        Freeze<HelicopterIce>(struck);
    } else if (struck.CompareTag("Props")) {
        Freeze<PropsIce>(struck);
    } else if (struck.CompareTag("BigBoards")) {
        Freeze<BigSignboardsIce>(struck);
    } else if (struck.CompareTag("Car") || struck.CompareTag("GangsterCar")) {
        Freeze<CarIce>(struck);
    }
}

void Wreck(engine::GameObject& object) {
    if (auto* destructible = object.GetComponentInParent<DestroyGameObject>()) {
        destructible->DestroyCar();
    }
}

bool BurnStruck(engine::GameObject& struck, engine::Rigidbody* body, const engine::Vector3& point) {
    bool bomb = false;
    if (struck.CompareTag("Car")) {
        Wreck(struck);
        if (struck.name == "Bomb") {
            if (auto* destructible = struck.GetComponentInParent<DestroyGameObject>()) {
                destructible->DestroyWithMoreDelay();
            }
            bomb = true;
        }
    }
    if (struck.CompareTag("GangsterCar")) {
        Wreck(struck);
    }
    if (struck.name == "Helicopter") {
        Wreck(struck);
    }
    if (struck.CompareTag("Props")) {
        if (IsWreckedProp(struck.name)) {
            // Names are compared whole and case matters: "Bench" is wrecked, while "Bench2" falls
            // through to the push below.
            Wreck(struck);
        } else if (!IsCopyOfWreckedProp(struck.name) && body != nullptr) {
            // Forces do not move a kinematic body, so it is released before the impulse. It stays
            // dynamic and under gravity afterwards.
            body->isKinematic = false;
            body->useGravity = true;
            body->AddExplosionForce(kPropPush, point, kPropPushRadius, kPropPushLift);
        }
    }
    if (struck.CompareTag("Enemy")) {
        if (auto* human = struck.GetComponentInParent<DestroyHuman>()) {
            human->FireHuman();
        }
    }
    return bomb;
}

}  // namespace game
