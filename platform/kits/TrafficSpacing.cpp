#include "platform/kits/TrafficSpacing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSideReach = 1.1f;

}  // namespace

void TrafficSpacing::Reserve(size_t count) {
    movers_.reserve(count);
    blockers_.reserve(count);
    gaps_.reserve(count);
    speeds_.reserve(count);
}

void TrafficSpacing::Clear() {
    movers_.clear();
    blockers_.clear();
    gaps_.clear();
    speeds_.clear();
}

int TrafficSpacing::Add(const Mover& mover) {
    movers_.push_back(mover);
    blockers_.push_back(-1);
    gaps_.push_back(0.0f);
    speeds_.push_back(mover.cruiseSpeed);
    return static_cast<int>(movers_.size()) - 1;
}

int TrafficSpacing::Ahead(int i, float& gap) const {
    const Mover& self = movers_[static_cast<size_t>(i)];
    int nearest = -1;
    float best = lookAhead;
    for (size_t j = 0; j < movers_.size(); ++j) {
        if (static_cast<int>(j) == i) {
            continue;
        }
        const Mover& other = movers_[j];
        const float dx = other.position.x - self.position.x;
        const float dz = other.position.z - self.position.z;
        const float along = dx * self.heading.x + dz * self.heading.z;
        if (along <= 0.0f || along - other.radius > best) {
            continue;
        }
        // Sideways a car reaches out its half-width, not its half-length.
        const float across = std::fabs(dx * self.heading.z - dz * self.heading.x);
        if (across > halfWidth + std::min(other.radius, kSideReach)) {
            continue;
        }
        const float clear = along - self.radius - other.radius;
        if (clear < best) {
            best = clear;
            nearest = static_cast<int>(j);
        }
    }
    gap = best;
    return nearest;
}

void TrafficSpacing::Solve() {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        float g = lookAhead;
        blockers_[static_cast<size_t>(i)] =
            movers_[static_cast<size_t>(i)].cruiseSpeed > 0.0f ? Ahead(i, g) : -1;
        gaps_[static_cast<size_t>(i)] = g;
    }
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        const Mover& self = movers_[k];
        int b = blockers_[k];
        // Waiting for each other: the first listed goes on.
        if (b > i && blockers_[static_cast<size_t>(b)] == i) {
            blockers_[k] = b = -1;
            gaps_[k] = lookAhead;
        }
        if (b < 0) {
            speeds_[k] = self.cruiseSpeed;
            continue;
        }
        const float room = std::max(0.0f, gaps_[k] - minGap);
        speeds_[k] = std::min(self.cruiseSpeed, std::sqrt(2.0f * braking * room));
    }
}

}  // namespace engine
