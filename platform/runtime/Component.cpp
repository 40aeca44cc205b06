/*
 * Connects a behaviour to its object and to the runtime's scheduler. Names passed to Invoke,
 * InvokeRepeating, CallOperation or the one-argument StartCoroutine are looked up among the
 * entries made by Bind, and the callable found is run at once or handed to the scheduler along
 * with the component, which later cancels and stops refer to. The runtime is reached through the
 * owning object, so a constructor may Bind but must not Invoke or start routines: the object is
 * set only when the component is attached.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

std::string Describe(const Component& c, std::string_view name) {
    // Built by appending: GCC 12 misreports "literal" + std::string&& chains (-Wrestrict).
    std::string text = "'";
    text.append(name).append("' on ").append(c.gameObject()->path());
    text.append(" (").append(typeid(c).name()).append(")");
    return text;
}

}  // namespace

Transform* Component::transform() const {
    return gameObject_->transform();
}

Runtime& Component::runtime() const {
    return gameObject_->runtime();
}

// On an unattached component or an inactive object only the flag changes, and the runtime is not
// told.
void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    // Stored before the runtime is told, so code run by that call already reads the new value.
    enabled_ = value;
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
        return;
    }
    if (value) {
        runtime().ComponentEnabled(this);
    } else {
        runtime().ComponentDisabled(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

// With duplicate names the first one bound wins. The pointer goes into bindings_, so a later Bind
// can invalidate it.
const Component::Binding* Component::FindBinding(std::string_view name) const {
    for (const Binding& b : bindings_) {
        if (b.name == name) {
            return &b;
        }
    }
    return nullptr;
}

void Component::Invoke(std::string_view name, float delay) {
    const Binding* b = FindBinding(name);
    // A name bound to a routine is found too, but its call is empty, so it stops the program just
    // like an unknown name.
    GLACIVAR_CHECK(b != nullptr && b->call, "RUNTIME",
                   "Invoke of unknown operation " + Describe(*this, name));
    runtime().scheduler().Invoke(this, name, b->call, delay, -1.0);
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    const Binding* b = FindBinding(name);
    GLACIVAR_CHECK(b != nullptr && b->call, "RUNTIME",
                   "InvokeRepeating of unknown operation " + Describe(*this, name));
    // A negative rate is raised to 0, because -1.0 is what Invoke passes for a call that does not
    // repeat.
    runtime().scheduler().Invoke(this, name, b->call, delay, repeatRate < 0.0f ? 0.0 : repeatRate);
}

void Component::CancelInvoke() {
    runtime().scheduler().CancelInvoke(this);
}

void Component::CancelInvoke(std::string_view name) {
    runtime().scheduler().CancelInvoke(this, name);
}

bool Component::IsInvoking() const {
    return runtime().scheduler().IsInvoking(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return runtime().scheduler().IsInvoking(this, name);
}

RoutineHandle Component::StartCoroutine(std::string_view name) {
    const Binding* b = FindBinding(name);
    GLACIVAR_CHECK(b != nullptr && b->routine, "RUNTIME",
                   "StartCoroutine of unknown routine " + Describe(*this, name));
    // The Routine object is created here, before the overload that takes it checks whether the
    // object is active.
    return StartCoroutine(name, b->routine());
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return StartCoroutine("", std::move(routine));
}

RoutineHandle Component::StartCoroutine(std::string_view name, Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // routines.
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("RUNTIME",
                     "routine " + Describe(*this, name) + " not started: the object is inactive");
        return {};
    }
    return runtime().scheduler().Start(this, name, std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
    runtime().scheduler().Stop(this, name);
}

void Component::StopCoroutine(RoutineHandle handle) {
    runtime().scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
    runtime().scheduler().StopAll(this);
}

bool Component::HasOperation(std::string_view name) const {
    const Binding* b = FindBinding(name);
    return b != nullptr && b->call;
}

void Component::CallOperation(std::string_view name) {
    const Binding* b = FindBinding(name);
    GLACIVAR_CHECK(b != nullptr && b->call, "RUNTIME",
                   "call of unknown operation " + Describe(*this, name));
    // Runs whether or not the component is enabled or its object active.
    b->call();
}

}  // namespace engine
