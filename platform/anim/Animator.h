#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorParameter.h"
#include "platform/runtime/Component.h"

namespace engine {

// The animation state of a character or a machine, as data: named parameters that the game
// sets, and the name of the clip being played ("Idle", "Walk", "Run", "Jump", "Climb",
// "Death", "Punch" ...). A renderer reads both to pose its model. Parameters come into being
// on their first set; a set of another type than the parameter has is refused with a log line.
class Animator : public Component {
public:
    // The clip, not the game, moves the object while this is on.
    bool applyRootMotion = false;
    // Playback rate of the current state's clock.
    float speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // triggers read as bools too
    void SetFloat(std::string_view name, float value);
    // Moves the float towards value as a critically damped spring over dampTime seconds,
    // given this frame's deltaTime; its velocity is kept between calls.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Reads and clears a trigger, as a transition taking it would.
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    // Switches to a state; playing the state already current keeps its clock running.
    void Play(std::string_view state);
    bool IsInState(std::string_view state) const { return currentState_ == state; }
    const std::string& currentState() const { return currentState_; }
    // Seconds spent in the current state (game time, times speed, while enabled).
    float stateTime() const { return stateTime_; }

    void Update() override;

private:
    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
    // The parameter to write, made on first use; null when it has another type.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);

    std::vector<AnimatorParameter> parameters_;
    std::string currentState_;
    float stateTime_ = 0.0f;
};

}  // namespace engine
