/*
 * Drives a jointed figure from a controller: named parameters go in, the player steps the states
 * with them, and the resulting pose is written onto the bound joints. SetController puts the
 * declared parameters first so that controller indices fit parameters_, and Bind matches joint
 * names to objects and records their rest pose. Each Update then steps the player, mirrors its
 * state into currentState_ and stateTime_, shows the pose and applies root motion. Without a
 * controller, parameters, the state name and its running time still work, but nothing is posed.
 */
#include "platform/anim/Animator.h"

#include <cstring>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Equal to the bit, so a write is skipped only when it would store the very same values.
template <class T>
bool SameBits(const T& a, const T& b) {
    // Unlike a float comparison, this tells -0 from 0 and finds a NaN equal to its own bit
    // pattern, so an unchanged NaN is not taken for a new value.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Breadth first below `root` (not `root` itself): the shallowest object of that name, so a
// figure carried inside another (a rescued person on the hero's back) does not lend its
// joints to the one carrying it.
Transform* FindDescendant(Transform* root, std::string_view name) {
    std::vector<Transform*> queue;
    queue.push_back(root);
    // The vector doubles as the queue: entries stay in it while children are appended, so it is
    // walked by index, which survives the reallocation a push_back may cause.
    for (size_t next = 0; next < queue.size(); ++next) {
        for (Transform* child : queue[next]->children()) {
            if (child->gameObject()->name == name) {
                return child;
            }
            queue.push_back(child);
        }
    }
    return nullptr;
}

}  // namespace

Animator::Animator() {
    // State names stay short; reserving keeps switching states free of allocation.
    currentState_.reserve(32);
}

AnimatorParameter* Animator::Find(std::string_view name) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// Finds the parameter to write, creating it on first use; a name already held with another type is
// logged and gives null, so the setters drop the write. Creating one may reallocate parameters_,
// so the pointer is for immediate use, while indices stay good because new entries go to the end.
AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    if (AnimatorParameter* p = Find(name)) {
        if (p->type == type) {
            return p;
        }
        Log::Warning("ANIM", gameObject()->name + ": parameter '" + std::string(name) + "' is a " +
                                 TypeName(p->type) + ", not a " + TypeName(type));
        return nullptr;
    }
    AnimatorParameter& p = parameters_.emplace_back();
    p.name = name;
    p.type = type;
    return &p;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Bool)) {
        p->boolValue = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    // The type is not checked: triggers share boolValue, so a pending trigger reads as true here.
    return p != nullptr && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) {
        p->floatValue = value;
        // A direct set ends any damped motion, so the next damped call starts from rest instead of
        // with the old speed.
        p->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) {
        // The velocity stored in the parameter carries the smoothing from one call to the next, so
        // the caller repeats the call each frame for the value to approach its target.
        p->floatValue = Mathf::SmoothDamp(p->floatValue, value, p->velocity, dampTime, deltaTime);
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Int)) {
        p->intValue = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr ? p->intValue : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
    }
}

// Reads and clears a trigger in one step, so one SetTrigger is answered with true once, and two
// sets before a consume count as one. It uses Find, not Writable, so asking for an unknown name
// does not create it.
bool Animator::ConsumeTrigger(std::string_view name) {
    AnimatorParameter* p = Find(name);
    if (p == nullptr || p->type != AnimatorParameterType::Trigger || !p->boolValue) {
        return false;
    }
    p->boolValue = false;
    return true;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

// The index holds until SetController rebuilds the list. The -1 for an unknown name can go
// straight into the index overloads: their getters return zero or false for it and their setters
// do nothing.
int Animator::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index counterpart of Writable: it creates nothing, and a wrong index or type gives null
// without a log line.
AnimatorParameter* Animator::At(int index, AnimatorParameterType type) {
    if (index < 0 || static_cast<size_t>(index) >= parameters_.size()) {
        return nullptr;
    }
    AnimatorParameter& p = parameters_[static_cast<size_t>(index)];
    return p.type == type ? &p : nullptr;
}

float Animator::GetFloat(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= parameters_.size()) {
        return 0.0f;
    }
    return parameters_[static_cast<size_t>(index)].floatValue;
}

bool Animator::GetBool(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= parameters_.size()) {
        return false;
    }
    return parameters_[static_cast<size_t>(index)].boolValue;
}

int Animator::GetInteger(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= parameters_.size()) {
        return 0;
    }
    return parameters_[static_cast<size_t>(index)].intValue;
}

void Animator::SetFloat(int index, float value) {
    if (AnimatorParameter* p = At(index, AnimatorParameterType::Float)) {
        p->floatValue = value;
        p->velocity = 0.0f;
    }
}

void Animator::SetFloat(int index, float value, float dampTime, float deltaTime) {
    if (AnimatorParameter* p = At(index, AnimatorParameterType::Float)) {
        p->floatValue = Mathf::SmoothDamp(p->floatValue, value, p->velocity, dampTime, deltaTime);
    }
}

void Animator::SetBool(int index, bool value) {
    if (AnimatorParameter* p = At(index, AnimatorParameterType::Bool)) {
        p->boolValue = value;
    }
}

// Swaps the controller and rebuilds the parameter list around it. Joints are bound at once only if
// the object is active; otherwise bound_ stays false and OnEnable or Update binds them later. With
// a null controller the parameters are left as they were.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bound_ = false;
    player_.Reset(controller_.get());
    FollowPlayer();
    // Reset explicitly because FollowPlayer restarts the time only when the state's name changes,
    // and two controllers may share a name.
    stateTime_ = 0.0f;
    if (controller_ == nullptr) {
        return;
    }
    // The declared parameters come first, in the controller's order, so their indices are
    // the controller's; values already set under the same name and type carry over, and
    // parameters the controller does not know are kept after them.
    std::vector<AnimatorParameter> merged;
    merged.reserve(controller_->parameters().size() + parameters_.size());
    for (const ParameterSpec& setup : controller_->parameters()) {
        AnimatorParameter& p = merged.emplace_back();
        p.name = setup.name;
        p.type = setup.type;
        p.floatValue = setup.defaultValue;
        // One default number serves all types: 0.5 becomes 0.5 as a float, 0 as an int and true as
        // a bool.
        p.intValue = static_cast<int>(setup.defaultValue);
        p.boolValue = setup.defaultValue != 0.0f;
        if (const AnimatorParameter* old = Find(setup.name);
            old != nullptr && old->type == setup.type) {
            // Find still searches the old list here, since merged replaces parameters_ only at the
            // end. The copy takes the damping velocity along with the value.
            p = *old;
        }
    }
    for (const AnimatorParameter& old : parameters_) {
        // A name the controller declares with a different type is not kept either: its old value
        // is dropped and the declared default stands.
        if (controller_->ParameterIndex(old.name) < 0) {
            merged.push_back(old);
        }
    }
    parameters_ = std::move(merged);
    if (gameObject() != nullptr && gameObject()->activeInHierarchy()) {
        Bind();
    }
}

// Matches specs to parameters by position, which relies on the order SetController sets up.
// Parameters beyond the declared ones keep their values.
void Animator::ApplyDefaults() {
    const auto& specs = controller_->parameters();
    for (size_t i = 0; i < specs.size() && i < parameters_.size(); ++i) {
        AnimatorParameter& p = parameters_[i];
        p.floatValue = specs[i].defaultValue;
        p.intValue = static_cast<int>(specs[i].defaultValue);
        p.boolValue = specs[i].defaultValue != 0.0f;
        p.velocity = 0.0f;
    }
}

// Asking for the state already current does nothing, so this does not restart a running state.
void Animator::Play(std::string_view state) {
    if (currentState_ == state) {
        return;
    }
    currentState_ = state;
    stateTime_ = 0.0f;
    if (controller_ != nullptr) {
        const int index = controller_->StateIndex(state);
        if (index < 0) {
            Log::Warning("ANIM", gameObject()->name + ": no state '" + std::string(state) +
                                     "' in " + controller_->name);
        }
        player_.Jump(index);
    }
}

void Animator::CrossFade(std::string_view state, float duration) {
    if (controller_ == nullptr) {
        Play(state);
        return;
    }
    const int index = controller_->StateIndex(state);
    // With no other state to blend to, Play takes over: it logs an unknown name and ignores a
    // state that is already current.
    if (index < 0 || index == player_.currentState()) {
        Play(state);
        return;
    }
    player_.CrossFade(index, duration);
    FollowPlayer();
}

// Copies the player's state name into currentState_. The time restarts only on a change of name,
// so callers that must also restart it when the same state is entered again do so themselves.
void Animator::FollowPlayer() {
    const int state = player_.currentState();
    if (controller_ == nullptr || state < 0) {
        return;
    }
    const std::string& name = controller_->states()[static_cast<size_t>(state)].name;
    if (currentState_ != name) {
        currentState_ = name;
        stateTime_ = 0.0f;
    }
}

// Null both for an index out of range and for a joint that was not found or whose object is gone.
Transform* Animator::joint(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= joints_.size()) {
        return nullptr;
    }
    GameObject* o = joints_[static_cast<size_t>(index)].object.get();
    return o != nullptr ? o->transform() : nullptr;
}

void Animator::Rebind() {
    bound_ = false;
    Bind();
}

void Animator::Bind() {
    bound_ = true;
    // A joint bound before keeps the rest pose it had then, not the pose it shows now.
    std::vector<BoundJoint> before;
    before.swap(joints_);
    if (controller_ == nullptr) {
        return;
    }
    int missing = 0;
    joints_.reserve(controller_->joints.size());
    for (const std::string& name : controller_->joints) {
        // The entry is added before the lookup, so a missing joint still takes its slot and later
        // indices keep matching the controller's joints and the pose.
        BoundJoint& j = joints_.emplace_back();
        Transform* t = FindDescendant(transform(), name);
        if (t == nullptr) {
            ++missing;
            continue;
        }
        j.object = t->gameObject();
        j.restRotation = t->localRotation();
        j.restPosition = t->localPosition();
        for (const BoundJoint& old : before) {
            if (old.object.get() == t->gameObject()) {
                // Taking the current position as rest would add the offset twice: with rest at 1
                // and an offset of 0.2, the joint stands at 1.2, and a rebind would then show it
                // at 1.4.
                j.restRotation = old.restRotation;
                j.restPosition = old.restPosition;
                break;
            }
        }
        // Lets ShowPose skip a multiplication for joints that rest unturned.
        j.restTurned = !(j.restRotation == Quaternion::identity());
    }
    if (missing > 0) {
        Log::Warning("ANIM", gameObject()->name + ": " + std::to_string(missing) + " of " +
                                 std::to_string(joints_.size()) + " joints of " +
                                 controller_->name + " not found");
    }
}

void Animator::ShowPose() {
    const Pose& pose = player_.pose();
    // The two sizes can differ, for instance when no joints are bound, so only the pairs present
    // in both are written.
    const size_t n = std::min(pose.size(), joints_.size());
    for (size_t i = 0; i < n; ++i) {
        BoundJoint& j = joints_[i];
        GameObject* o = j.object.get();
        if (o == nullptr) {
            continue;
        }
        // Written when the pose moved, or when something else moved the joint since.
        Transform* t = o->transform();
        const JointPose& want = pose[i];
        if (!j.shown || !SameBits(want.rotation, j.shownPose.rotation) ||
            !SameBits(t->localRotation(), j.shownRotation)) {
            // The pose is relative to rest. The clip's turn stands on the right, so it acts in the
            // axes of the rest rotation; swapping the factors would turn the joint about its
            // parent's axes.
            t->SetLocalRotation(j.restTurned ? j.restRotation * want.rotation : want.rotation);
            j.shownPose.rotation = want.rotation;
            // Read back rather than copied from the value set, so the next check still matches if
            // the transform stores a slightly different value.
            j.shownRotation = t->localRotation();
        }
        if (!j.shown || !SameBits(want.position, j.shownPose.position) ||
            !SameBits(t->localPosition(), j.shownPosition)) {
            t->SetLocalPosition(j.restPosition + want.position);
            j.shownPose.position = want.position;
            j.shownPosition = t->localPosition();
        }
        j.shown = true;
    }
}

void Animator::OnEnable() {
    if (controller_ != nullptr && !bound_) {
        Bind();  // the object's tree is complete once it comes into play
    }
    // The first activation skips this, as leftPlay_ is set only by OnDisable. Coming back into
    // play restarts the controller from its defaults, so declared parameters set while the object
    // was off are overwritten unless keepAnimatorStateOnDisable is on.
    if (leftPlay_ && controller_ != nullptr && !keepAnimatorStateOnDisable) {
        ApplyDefaults();
        player_.Restart();
        FollowPlayer();
        stateTime_ = 0.0f;
    }
    leftPlay_ = false;
}

void Animator::OnDisable() {
    leftPlay_ = true;
}

void Animator::Update() {
    const float dt = runtime().time().deltaTime * speed;
    // Counted before the controller check, so the time of a state named through Play runs without
    // a controller too.
    stateTime_ += dt;
    if (controller_ == nullptr) {
        return;
    }
    if (!bound_) {
        Bind();
    }
    // Comparing entry counts also catches a state that re-enters itself, which its unchanged name
    // would hide from FollowPlayer; hence the explicit reset of stateTime_ below.
    const unsigned entries = player_.entryCount();
    const Vector3 root = player_.Step(dt, parameters_, *this, *gameObject());
    if (player_.entryCount() != entries) {
        FollowPlayer();
        stateTime_ = 0.0f;
    }
    ShowPose();
    if (applyRootMotion && root.sqrMagnitude() > 0.0f) {
        Transform* t = transform();
        // Root motion comes in the object's own axes, so it is turned into world space first: a
        // step of (0, 0, 1) moves the object one unit along its own z axis, whichever way it
        // faces.
        t->SetPosition(t->position() + t->rotation() * root);
    }
}

}  // namespace engine
