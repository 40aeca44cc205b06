#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace engine {

// The way points of a shake, as offsets from the start value. Each segment heads roughly
// opposite to the one before (within the randomness angle); the last offset is zero, so a
// shake always ends where it started.
class ShakePath {
public:
    // Fills points (reusing its storage) with max(2, round(vibrato x duration)) offsets.
    // Axes whose strength is 0 do not move. With fadeOut the amplitude shrinks segment by
    // segment. rngState is advanced; the same state gives the same path.
    static void Build(std::vector<Vector3>& points, float duration, const Vector3& strength,
                      int vibrato, float randomness, bool fadeOut, uint32_t& rngState);

    // The offset at eased progress e (0..1) along the points.
    static Vector3 Sample(const std::vector<Vector3>& points, float e);
};

}  // namespace engine
