/*
 * Picks the transform that stands for the other side of a collision, or null when neither body nor
 * collider is set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Transform* Collision::transform() const {
    if (rigidbody != nullptr) {
        return rigidbody->transform();
    }
    return collider != nullptr ? collider->transform() : nullptr;
}

}  // namespace engine
