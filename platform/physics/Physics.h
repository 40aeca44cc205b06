#pragma once

#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Collider;
class Runtime;

// The scene queries, reached through the runtime's PhysicsWorld service. Without that
// service every query finds nothing.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr LayerMask DefaultRaycastLayers = ~LayerMask::Layer(IgnoreRaycastLayer);
    static constexpr LayerMask AllLayers = LayerMask::Everything();

    // The closest collider along the ray within maxDistance whose layer is in layerMask.
    // A collider that contains the origin is not hit.
    static bool Raycast(Runtime& runtime, const Vector3& origin, const Vector3& direction,
                        RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Runtime& runtime, const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching the sphere, into results (cleared first); returns the count.
    static int OverlapSphere(Runtime& runtime, const Vector3& position, float radius,
                             std::vector<Collider*>& results, LayerMask layerMask = AllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
