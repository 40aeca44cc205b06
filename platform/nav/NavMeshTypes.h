#pragma once

#include <cstdint>

#include "platform/runtime/Vector3.h"

namespace engine {

// What a piece of navigation geometry is: ground to walk on, or solid that blocks.
enum class NavMeshArea : uint8_t { Walkable, NotWalkable };

enum class NavMeshPathStatus : uint8_t {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the reachable point nearest to the destination
    PathInvalid,   // no path
};

// The answer to a position query on the mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0.0f;
    bool hit = false;
};

// Handle of geometry added to the mesh by a call; 0 is never a valid handle.
using NavMeshSourceId = uint32_t;

}  // namespace engine
