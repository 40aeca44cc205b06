/*
 * Re-aims the object at its target on every update; without one, its rotation stays.
 */
#include "missions/MyArrowLookAt.h"

#include "platform/runtime/GameObject.h"

namespace game {

void MyArrowLookAt::Update() {
    if (const engine::GameObject* t = target.get()) {
        transform()->LookAt(*t->transform());
    }
}

}  // namespace game
