/*
 * Plays a controller's state machine for one animator: clocks, events, transitions, cross-fades
 * and the resulting pose. Reset sizes the pose buffers and enters the default state; after that
 * Step does the work of each frame. A playback's clock counts passes of its clip, not seconds, and
 * is not wrapped, so 2.25 is a quarter into the third pass. During a fade current_ is blended over
 * either previous_, whose clock still runs, or frozen_, a still copy of the pose shown when an
 * earlier fade was interrupted. The controller is held by plain pointer and must stay alive while
 * it is played.
 */
#include "platform/anim/AnimatorPlayer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/anim/Animator.h"

namespace engine {
namespace {

// Where a blend state stands between its motions: the two enclosing motions and how far
// from the first towards the second.
struct BlendSpot {
    // Equal when the parameter lies at or beyond an end of the range, where one motion plays
    // alone. The defaults mean the first motion.
    size_t first = 0;
    size_t second = 0;
    float weight = 0.0f;
};

// An index out of range reads 0, which as a speed parameter stops the state's clock.
float FloatValue(const std::vector<AnimatorParameter>& parameters, int index) {
    if (index < 0 || static_cast<size_t>(index) >= parameters.size()) {
        return 0.0f;
    }
    const AnimatorParameter& p = parameters[static_cast<size_t>(index)];
    return p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue) : p.floatValue;
}

// Needs at least one motion, since front and back are read unchecked. With thresholds 0, 2, 6 and
// a value of 3 the walk stops at i = 1 and gives motions 1 and 2 with weight (3 - 2) / (6 - 2) =
// 0.25.
BlendSpot Spot(const AnimatorState& s, const std::vector<AnimatorParameter>& parameters) {
    const float v = FloatValue(parameters, s.blendParameter);
    const std::vector<BlendMotion>& m = s.blend;
    if (v <= m.front().threshold) {
        return {};
    }
    if (v >= m.back().threshold) {
        return {m.size() - 1, m.size() - 1, 0.0f};
    }
    size_t i = 0;
    // The bound on i + 2 keeps m[i + 1] inside the list for the division below.
    while (i + 2 < m.size() && v >= m[i + 1].threshold) {
        ++i;
    }
    return {i, i + 1, (v - m[i].threshold) / (m[i + 1].threshold - m[i].threshold)};
}

// A missing clip or one without length counts as one second, so callers can divide by the result.
float Length(const AnimationClip* clip) {
    return clip != nullptr && clip->length > 0.0f ? clip->length : 1.0f;
}

// A parameter index out of range fails the condition in every mode, IfNot included. Start relies
// on this when it indexes the parameters unchecked.
bool ConditionHolds(const AnimatorCondition& c, std::span<const AnimatorParameter> parameters) {
    if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= parameters.size()) {
        return false;
    }
    const AnimatorParameter& p = parameters[static_cast<size_t>(c.parameter)];
    if (c.mode == ConditionMode::If) {
        return p.boolValue;
    }
    if (c.mode == ConditionMode::IfNot) {
        return !p.boolValue;
    }
    const float value =
        p.type == AnimatorParameterType::Int ? static_cast<float>(p.intValue) : p.floatValue;
    switch (c.mode) {
        case ConditionMode::Greater:
            return value > c.threshold;
        case ConditionMode::Less:
            return value < c.threshold;
        case ConditionMode::Equals:
            return value == c.threshold;
        case ConditionMode::NotEqual:
            return value != c.threshold;
        default:
            return false;
    }
}

// Every condition of a move holds. Tried a score of times a step, and most moves fail on
// their first condition, so this stays small enough to inline (the parameters come as a
// span, so their count is read once, not once a condition).
inline bool ConditionsHold(const AnimatorTransition& t,
                           std::span<const AnimatorParameter> parameters) {
    for (const AnimatorCondition& c : t.conditions) {
        if (!ConditionHolds(c, parameters)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void AnimatorPlayer::Reset(const AnimatorController* controller) {
    controller_ = controller;
    const size_t joints = controller != nullptr ? controller->joints.size() : 0;
    // All buffers get the controller's joint count here, so that sampling, blending and freezing
    // work on poses of one size.
    for (Pose* p : {&pose_, &incoming_, &outgoing_, &blendScratch_, &frozen_, &clipScratch_}) {
        p->Resize(joints);
    }
    Restart();
}

void AnimatorPlayer::Restart() {
    const size_t states = controller_ != nullptr ? controller_->states().size() : 0;
    // Entry counts start again from 0 for each state, while entryCount_ runs on across restarts.
    entries_.assign(states, 0);
    fading_ = false;
    previousFrozen_ = false;
    previous_ = {};
    current_ = {};
    if (controller_ != nullptr && controller_->defaultState >= 0 &&
        static_cast<size_t>(controller_->defaultState) < states) {
        current_ = Enter(controller_->defaultState);
    }
}

AnimatorPlayer::Playback AnimatorPlayer::Enter(int state) {
    Playback p;
    p.state = state;
    ++entryCount_;
    if (state >= 0 && static_cast<size_t>(state) < entries_.size()) {
        // Takes the count before raising it: the first entry of a state is numbered 0, the next 1.
        // Clips receive the number when sampled.
        p.entry = entries_[static_cast<size_t>(state)]++;
    }
    return p;
}

// Playing the current state again changes nothing, even halfway through a fade into it. A negative
// state is let through and becomes current, after which Step returns early and pose_ stays as it
// was.
void AnimatorPlayer::Jump(int state) {
    if (state >= 0 && state == current_.state) {
        return;
    }
    fading_ = false;
    current_ = Enter(state);
}

void AnimatorPlayer::CrossFade(int state, float fade) {
    // Step divides by the fade time, so a zero or negative one must not start a fade.
    if (state < 0 || fade <= 0.0f || current_.state < 0) {
        Jump(state);
        return;
    }
    if (state == current_.state) {
        return;
    }
    // Only two sources can be blended. If a fade from A to B is cut short by C, the mixture last
    // shown is frozen and C fades in over it, which avoids a jump in the pose.
    if (fading_) {
        frozen_ = pose_;  // copies into storage sized at Reset
        previousFrozen_ = true;
    } else {
        previous_ = current_;
        previousFrozen_ = false;
    }
    current_ = Enter(state);
    fading_ = true;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = fade;
}

// Gives passes per second. A 2 second clip at speed 1 yields 0.5; halfway between clips of 1 and
// 0.5 seconds the result is 1 + (2 - 1) * 0.5 = 1.5. Both blended clips share this one clock,
// which keeps their passes in step.
float AnimatorPlayer::Rate(const Playback& p,
                           const std::vector<AnimatorParameter>& parameters) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(p.state)];
    float rate = s.speed;
    if (s.speedParameter >= 0) {
        rate *= FloatValue(parameters, s.speedParameter);
    }
    if (s.blend.empty()) {
        return rate / Length(s.clip.get());
    }
    const BlendSpot spot = Spot(s, parameters);
    const float a = 1.0f / Length(s.blend[spot.first].clip.get());
    const float b = 1.0f / Length(s.blend[spot.second].clip.get());
    return rate * (a + (b - a) * spot.weight);
}

// Events and root movement come from one clip even in a blend, the nearer one; at exactly 0.5 the
// second leads.
const AnimationClip* AnimatorPlayer::LeadClip(
    const AnimatorState& s, const std::vector<AnimatorParameter>& parameters) const {
    if (s.blend.empty()) {
        return s.clip.get();
    }
    const BlendSpot spot = Spot(s, parameters);
    return s.blend[spot.weight < 0.5f ? spot.first : spot.second].clip.get();
}

// For a looping state with exit time 0.75, a clock of 1.8 passes (0.8 into the pass) and 2.1 does
// not. With exit time 1, going from 0.95 to 1.05 passes, but from 1.2 to 1.3 does not: conditions
// that come true late wait until the clock reaches 2.
bool AnimatorPlayer::ExitReached(const AnimatorTransition& t, float before) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(current_.state)];
    const float now = current_.normalized;
    if (!t.hasExitTime) {
        return true;
    }
    if (now < t.exitTime) {
        return false;
    }
    if (!s.loop) {
        return true;
    }
    if (t.exitTime < 1.0f) {
        // Within each pass, from that fraction on.
        return now - std::floor(now) >= t.exitTime;
    }
    // Later exit times are whole passes and more: taken when the step crosses one.
    return std::floor(now - t.exitTime) > std::floor(before - t.exitTime) || before < t.exitTime;
}

void AnimatorPlayer::Start(const AnimatorTransition& t,
                           std::vector<AnimatorParameter>& parameters) {
    // Triggers are cleared only for the transition actually taken; those tested by rejected ones
    // stay set.
    for (const AnimatorCondition& c : t.conditions) {
        AnimatorParameter& p = parameters[static_cast<size_t>(c.parameter)];
        if (p.type == AnimatorParameterType::Trigger) {
            p.boolValue = false;
        }
    }
    // CrossFade and Jump ignore a move into the current state, so a restart is done here.
    // previous_ and current_ then hold the same state with separate clocks.
    if (t.to == current_.state) {
        // Back into itself: the state starts over, faded from where it was.
        if (t.duration > 0.0f) {
            if (fading_) {
                frozen_ = pose_;
                previousFrozen_ = true;
            } else {
                previous_ = current_;
                previousFrozen_ = false;
            }
            current_ = Enter(t.to);
            fading_ = true;
            fadeElapsed_ = 0.0f;
            fadeDuration_ = t.duration;
        } else {
            fading_ = false;
            current_ = Enter(t.to);
        }
        return;
    }
    CrossFade(t.to, t.duration);
}

// The first match wins, with any-state transitions ahead of the state's own. Exit times are
// measured on the current state in both lists.
bool AnimatorPlayer::TryTransitions(float before, std::vector<AnimatorParameter>& parameters) {
    const std::span<const AnimatorParameter> values(parameters);
    for (int index : controller_->anyStateTransitions()) {
        const AnimatorTransition& t = controller_->transitions()[static_cast<size_t>(index)];
        // Without this, an any-state transition on a bool that stays set would restart its target
        // on every step.
        if (t.to == current_.state && !t.canTransitionToSelf) {
            continue;
        }
        if (ConditionsHold(t, values) && ExitReached(t, before)) {
            Start(t, parameters);
            return true;
        }
    }
    for (int index : controller_->transitionsFrom(current_.state)) {
        const AnimatorTransition& t = controller_->transitions()[static_cast<size_t>(index)];
        if (ConditionsHold(t, values) && ExitReached(t, before)) {
            Start(t, parameters);
            return true;
        }
    }
    return false;
}

Vector3 AnimatorPlayer::RootDelta(const Playback& p, float before,
                                  const std::vector<AnimatorParameter>& parameters) const {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(p.state)];
    const AnimationClip* clip = LeadClip(s, parameters);
    if (clip == nullptr) {
        return {};
    }
    const float length = Length(clip);
    // Times go in unwrapped: on a 2 second clip, 0.9 to 1.1 passes becomes 1.8 to 2.2 seconds,
    // across the loop point.
    return clip->RootDelta(before * length, p.normalized * length, s.loop);
}

void AnimatorPlayer::SampleClip(const AnimationClip& clip, bool loop, const Playback& p,
                                const Animator& animator, Pose& out) const {
    if (!clip.sample) {
        return;
    }
    ClipSample sample;
    float fraction = p.normalized;
    // A clock of 2.25 gives pass 2 and fraction 0.25. Because floor rounds down, a clock run
    // backwards to -0.25 gives pass -1 and fraction 0.75.
    if (loop) {
        const float passes = std::floor(p.normalized);
        fraction = p.normalized - passes;
        sample.pass = static_cast<int>(passes);
    } else {
        fraction = std::clamp(fraction, 0.0f, 1.0f);
    }
    sample.normalizedTime = fraction;
    sample.time = fraction * Length(&clip);
    sample.entry = p.entry;
    sample.animator = &animator;
    // Kept apart from blendScratch_, which may itself be the output pose of this call.
    sample.scratch = &clipScratch_;
    clip.sample(sample, out);
}

void AnimatorPlayer::Sample(const Playback& p, const std::vector<AnimatorParameter>& parameters,
                            const Animator& animator, Pose& out) {
    // Cleared first, so a state without a clip yields an empty pose and not the last one sampled
    // into this buffer.
    out.Clear();
    const AnimatorState& s = controller_->states()[static_cast<size_t>(p.state)];
    if (s.blend.empty()) {
        if (s.clip != nullptr) {
            SampleClip(*s.clip, s.loop, p, animator, out);
        }
        return;
    }
    const BlendSpot spot = Spot(s, parameters);
    SampleClip(*s.blend[spot.first].clip, s.loop, p, animator, out);
    if (spot.second != spot.first && spot.weight > 0.0f) {
        blendScratch_.Clear();
        SampleClip(*s.blend[spot.second].clip, s.loop, p, animator, blendScratch_);
        Pose::Blend(out, blendScratch_, spot.weight, out);
    }
}

// Returns the root movement of this step and leaves applying it to the caller. The order matters:
// events fire before transitions, so a state about to be left still fires those it has just
// passed.
Vector3 AnimatorPlayer::Step(float dt, std::vector<AnimatorParameter>& parameters,
                             const Animator& animator, GameObject& receiver) {
    if (controller_ == nullptr || current_.state < 0) {
        return {};
    }
    const auto& states = controller_->states();

    // 1. Time moves on for the state playing and the one it fades from.
    const float before = current_.normalized;
    current_.normalized += Rate(current_, parameters) * dt;
    Vector3 root = RootDelta(current_, before, parameters);
    if (fading_) {
        fadeElapsed_ += dt;
        const float weight = std::min(1.0f, fadeElapsed_ / fadeDuration_);
        // Root movement is shared out like the pose: 0.1 seconds into a 0.4 second fade, a quarter
        // comes from the new state and three quarters from the old. A frozen pose adds none.
        root = root * weight;
        if (!previousFrozen_) {
            const float outgoingBefore = previous_.normalized;
            previous_.normalized += Rate(previous_, parameters) * dt;
            root += RootDelta(previous_, outgoingBefore, parameters) * (1.0f - weight);
        }
        if (weight >= 1.0f) {
            // Ended before transitions are tried, so one taken in this same step fades from the
            // live state and not from a frozen pose.
            fading_ = false;
        }
    }

    // 2. The events the current state passed (from before 0 on its first step).
    const AnimatorState& playing = states[static_cast<size_t>(current_.state)];
    if (const AnimationClip* clip = LeadClip(playing, parameters)) {
        const float length = Length(clip);
        const float from = current_.fresh ? -1.0f : before * length;
        FireAnimationEvents(clip->events, length, playing.loop, from, current_.normalized * length,
                            receiver);
    }
    current_.fresh = false;

    // 3. At most one transition a step.
    TryTransitions(before, parameters);

    // 4. The pose: the current state, cross-faded from the one before.
    if (!fading_) {
        Sample(current_, parameters, animator, pose_);
        return root;
    }
    Sample(current_, parameters, animator, incoming_);
    // Computed again because a transition above may have started a new fade. Its elapsed time is
    // then 0, so this step still shows the outgoing pose in full.
    const float weight = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    if (previousFrozen_) {
        Pose::Blend(frozen_, incoming_, weight, pose_);
    } else {
        Sample(previous_, parameters, animator, outgoing_);
        Pose::Blend(outgoing_, incoming_, weight, pose_);
    }
    return root;
}

}  // namespace engine
