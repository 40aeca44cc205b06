#include "platform/kits/TrafficSpacing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

constexpr float kSideReach = 1.1f;
// Below this many movers looking at all of them is as quick.
constexpr size_t kSortFrom = 16;

}  // namespace

void TrafficSpacing::Reserve(size_t count) {
    all_.reserve(count);
    byX_.reserve(count);
    nearby_.reserve(count);
    marks_.reserve((count + 63) / 64);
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

bool TrafficSpacing::SortAlongX() {
    byX_.clear();
    for (size_t j = 0; j < movers_.size(); ++j) {
        const Vector3& p = movers_[j].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) {
            return false;
        }
        byX_.emplace_back(p.x, static_cast<int>(j));
    }
    std::sort(byX_.begin(), byX_.end());
    return true;
}

bool TrafficSpacing::Nearby(int i, float reach) {
    // Whatever Ahead can pick lies less than `along + across` from the driver, scaled by its
    // heading's length: along is at most lookAhead plus the other's radius, across at most
    // the lane and a car's half-width. A little extra covers rounding.
    const Mover& self = movers_[static_cast<size_t>(i)];
    const float heading =
        std::sqrt(self.heading.x * self.heading.x + self.heading.z * self.heading.z);
    if (!(heading > 0.5f)) {
        return false;
    }
    const float r = (lookAhead + reach + halfWidth + kSideReach) / heading * 1.01f + 0.01f;
    if (!std::isfinite(r)) {
        return false;
    }
    const auto first = std::lower_bound(byX_.begin(), byX_.end(), self.position.x - r,
                                        [](const auto& e, float x) { return e.first < x; });
    const auto last = std::upper_bound(first, byX_.end(), self.position.x + r,
                                       [](float x, const auto& e) { return x < e.first; });
    // Marked in a bit set, read back in listed order: the nearest is taken in that order, as
    // when looking at every mover.
    marks_.assign((movers_.size() + 63) / 64, 0);
    for (auto it = first; it != last; ++it) {
        const auto j = static_cast<size_t>(it->second);
        if (std::fabs(movers_[j].position.z - self.position.z) <= r) {
            marks_[j / 64] |= uint64_t{1} << (j % 64);
        }
    }
    nearby_.clear();
    for (size_t w = 0; w < marks_.size(); ++w) {
        for (uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1) {
            nearby_.push_back(
                static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
        }
    }
    return true;
}

int TrafficSpacing::Ahead(int i, const int* candidates, size_t count, float& gap) const {
    const Mover& self = movers_[static_cast<size_t>(i)];
    int nearest = -1;
    float best = lookAhead;
    for (size_t k = 0; k < count; ++k) {
        const auto j = static_cast<size_t>(candidates[k]);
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
    all_.clear();
    float reach = 0.0f;  // the largest radius
    for (int j = 0; j < n; ++j) {
        all_.push_back(j);
        reach = std::max(reach, movers_[static_cast<size_t>(j)].radius);
    }
    const bool sorted = movers_.size() >= kSortFrom && std::isfinite(reach) && SortAlongX();
    for (int i = 0; i < n; ++i) {
        float g = lookAhead;
        int b = -1;
        if (movers_[static_cast<size_t>(i)].cruiseSpeed > 0.0f) {
            b = sorted && Nearby(i, reach) ? Ahead(i, nearby_.data(), nearby_.size(), g)
                                           : Ahead(i, all_.data(), all_.size(), g);
        }
        blockers_[static_cast<size_t>(i)] = b;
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
