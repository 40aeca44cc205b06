#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace engine {

// Keeps traffic from driving into what is in front of it. Each step the caller lists what
// is on the streets near the player (cars, people, the hero, wrecks): where each is, which
// way it heads, its radius, and whether it is a driver that may be slowed. Then every driver
// looks along its heading for the nearest thing inside its lane (halfWidth either side of its
// line, widened by the other's radius up to a car's half-width) within lookAhead, and gets a
// speed it may drive at: its cruise speed with a clear road, less as the gap closes, nothing
// at minGap. Two drivers that each see the other ahead (at a crossing) do not both wait: the
// one listed first goes on.
// Works in place on lists reserved up front, so a step allocates nothing. A driver only looks
// at the movers whose position along the east-west axis lies within its reach (the list is
// sorted by it once a step), which gives the same answers as looking at all of them.
class TrafficSpacing {
public:
    struct Mover {
        Vector3 position;
        Vector3 heading;  // unit, on the flat; zero for something standing
        float radius = 1.0f;
        float cruiseSpeed = 0.0f;  // 0: not a driver
    };

    float lookAhead = 16.0f;
    float halfWidth = 1.3f;
    float minGap = 1.5f;
    float braking = 6.0f;  // units per second squared the allowed speed assumes

    void Reserve(size_t count);
    void Clear();
    // Returns the mover's index.
    int Add(const Mover& mover);
    // Works out every driver's blocker and allowed speed.
    void Solve();

    int count() const { return static_cast<int>(movers_.size()); }
    // The nearest thing in the way of mover i after Solve (-1: a clear road).
    int blocker(int i) const { return blockers_[static_cast<size_t>(i)]; }
    float gap(int i) const { return gaps_[static_cast<size_t>(i)]; }
    float allowedSpeed(int i) const { return speeds_[static_cast<size_t>(i)]; }

private:
    // The nearest mover in the way of driver i among those listed in candidates (ascending).
    int Ahead(int i, const int* candidates, size_t count, float& gap) const;
    // Lists in nearby_ the movers that may be in the way of driver i, in listed order; false
    // when the driver has to look at every mover.
    bool Nearby(int i, float reach);
    // Sorts the movers by x; false when a position is not finite (the sort needs an order).
    bool SortAlongX();

    std::vector<Mover> movers_;
    std::vector<int> blockers_;
    std::vector<float> gaps_;
    std::vector<float> speeds_;
    std::vector<int> all_;                    // 0 .. n-1
    std::vector<std::pair<float, int>> byX_;  // each mover's x and index, sorted
    std::vector<int> nearby_;
    std::vector<uint64_t> marks_;  // one bit a mover: in reach of the driver looking
};

}  // namespace engine
