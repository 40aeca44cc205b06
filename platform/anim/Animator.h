#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorPlayer.h"
#include "platform/anim/Pose.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// The animation of a character or a machine: named parameters that the game sets, and the
// state being played ("Idle", "Walk", "Jump", "Climb", "Death", "Punch" ...).
//
// With a controller (SetController) the animator runs its state machine in its frame tick:
// the transitions whose conditions hold move it between states with cross-fades, the clips
// pose the controller's joints (found by name among the object's descendants, the
// shallowest first, once), clip
// events call operations of the object's components by name, and with applyRootMotion the
// clips' root movement moves the object. Without one it only keeps the parameters and the
// state name, for code that reads them.
//
// Parameters come into being on their first set, or from the controller with its starting
// values; a set of another type than the parameter has is refused with a log line. Names
// are looked up on each named call; ParameterIndex gives an index for calls in a hot path.
class Animator : public Component {
public:
    Animator();

    // The clip, not the game, moves the object while this is on.
    bool applyRootMotion = false;
    // Playback rate of the current state's clock.
    float speed = 1.0f;
    // Coming back into play (the object activated again after it was deactivated, or the
    // animator enabled again) starts over from the controller's default state and parameter
    // values, unless this is set.
    bool keepAnimatorStateOnDisable = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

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

    // The same by index (from ParameterIndex; -1 or a stale index reads 0 and writes nothing).
    int ParameterIndex(std::string_view name) const;
    float GetFloat(int index) const;
    bool GetBool(int index) const;
    int GetInteger(int index) const;
    void SetFloat(int index, float value);
    void SetFloat(int index, float value, float dampTime, float deltaTime);
    void SetBool(int index, bool value);

    // Switches to a state at once; playing the state already current keeps its clock
    // running. With a controller that lacks the state, posing stops where it is.
    void Play(std::string_view state);
    // Switches over `duration` seconds, blending from the pose playing now.
    void CrossFade(std::string_view state, float duration);
    bool IsInState(std::string_view state) const { return currentState_ == state; }
    const std::string& currentState() const { return currentState_; }
    // Seconds spent in the current state (game time, times speed, while enabled).
    float stateTime() const { return stateTime_; }
    // How far the current state has played as a fraction of its clip; passes add up.
    float normalizedTime() const { return player_.normalizedTime(); }
    bool IsInTransition() const { return player_.inTransition(); }
    // The pose last shown, as changes from the joints' rest pose.
    const Pose& pose() const { return player_.pose(); }
    // The object bound to a controller joint, or null.
    Transform* joint(int index) const;
    // Finds the joints again; a joint met for the first time takes its placement now as its
    // rest pose, one bound before keeps its rest pose.
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    FramePhase framePhase() const override { return FramePhase::Animation; }
    void Update() override;

private:
    struct BoundJoint {
        Ref<GameObject> object;
        Quaternion restRotation;
        Vector3 restPosition;
        bool restTurned = false;  // most joints rest unturned, and need no product with it
        // The pose last shown and what the transform held after, so a joint whose pose
        // stays is not written again (a write makes physics and rendering look at it anew).
        bool shown = false;
        JointPose shownPose;
        Quaternion shownRotation;
        Vector3 shownPosition;
    };

    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
    // The parameter to write, made on first use; null when it has another type.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    AnimatorParameter* At(int index, AnimatorParameterType type);
    void ApplyDefaults();
    void Bind();
    void ShowPose();
    void FollowPlayer();

    std::vector<AnimatorParameter> parameters_;
    std::string currentState_;
    float stateTime_ = 0.0f;

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorPlayer player_;
    std::vector<BoundJoint> joints_;
    bool bound_ = false;
    bool leftPlay_ = false;  // disabled since it last played: starts over when back
};

}  // namespace engine
