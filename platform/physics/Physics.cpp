/*
 * Forwards static scene queries to the PhysicsWorld service, which is looked up on each call, so
 * no world pointer is kept here that could go stale.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

namespace engine {

bool Physics::Raycast(Runtime& runtime, const Vector3& origin, const Vector3& direction,
                      RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = runtime.FindService<PhysicsWorld>();
    // On false, hit keeps its earlier contents, because the world fills it just before returning
    // true; callers must check the result first.
    return world != nullptr &&
           world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Runtime& runtime, const Vector3& origin, const Vector3& direction,
                      float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(runtime, origin, direction, ignored, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(Runtime& runtime, const Vector3& position, float radius,
                           std::vector<Collider*>& results, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = runtime.FindService<PhysicsWorld>();
    if (world == nullptr) {
        // Cleared here as well, so a vector reused between calls does not show the colliders of an
        // earlier query.
        results.clear();
        return 0;
    }
    return world->OverlapSphere(position, radius, results, layerMask, triggers);
}

}  // namespace engine
