/*
 * Moves an object along a route in two stages: Play builds the timetable through Prepare, then
 * Update adds frame time to elapsed_ and hands it to Place. Locate turns those seconds into a
 * segment and a fraction along it, and Evaluate turns that spot into a position. Until Prepare has
 * filled times_ to match the number of points, PositionAt and RotationAt answer with the first
 * point.
 */
#include "platform/anim/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// Samples per segment of the length table that paces a route by speed.
constexpr int kLengthSamples = 16;

// The curve passes through p1 at t = 0 and p2 at t = 1. At p1 its tangent is half of p2 - p0,
// which the segment before shares, so the route has no corner there.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

PathFollower::PathFollower() {
    Bind("Play", static_cast<void (PathFollower::*)()>(&PathFollower::Play));
    Bind("Stop", &PathFollower::Stop);
}

bool PathFollower::closed() const {
    return loop && points.size() >= 3 &&
           (points.front().position - points.back().position).sqrMagnitude() < 1e-6f;
}

size_t PathFollower::segmentCount() const {
    return points.size() < 2 ? 0 : points.size() - 1;
}

const Vector3& PathFollower::Point(long index) const {
    const long n = static_cast<long>(points.size());
    if (closed()) {
        // The last point repeats the first: the ring has n - 1 distinct points.
        const long ring = n - 1;
        // In C++ % keeps the sign of the dividend, hence the added ring. With five points ring is
        // 4: index -1 becomes 3 and index 5 becomes 1.
        index = ((index % ring) + ring) % ring;
    } else {
        index = std::clamp(index, 0L, n - 1);
    }
    return points[static_cast<size_t>(index)].position;
}

Vector3 PathFollower::Evaluate(const Spot& spot) const {
    const long i = static_cast<long>(spot.segment);
    const Vector3& p1 = Point(i);
    const Vector3& p2 = Point(i + 1);
    if (!smooth) {
        return p1 + (p2 - p1) * spot.along;
    }
    // Open ends mirror their neighbour, so the route starts and ends heading straight on.
    const bool open = !closed();
    const Vector3 p0 = open && i == 0 ? p1 * 2.0f - p2 : Point(i - 1);
    const Vector3 p3 =
        open && static_cast<size_t>(i + 1) == points.size() - 1 ? p2 * 2.0f - p1 : Point(i + 2);
    return CatmullRom(p0, p1, p2, p3, spot.along);
}

// A speed above 0 takes precedence over recorded times and duration. Locate reads the tables built
// here, not the points' own times, so changed points need another run.
void PathFollower::Prepare() {
    const size_t n = points.size();
    times_.assign(n, 0.0f);
    distances_.clear();
    if (n < 2) {
        return;
    }
    if (speed > 0.0f) {
        distances_.reserve(segmentCount() * kLengthSamples + 1);
        distances_.push_back(0.0f);
        float total = 0.0f;
        for (size_t s = 0; s < segmentCount(); ++s) {
            Vector3 last = Evaluate({s, 0.0f});
            for (int k = 1; k <= kLengthSamples; ++k) {
                const Vector3 next =
                    Evaluate({s, static_cast<float>(k) / static_cast<float>(kLengthSamples)});
                total += (next - last).magnitude();
                distances_.push_back(total);
                last = next;
            }
            times_[s + 1] = total / speed;
        }
        return;
    }
    bool timed = points.front().time >= 0.0f;
    for (size_t i = 1; i < n && timed; ++i) {
        if (!(points[i].time > points[i - 1].time)) {
            Log::Warning("ANIM", gameObject()->name + ": route times must rise (point " +
                                     std::to_string(i) + "); spaced evenly instead");
            timed = false;
        }
    }
    // Recorded times are shifted so that the pass begins at 0: 2, 3 and 5 become 0, 1 and 3.
    // Without them, five points over a duration of 2 lie 0.5 seconds apart.
    for (size_t i = 0; i < n; ++i) {
        times_[i] = timed ? points[i].time - points.front().time
                          : duration * static_cast<float>(i) / static_cast<float>(n - 1);
    }
}

float PathFollower::passDuration() const {
    return times_.empty() ? 0.0f : times_.back();
}

PathFollower::Spot PathFollower::Locate(float seconds) const {
    const size_t segments = segmentCount();
    if (segments == 0) {
        return {};
    }
    if (speed > 0.0f && distances_.size() > 1) {
        const float d = std::clamp(seconds * speed, 0.0f, distances_.back());
        // Finds the first entry beyond d. The table opens with 0 and d is not negative, so k is at
        // least 1; at the very end k is held to the last entry. Two straight 4-unit segments at
        // speed 2, after 2.55 seconds: d is 5.1, sample 20, part 0.4, so segment 1 and along (20 -
        // 16 + 0.4) / 16 = 0.275.
        const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
        const size_t k =
            std::min(static_cast<size_t>(it - distances_.begin()), distances_.size() - 1);
        const size_t sample = k - 1;
        const float span = distances_[k] - distances_[sample];
        const float part = span > 0.0f ? (d - distances_[sample]) / span : 0.0f;
        const size_t segment = std::min(sample / kLengthSamples, segments - 1);
        const float along = (static_cast<float>(sample - segment * kLengthSamples) + part) /
                            static_cast<float>(kLengthSamples);
        return {segment, std::clamp(along, 0.0f, 1.0f)};
    }
    size_t i = 0;
    // The search stops at the last segment, so seconds past the end stay there and the clamp below
    // puts them on the last point.
    while (i + 1 < segments && seconds >= times_[i + 1]) {
        ++i;
    }
    const float span = times_[i + 1] - times_[i];
    const float along = span > 0.0f ? (seconds - times_[i]) / span : 1.0f;
    return {i, std::clamp(along, 0.0f, 1.0f)};
}

Vector3 PathFollower::PositionAt(float seconds) const {
    if (points.empty()) {
        return {};
    }
    if (points.size() == 1 || times_.size() != points.size()) {
        return points.front().position;
    }
    return Evaluate(Locate(seconds));
}

Vector3 PathFollower::Heading(float seconds) const {
    if (points.size() < 2 || times_.size() != points.size()) {
        return {};
    }
    // The route's tangent, taken over a short stretch of the segment.
    const Spot spot = Locate(seconds);
    // Both samples are held inside the segment, so at a point the direction comes from this
    // segment alone. Only the direction counts; callers normalize it.
    return Evaluate({spot.segment, std::min(1.0f, spot.along + 0.01f)}) -
           Evaluate({spot.segment, std::max(0.0f, spot.along - 0.01f)});
}

Quaternion PathFollower::RotationAt(float seconds) const {
    if (points.empty()) {
        return Quaternion::identity();
    }
    if (points.size() == 1 || times_.size() != points.size()) {
        return points.front().rotation;
    }
    if (facing == PathFacing::Recorded) {
        const Spot spot = Locate(seconds);
        return Quaternion::Slerp(points[spot.segment].rotation, points[spot.segment + 1].rotation,
                                 spot.along);
    }
    const Vector3 heading = Heading(seconds);
    return heading.sqrMagnitude() < 1e-10f ? Quaternion::identity()
                                           : Quaternion::LookRotation(heading.normalized());
}

void PathFollower::Place(float seconds) {
    GameObject* object = carriesOther_ ? carried.get() : gameObject();
    if (object == nullptr || points.empty()) {
        return;
    }
    Transform* t = object->transform();
    t->SetPosition(PositionAt(seconds));
    if (facing == PathFacing::Recorded) {
        t->SetRotation(RotationAt(seconds));
    } else if (facing == PathFacing::Travel) {
        // Standing still keeps the last facing.
        const Vector3 heading = Heading(seconds);
        if (heading.sqrMagnitude() >= 1e-10f) {
            t->SetRotation(Quaternion::LookRotation(heading.normalized()));
        }
    }
}

void PathFollower::Play() {
    // Remembered for the whole run: if the carried object vanishes later, Update can tell that
    // from one never set and stops, instead of moving the follower's own object.
    carriesOther_ = carried.get() != nullptr;
    Prepare();
    elapsed_ = 0.0f;
    playing_ = !points.empty();
    Place(0.0f);
}

void PathFollower::Play(GameObject* object) {
    carried = object;
    Play();
}

void PathFollower::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void PathFollower::Update() {
    if (!playing_) {
        return;
    }
    if (carriesOther_ && carried.get() == nullptr) {
        playing_ = false;  // what it carried is gone
        return;
    }
    const Clock& clock = runtime().time();
    elapsed_ += useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    const float pass = passDuration();
    if (elapsed_ < pass) {
        Place(elapsed_);
        return;
    }
    // Keeping the remainder holds the pace even across the seam: 2.03 seconds on a 2-second pass
    // goes on at 0.03. A pass of no length ends like an unlooped one, since fmod by 0 yields NaN.
    if (loop && pass > 0.0f) {
        elapsed_ = std::fmod(elapsed_, pass);
        Place(elapsed_);
        return;
    }
    Place(pass);
    // Cleared before the callbacks, so one of them can call Play again without the new run being
    // cancelled here.
    playing_ = false;
    if (onEnd) {
        onEnd();
    }
    if (!endOperation.empty()) {
        // The size is read again on each round, so an operation that adds or removes components
        // does not leave the loop with a stale bound.
        for (size_t i = 0; i < gameObject()->components().size(); ++i) {
            Component* c = gameObject()->components()[i].get();
            if (c->HasOperation(endOperation)) {
                c->CallOperation(endOperation);
            }
        }
    }
}

}  // namespace engine
