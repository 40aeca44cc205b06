#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"

namespace engine {

enum class ConditionMode : uint8_t {
    If,        // a bool or trigger is set
    IfNot,     // a bool is clear
    Greater,   // a float or int is above the threshold
    Less,      // a float or int is below the threshold
    Equals,    // an int equals the threshold
    NotEqual,  // an int differs from it
};

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A move from one state (or from any state) to another. It is taken when all its conditions
// hold and, with an exit time, once the source state has played that fraction of its clip
// (for a looping state: each time a pass reaches it). A trigger it tests is consumed when it
// is taken. The move cross-fades over `duration` seconds.
struct AnimatorTransition {
    int from = -1;  // kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state
    float duration = 0.25f;
    bool canTransitionToSelf = false;  // an any-state move into the state already playing
};

// One motion of a 1D blend: the clip at its place on the blend parameter's axis.
struct BlendMotion {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
};

// A state plays one clip, or blends clips by a float parameter (between the two motions
// whose thresholds enclose its value; their passes keep step).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<BlendMotion> blend;  // in rising threshold order; used when not empty
    int blendParameter = -1;
    bool loop = true;  // otherwise it holds its last frame
    float speed = 1.0f;
    int speedParameter = -1;  // a float that multiplies the speed, when set
};

// What a controller declares about a parameter: its name, type and starting value.
struct ParameterSpec {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

// The shared description of a character's animation: the joints its clips pose, the
// parameters, the states with their clips and the transitions between them, and the state
// it starts in. Animators share one through std::shared_ptr<const AnimatorController>;
// build it once, then hand it out.
class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    // Chains the conditions and options of the transition just added.
    class TransitionBuilder {
    public:
        TransitionBuilder(AnimatorController& controller, size_t index)
            : controller_(controller), index_(index) {}
        TransitionBuilder& If(std::string_view parameter);
        TransitionBuilder& IfNot(std::string_view parameter);
        TransitionBuilder& Greater(std::string_view parameter, float threshold);
        TransitionBuilder& Less(std::string_view parameter, float threshold);
        TransitionBuilder& Equals(std::string_view parameter, int value);
        TransitionBuilder& NotEqual(std::string_view parameter, int value);
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& ToSelf();

    private:
        TransitionBuilder& Add(std::string_view parameter, ConditionMode mode, float threshold);
        AnimatorController& controller_;
        size_t index_;
    };

    std::string name;
    // The joint names the clips pose, by index; an animator finds them among its object's
    // descendants.
    std::vector<std::string> joints;
    int defaultState = 0;

    int AddParameter(std::string parameterName, AnimatorParameterType type,
                     float defaultValue = 0.0f);
    int AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, bool loop = true,
                 float speed = 1.0f);
    int AddBlendState(std::string stateName, std::string_view parameter,
                      std::vector<BlendMotion> motions, bool loop = true);
    // Makes a float parameter multiply the state's speed.
    void SetSpeedParameter(std::string_view state, std::string_view parameter);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to,
                                    float duration = 0.25f);
    TransitionBuilder AddAnyStateTransition(std::string_view to, float duration = 0.25f);
    void SetDefaultState(std::string_view state);
    // Swaps the clip of a state (to give a copy of a shared controller events of its own).
    void ReplaceClip(std::string_view state, std::shared_ptr<const AnimationClip> clip);

    int ParameterIndex(std::string_view parameterName) const;  // -1 when absent
    int StateIndex(std::string_view stateName) const;          // -1 when absent
    int JointIndex(std::string_view jointName) const;          // -1 when absent

    const std::vector<ParameterSpec>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Indices into transitions(): the any-state ones, and those leaving each state, in the
    // order they were added (the order they are tried).
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<int>& transitionsFrom(int state) const;

private:
    int RequireState(std::string_view stateName) const;
    int RequireParameter(std::string_view parameterName) const;
    TransitionBuilder Add(int from, int to, float duration);

    std::vector<ParameterSpec> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> outgoing_;  // by state
};

}  // namespace engine
