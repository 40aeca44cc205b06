#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/FrameTimers.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;
class DumpWriter;

// Base of every behaviour attached to a scene object. Derived classes override only the
// ticks they use and keep their fields public, under the game's own names.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Ticks -----------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three frame ticks mark the component as not needing them,
    // so a component without an Update costs nothing per frame.
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Delayed calls by name, in game time --------------------------------------------------
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Timed routines ------------------------------------------------------------------------
    RoutineHandle StartCoroutine(std::string_view name);                   // a bound routine
    RoutineHandle StartCoroutine(Routine routine);                         // anonymous
    RoutineHandle StartCoroutine(std::string_view name, Routine routine);  // stoppable by name
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls a bound operation at once (buttons and scripts reach operations this way).
    bool HasOperation(std::string_view name) const;
    void CallOperation(std::string_view name);

    // Shortcuts to the object's components.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The subsystem its ticks' time is counted under by the frame timers.
    virtual FramePhase framePhase() const { return FramePhase::Components; }

    // The state dump: a component that returns a name here is listed under "state" with
    // the fields it writes; any component may add fields to its object's entry.
    virtual const char* StateName() const { return nullptr; }
    virtual void DumpState(DumpWriter& /*out*/) const {}
    virtual void DumpObjectFields(DumpWriter& /*out*/) const {}

    // Which interface part it is (the bits of platform/ui/UiPart.h; 0 for the rest), so the
    // interface's walk over its objects every frame tells its parts apart without casts.
    uint8_t uiParts() const { return uiParts_; }
    // Destroy was called on it (it leaves at the end of the frame).
    bool pendingDestroy() const { return pendingDestroy_; }

protected:
    uint8_t uiParts_ = 0;

    // Registers an operation that Invoke and buttons can call by name.
    template <class T>
    void Bind(std::string name, void (T::*operation)()) {
        T* self = static_cast<T*>(this);
        bindings_.push_back({std::move(name), [self, operation] { (self->*operation)(); }, {}});
    }
    // Registers a routine that StartCoroutine can start by name.
    template <class T>
    void Bind(std::string name, Routine (T::*routine)()) {
        T* self = static_cast<T*>(this);
        bindings_.push_back({std::move(name), {}, [self, routine] { return (self->*routine)(); }});
    }

private:
    friend class GameObject;
    friend class Runtime;

    struct Binding {
        std::string name;
        std::function<void()> call;
        std::function<Routine()> routine;
    };
    const Binding* FindBinding(std::string_view name) const;

    // The tick loops read the flags below: they sit next to the object's start.
    GameObject* gameObject_ = nullptr;
    size_t registryIndex_ = 0;
    uint32_t typeGroup_ = 0;  // the runtime's group of components of this one's type
    size_t groupSlot_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool queuedForStart_ = false;
    bool pendingDestroy_ = false;
    bool objectLeaving_ = false;  // its object is being destroyed; kept here for the tick loops
    bool wantsFixedUpdate_ = true;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    std::vector<Binding> bindings_;
};

}  // namespace engine
