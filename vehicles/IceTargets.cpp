/*
 * Sorts a hit object by its tag and hands it to the matching ice component, found on the object or
 * a parent. Freeze deals with cars itself and passes the rest to FreezeNotCar, while SnowTarget
 * only looks up a car and leaves its state alone.
 */
#include "vehicles/IceTargets.h"

#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/PropsIce.h"
#include "platform/runtime/GameObject.h"

namespace game {
namespace {

// The freezable part may sit on the hit collider's object or on one of its parents.
template <class T>
bool FreezeWith(engine::GameObject& hit) {
    if (T* ice = hit.GetComponentInParent<T>()) {
        ice->FreezeThis();
        return true;
    }
    // The tag alone is not enough: without the component the hit counts as not frozen.
    return false;
}

}  // namespace

bool IceTargets::FreezeNotCar(engine::GameObject& hit) {
    if (hit.tag == "Enemy") {
        return FreezeWith<CharacterIce>(hit);
    }
    if (hit.tag == "Props") {
        return FreezeWith<PropsIce>(hit);
    }
    if (hit.tag == "BigBoards") {
        return FreezeWith<BigSignboardsIce>(hit);
    }
    return false;
}

bool IceTargets::Freeze(engine::GameObject& hit) {
    if (hit.tag == "Car") {
        return FreezeWith<CarIce>(hit);
    }
    return FreezeNotCar(hit);
}

CarIce* IceTargets::SnowTarget(engine::GameObject& hit) {
    if (hit.tag != "Car" && hit.tag != "GangsterCar") {
        return nullptr;
    }
    CarIce* ice = hit.GetComponentInParent<CarIce>();
    // A car with canFreezeNow already set gives null, just like one without a CarIce.
    return ice != nullptr && !ice->canFreezeNow ? ice : nullptr;
}

}  // namespace game
