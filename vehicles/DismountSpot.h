#pragma once

#include "platform/runtime/Vector3.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace game {

// Where a rider may step off a vehicle: solid ground (not the harbour water, not a steep
// slope) with room for a person to stand, in sight of the vehicle (not through a wall). The
// vehicle's own marker comes first; then the other side, behind, ahead and rings further
// out; last the nearest point of the navigation mesh. A vehicle parked against a wall, one
// in the air or one gliding over the water still leaves its rider on walkable ground.
class DismountSpot {
public:
    // The ground point to stand on, tried from `preferred`; false when nothing near is
    // walkable, with `spot` then the vehicle's own place.
    static bool Find(engine::Runtime& runtime, const engine::Transform& vehicle,
                     const engine::Vector3& preferred, engine::Vector3& spot);
    // Whether a person may stand at `ground` next to `vehicle`.
    static bool IsClear(engine::Runtime& runtime, const engine::Transform& vehicle,
                        const engine::Vector3& ground);
    // The solid ground under `point` (within a few metres above and below it) when it is
    // dry and level enough to stand on.
    static bool GroundUnder(engine::Runtime& runtime, const engine::Vector3& point,
                            engine::Vector3& ground);
};

}  // namespace game
