#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/Pose.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Animator;

// What a procedural clip is asked to pose.
struct ClipSample {
    float time = 0.0f;                   // seconds into the current pass of the clip
    float normalizedTime = 0.0f;         // the same as a fraction of the clip, 0..1
    int pass = 0;                        // completed passes of a looping clip
    int entry = 0;                       // how often the state had been entered before (0 the first
                                         // time), so a clip can alternate (left fist, right fist)
    const Animator* animator = nullptr;  // reads parameters by index (GetFloat(int))
    Pose* scratch = nullptr;  // a spare pose of the same joints, for blends within the clip
};

// A clip computed from its time rather than read from keys: a function that writes joint
// turns and offsets into a pose that starts at rest. Clips are shared between animators
// through std::shared_ptr<const AnimationClip>.
class AnimationClip {
public:
    using Function = std::function<void(const ClipSample&, Pose&)>;

    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, Function function)
        : name(std::move(clipName)), length(clipLength), sample(std::move(function)) {}

    std::string name;
    float length = 1.0f;  // seconds of one pass
    Function sample;
    std::vector<AnimationEvent> events;

    // Root motion, in the animated object's own axes: a steady velocity (units per second of
    // clip time) and/or an offset curve over one pass (offset(0) is the start).
    Vector3 rootVelocity;
    std::function<Vector3(float time)> rootOffset;

    // How far the root moves while the clip plays from `from` to `to` seconds of unwrapped
    // time.
    Vector3 RootDelta(float from, float to, bool loop) const;
};

}  // namespace engine
