/*
 * Turns a shake into a list of offsets once, then reads positions along that list. Build draws a
 * first heading at random, turns each later heading roughly back on the one before, and closes the
 * list with zero. Sample splits progress into equal segments, the first of which starts from an
 * implied zero offset. The two share no state: the caller keeps both the points and the random
 * state between calls.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"

namespace engine {
namespace {

// xorshift32: cheap, and reproducible from the service's seed.
float NextUnit(uint32_t& state) {
    // A state of 0 stays 0 through these shifts, so the seed must not be 0.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The 24 bits kept fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

float NextRange(uint32_t& state, float lo, float hi) {
    return lo + (hi - lo) * NextUnit(state);
}

// A random unit vector in the subspace of the axes that move.
Vector3 RandomDirection(const Vector3& mask, uint32_t& state) {
    // Accepting only picks inside the unit ball cuts off the cube's corners, which would favour
    // diagonal headings. After 16 misses the diagonal of the moving axes stands in, so the loop is
    // bounded.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const Vector3 v =
            Vector3::Scale(Vector3(NextRange(state, -1.0f, 1.0f), NextRange(state, -1.0f, 1.0f),
                                   NextRange(state, -1.0f, 1.0f)),
                           mask);
        const float sqr = v.sqrMagnitude();
        if (sqr > 0.01f && sqr <= 1.0f) {
            return v / std::sqrt(sqr);
        }
    }
    return mask.normalized();
}

// The reverse of the previous heading, turned by up to randomness degrees.
Vector3 NextDirection(const Vector3& previous, const Vector3& mask, float randomness,
                      uint32_t& state) {
    const Vector3 back = -previous;
    const float angle = NextRange(state, -randomness, randomness);
    const Vector3 axis = Vector3::Cross(back, RandomDirection(mask, state));
    if (axis.sqrMagnitude() < 1e-6f) {
        // One moving axis (or a degenerate pick): turning can only keep or flip the heading.
        return std::cos(angle * Mathf::Deg2Rad) >= 0.0f ? back : previous;
    }
    const Vector3 turned = Quaternion::AngleAxis(angle, axis.normalized()) * back;
    // Masking again removes any drift the rotation put on the still axes.
    return Vector3::Scale(turned, mask).normalized();
}

}  // namespace

void ShakePath::Build(std::vector<Vector3>& points, float duration, const Vector3& strength,
                      int vibrato, float randomness, bool fadeOut, uint32_t& rngState) {
    points.clear();
    const int count = std::max(2, Mathf::RoundToInt(static_cast<float>(vibrato) * duration));
    const Vector3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                       strength.z != 0.0f ? 1.0f : 0.0f);
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    if (mask.sqrMagnitude() == 0.0f) {
        // A shake without strength still gets its full count of points and leaves the random state
        // untouched.
        points.assign(static_cast<size_t>(count), Vector3::zero());
        return;
    }
    Vector3 direction = RandomDirection(mask, rngState);
    const int moving = count - 1;
    for (int i = 0; i < moving; ++i) {
        if (i > 0) {
            direction = NextDirection(direction, mask, randomness, rngState);
        }
        // With 5 points, 4 of them move, at amplitudes 1, 0.75, 0.5 and 0.25; the zero after the
        // loop finishes the fade.
        const float amplitude =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(moving) : 1.0f;
        points.push_back(Vector3::Scale(direction, strength) * amplitude);
    }
    points.push_back(Vector3::zero());
}

Vector3 ShakePath::Sample(const std::vector<Vector3>& points, float e) {
    if (points.empty()) {
        return Vector3::zero();
    }
    const int count = static_cast<int>(points.size());
    const float scaled = Mathf::Clamp01(e) * static_cast<float>(count);
    // At e = 1 the floor equals count; capping the index makes u = 1, which lands exactly on the
    // last point. With 5 points, e = 0.5 gives 2.5: halfway from points[1] to points[2].
    const int index = std::min(static_cast<int>(std::floor(scaled)), count - 1);
    const float u = scaled - static_cast<float>(index);
    const Vector3 from = index == 0 ? Vector3::zero() : points[static_cast<size_t>(index - 1)];
    const Vector3& to = points[static_cast<size_t>(index)];
    return Vector3(std::lerp(from.x, to.x, u), std::lerp(from.y, to.y, u),
                   std::lerp(from.z, to.z, u));
}

}  // namespace engine
