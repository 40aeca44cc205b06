#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class GameObject;

// One recorded point of a route: where, facing which way, and when (seconds from the start;
// a negative time lets the follower space the points evenly over its duration).
struct PathPoint {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float time = -1.0f;
};

// How the carried object faces while it moves.
enum class PathFacing : uint8_t {
    Recorded,  // turns between the points' rotations
    Travel,    // looks the way it goes
    Keep,      // left as it is
};

// Carries an object along a recorded route: a camera's intro flight, a helicopter's flight
// path, the menu's swing-in. The route runs through every point, smoothly (Catmull-Rom) or
// in straight segments, paced by the points' times, by an even split of `duration`, or by a
// steady `speed` along its length. It plays once or loops; at the end of a pass that does
// not loop the object stands on the last point, onEnd runs and the operation `endOperation`
// is called on the components of the follower's own object.
class PathFollower : public Component {
public:
    PathFollower();

    std::vector<PathPoint> points;
    float duration = 2.0f;  // seconds, when the points carry no times
    float speed = 0.0f;     // units per second; above 0 it paces the route by its length
    bool smooth = true;     // false: straight segments
    bool loop = false;      // starts over at the end (a route whose ends meet runs round)
    bool playOnEnable = false;
    bool useUnscaledTime = false;
    PathFacing facing = PathFacing::Recorded;
    Ref<GameObject> carried;   // the object moved; the follower's own object when unset
    std::string endOperation;  // "" for none
    std::function<void()> onEnd;

    // Starts again from the first point, carrying `carried` (or the follower's object).
    void Play();
    void Play(GameObject* object);
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    float elapsed() const { return elapsed_; }
    // Seconds of one pass.
    float passDuration() const;

    // The route at `seconds` from the start of a pass (within [0, passDuration()]).
    Vector3 PositionAt(float seconds) const;
    Quaternion RotationAt(float seconds) const;

    void OnEnable() override;
    FramePhase framePhase() const override { return FramePhase::Animation; }
    void Update() override;

private:
    // Where `seconds` falls: the segment from point i to i + 1 and how far along it.
    struct Spot {
        size_t segment = 0;
        float along = 0.0f;
    };
    void Prepare();
    Spot Locate(float seconds) const;
    Vector3 Evaluate(const Spot& spot) const;
    const Vector3& Point(long index) const;
    bool closed() const;
    Vector3 Heading(float seconds) const;
    size_t segmentCount() const;
    void Place(float seconds);

    std::vector<float> times_;      // start time of each point on the pass clock
    std::vector<float> distances_;  // arc length table, when paced by speed
    float elapsed_ = 0.0f;
    bool playing_ = false;
    bool carriesOther_ = false;
};

}  // namespace engine
