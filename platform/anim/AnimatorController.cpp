/*
 * Builds the description of an animation state machine and answers lookups in it. Names become
 * vector indices at declaration, so a parameter or state has to be added before a transition,
 * blend or speed setting names it. A transition is stored once in transitions_, and its index is
 * filed under the any-state list or its source state, in the order of adding. The builder handed
 * back then fills in its conditions and exit options in place. No method removes an entry, so
 * indices stay valid while the description grows.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/runtime/Check.h"

namespace engine {

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Add(
    std::string_view parameter, ConditionMode mode, float threshold) {
    // The transition is reached by index on each call, because adding another may move the
    // vector's storage and would leave a kept pointer dangling. Conditions add up: two chained
    // calls require both to hold.
    const int index = controller_.RequireParameter(parameter);
    controller_.transitions_[index_].conditions.push_back({index, mode, threshold});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::If(
    std::string_view parameter) {
    return Add(parameter, ConditionMode::If, 0.0f);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::IfNot(
    std::string_view parameter) {
    return Add(parameter, ConditionMode::IfNot, 0.0f);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Greater(
    std::string_view parameter, float threshold) {
    return Add(parameter, ConditionMode::Greater, threshold);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Less(
    std::string_view parameter, float threshold) {
    return Add(parameter, ConditionMode::Less, threshold);
}

// The int is kept as a float like the other thresholds, and the player converts an Int parameter
// the same way before comparing. The conversion is exact up to 16777216.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Equals(
    std::string_view parameter, int value) {
    return Add(parameter, ConditionMode::Equals, static_cast<float>(value));
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::NotEqual(
    std::string_view parameter, int value) {
    return Add(parameter, ConditionMode::NotEqual, static_cast<float>(value));
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(
    float normalizedTime) {
    AnimatorTransition& t = controller_.transitions_[index_];
    // The player ignores exitTime unless this flag is set. With an exit time and no conditions,
    // the transition is taken on time alone.
    t.hasExitTime = true;
    t.exitTime = normalizedTime;
    return *this;
}

// Matters for any-state transitions; one added from a state to itself restarts that state without
// this flag.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ToSelf() {
    controller_.transitions_[index_].canTransitionToSelf = true;
    return *this;
}

int AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type,
                                     float defaultValue) {
    GLACIVAR_CHECK(ParameterIndex(parameterName) < 0, "ANIM",
                   name + ": parameter declared twice: " + parameterName);
    parameters_.push_back({std::move(parameterName), type, defaultValue});
    return static_cast<int>(parameters_.size() - 1);
}

int AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                 bool loop, float speed) {
    GLACIVAR_CHECK(StateIndex(stateName) < 0, "ANIM",
                   name + ": state declared twice: " + stateName);
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.loop = loop;
    s.speed = speed;
    // outgoing_ grows in step with states_, so a state's index also finds its own transition list.
    // Add relies on this when it indexes by from.
    outgoing_.emplace_back();
    return static_cast<int>(states_.size() - 1);
}

int AnimatorController::AddBlendState(std::string stateName, std::string_view parameter,
                                      std::vector<BlendMotion> motions, bool loop) {
    GLACIVAR_CHECK(!motions.empty(), "ANIM", name + ": blend state without motions: " + stateName);
    // The player walks this list upwards and divides by the gap between neighbours, so thresholds
    // must rise strictly: 0, 2, 6 passes and 0, 2, 2 does not.
    for (size_t i = 1; i < motions.size(); ++i) {
        GLACIVAR_CHECK(motions[i - 1].threshold < motions[i].threshold, "ANIM",
                       name + ": blend thresholds must rise: " + stateName);
    }
    // Resolved before AddState, so the parameter name is checked while the state list is still
    // unchanged. The state gets a null clip, as the player reads blend whenever it is not empty.
    const int blendParameter = RequireParameter(parameter);
    const int index = AddState(std::move(stateName), nullptr, loop);
    states_[static_cast<size_t>(index)].blend = std::move(motions);
    states_[static_cast<size_t>(index)].blendParameter = blendParameter;
    return index;
}

void AnimatorController::SetSpeedParameter(std::string_view state, std::string_view parameter) {
    states_[static_cast<size_t>(RequireState(state))].speedParameter = RequireParameter(parameter);
}

AnimatorController::TransitionBuilder AnimatorController::Add(int from, int to, float duration) {
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = from;
    t.to = to;
    t.duration = duration;
    const int index = static_cast<int>(transitions_.size() - 1);
    // kAnyState is -1 and cannot index outgoing_, so these transitions have their own list, which
    // the player tries first.
    if (from == kAnyState) {
        anyState_.push_back(index);
    } else {
        outgoing_[static_cast<size_t>(from)].push_back(index);
    }
    return TransitionBuilder(*this, transitions_.size() - 1);
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from,
                                                                        std::string_view to,
                                                                        float duration) {
    return Add(RequireState(from), RequireState(to), duration);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to,
                                                                                float duration) {
    return Add(kAnyState, RequireState(to), duration);
}

void AnimatorController::SetDefaultState(std::string_view state) {
    defaultState = RequireState(state);
}

// Swaps only the single clip; a blend state keeps its motions, and the player goes on ignoring
// clip there.
void AnimatorController::ReplaceClip(std::string_view state,
                                     std::shared_ptr<const AnimationClip> clip) {
    states_[static_cast<size_t>(RequireState(state))].clip = std::move(clip);
}

int AnimatorController::ParameterIndex(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::JointIndex(std::string_view jointName) const {
    for (size_t i = 0; i < joints.size(); ++i) {
        if (joints[i] == jointName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::vector<int>& AnimatorController::transitionsFrom(int state) const {
    // Returned by reference, so the empty list has to outlive the call. It answers for kAnyState
    // and for indices past the end.
    static const std::vector<int> kNone;
    if (state < 0 || static_cast<size_t>(state) >= outgoing_.size()) {
        return kNone;
    }
    return outgoing_[static_cast<size_t>(state)];
}

int AnimatorController::RequireState(std::string_view stateName) const {
    const int index = StateIndex(stateName);
    GLACIVAR_CHECK(index >= 0, "ANIM", name + ": no state " + std::string(stateName));
    return index;
}

int AnimatorController::RequireParameter(std::string_view parameterName) const {
    const int index = ParameterIndex(parameterName);
    GLACIVAR_CHECK(index >= 0, "ANIM", name + ": no parameter " + std::string(parameterName));
    return index;
}

}  // namespace engine
