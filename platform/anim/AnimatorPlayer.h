#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/Pose.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Animator;
class GameObject;

// Runs an animator controller for one animator: which state plays and how far, the
// cross-fade from the state before, the transitions, the clip events and the root motion,
// and the blended pose. The animator owns one and feeds it parameters and time.
class AnimatorPlayer {
public:
    // Starts from the controller's default state; poses are sized for its joints.
    void Reset(const AnimatorController* controller);
    // Back to the default state, entry counts cleared.
    void Restart();

    // Switches to a state at once, or over `fade` seconds; playing the state already current
    // keeps its clock running. A state that is not there stops posing.
    void Jump(int state);
    void CrossFade(int state, float fade);

    // One step of `dt` seconds of animator time: advances the states, calls the events the
    // current state passed on `receiver`, takes at most one transition and poses. Returns the
    // root movement of the step in the object's own axes.
    Vector3 Step(float dt, std::vector<AnimatorParameter>& parameters, const Animator& animator,
                 GameObject& receiver);

    int currentState() const { return current_.state; }
    float normalizedTime() const { return current_.normalized; }
    bool inTransition() const { return fading_; }
    // Goes up each time a state is entered (itself again included).
    unsigned entryCount() const { return entryCount_; }
    const Pose& pose() const { return pose_; }

private:
    struct Playback {
        int state = -1;
        float normalized = 0.0f;  // unwrapped: passes add up
        int entry = 0;
        bool fresh = true;  // its events at 0 are still to be called
    };

    Playback Enter(int state);
    float Rate(const Playback& p, const std::vector<AnimatorParameter>& parameters) const;
    bool ExitReached(const AnimatorTransition& t, float before) const;
    bool TryTransitions(float before, std::vector<AnimatorParameter>& parameters);
    void Start(const AnimatorTransition& t, std::vector<AnimatorParameter>& parameters);
    // The clip of a state that speaks for it (events, root motion): its own, or the heaviest
    // of a blend.
    const AnimationClip* LeadClip(const AnimatorState& s,
                                  const std::vector<AnimatorParameter>& parameters) const;
    Vector3 RootDelta(const Playback& p, float before,
                      const std::vector<AnimatorParameter>& parameters) const;
    void Sample(const Playback& p, const std::vector<AnimatorParameter>& parameters,
                const Animator& animator, Pose& out);
    void SampleClip(const AnimationClip& clip, bool loop, const Playback& p,
                    const Animator& animator, Pose& out) const;

    const AnimatorController* controller_ = nullptr;
    Playback current_;
    Playback previous_;
    bool fading_ = false;
    bool previousFrozen_ = false;  // a fade cut short: the old side is a still pose
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    std::vector<int> entries_;  // how often each state has been entered
    unsigned entryCount_ = 0;
    Pose pose_;      // what the joints show
    Pose incoming_;  // the current state
    Pose outgoing_;  // the state faded from
    Pose blendScratch_;
    mutable Pose clipScratch_;  // lent to clips that blend poses of their own
    Pose frozen_;
};

}  // namespace engine
