#include "vehicles/DismountSpot.h"

#include <vector>

#include "core/GameLayers.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

using engine::LayerMask;
using engine::Vector3;

// What a person stands on or bumps into: everything solid but people, the zones and helpers
// rays skip, and the map plane far below the city.
constexpr LayerMask kSolid =
    ~(LayerMask::Layer(layers::IgnoreRaycast) | LayerMask::Layer(layers::Player) |
      LayerMask::Layer(layers::Water) | LayerMask::Layer(layers::MapPlane));
constexpr LayerMask kWater = LayerMask::Layer(layers::Water);

constexpr float kProbeAbove = 2.0f;   // the ground is looked for from this high
constexpr float kProbeBelow = 6.0f;   // and down to this far below the point
constexpr float kMinUpright = 0.7f;   // steeper ground than about 45 degrees is no footing
constexpr float kBodyRadius = 0.33f;  // a little inside the hero's capsule
constexpr float kNavReach = 40.0f;    // how far the mesh is searched when nothing near is dry

bool BelongsTo(const engine::Collider* c, const engine::Transform& vehicle) {
    for (const engine::Transform* t = c->gameObject()->transform(); t != nullptr; t = t->parent()) {
        if (t == &vehicle) {
            return true;
        }
    }
    const engine::Rigidbody* body = c->attachedRigidbody();
    return body != nullptr && body->gameObject() == vehicle.gameObject();
}

// A ray from `from` to `to` that meets nothing but the vehicle itself.
bool InSight(engine::Runtime& rt, const engine::Transform& vehicle, Vector3 from,
             const Vector3& to) {
    for (int tries = 0; tries < 3; ++tries) {
        const Vector3 way = to - from;
        const float length = way.magnitude();
        if (length < 1e-3f) {
            return true;
        }
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(rt, from, way / length, hit, length, kSolid,
                                      engine::QueryTriggerInteraction::Ignore)) {
            return true;
        }
        if (!BelongsTo(hit.collider, vehicle)) {
            return false;
        }
        from = hit.point + way / length * 0.05f;  // past its own shell
    }
    return false;
}

}  // namespace

bool DismountSpot::GroundUnder(engine::Runtime& rt, const Vector3& point, Vector3& ground) {
    const Vector3 origin = point + Vector3::up() * kProbeAbove;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(rt, origin, Vector3::down(), hit, kProbeAbove + kProbeBelow,
                                  kSolid, engine::QueryTriggerInteraction::Ignore) ||
        hit.normal.y < kMinUpright) {
        return false;
    }
    engine::RaycastHit wet;
    if (engine::Physics::Raycast(rt, origin, Vector3::down(), wet, kProbeAbove + kProbeBelow,
                                 kWater, engine::QueryTriggerInteraction::Collide) &&
        wet.point.y > hit.point.y - 0.05f) {
        return false;  // the harbour: the water lies over the ground
    }
    ground = hit.point;
    return true;
}

bool DismountSpot::IsClear(engine::Runtime& rt, const engine::Transform& vehicle,
                           const Vector3& ground) {
    std::vector<engine::Collider*> touching;
    for (const float h : {0.55f, 1.45f}) {
        engine::Physics::OverlapSphere(rt, ground + Vector3::up() * h, kBodyRadius, touching,
                                       kSolid, engine::QueryTriggerInteraction::Ignore);
        for (const engine::Collider* c : touching) {
            if (!BelongsTo(c, vehicle)) {
                return false;
            }
        }
    }
    return InSight(rt, vehicle, vehicle.position() + Vector3::up() * 0.5f,
                   ground + Vector3::up() * 1.0f);
}

bool DismountSpot::Find(engine::Runtime& rt, const engine::Transform& vehicle,
                        const Vector3& preferred, Vector3& spot) {
    const Vector3 centre = vehicle.position();
    Vector3 side = preferred - centre;
    side.y = 0.0f;
    const Vector3 tryFirst[] = {preferred, centre - side};
    Vector3 ground;
    for (const Vector3& p : tryFirst) {
        if (GroundUnder(rt, p, ground) && IsClear(rt, vehicle, ground)) {
            spot = ground;
            return true;
        }
    }
    // Rings around the vehicle in its own frame: behind, ahead, then the diagonals.
    const Vector3 directions[] = {{0, 0, -1},         {0, 0, 1},          {-0.71f, 0, -0.71f},
                                  {0.71f, 0, -0.71f}, {-0.71f, 0, 0.71f}, {0.71f, 0, 0.71f},
                                  {-1, 0, 0},         {1, 0, 0}};
    for (const float radius : {2.5f, 3.5f, 5.0f}) {
        for (const Vector3& d : directions) {
            const Vector3 p = centre + vehicle.TransformDirection(d) * radius;
            if (GroundUnder(rt, p, ground) && IsClear(rt, vehicle, ground)) {
                spot = ground;
                return true;
            }
        }
    }
    if (auto* nav = rt.FindService<engine::NavMesh>(); nav != nullptr && nav->isBuilt()) {
        engine::NavMeshHit hit;
        if (nav->SamplePosition(centre, hit, kNavReach)) {
            spot = hit.position;
            return true;
        }
    }
    spot = GroundUnder(rt, centre, ground) ? ground : centre;
    return false;
}

}  // namespace game
