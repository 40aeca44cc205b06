/*
 * Steps its object along local z, so turning it bends the path.
 */
#include "hero/fly.h"

#include "platform/runtime/Transform.h"

namespace game {

void fly::Update() {
    transform()->Translate({0.0f, 0.0f, -0.4f});
}

}  // namespace game
