/*
 * Start reads the wait once and schedules the removal, so changing WaitTimeBeforeDestroy
 * afterwards does not move it.
 */
#include "missions/DestroyObject.h"

#include "platform/runtime/Runtime.h"

namespace game {

DestroyObject::DestroyObject() {
    Bind("DestroyThis", &DestroyObject::DestroyThis);
}

void DestroyObject::Start() {
    Invoke("DestroyThis", static_cast<float>(WaitTimeBeforeDestroy));
}

void DestroyObject::DestroyThis() {
    runtime().Destroy(gameObject());
}

}  // namespace game
