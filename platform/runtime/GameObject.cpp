/*
 * Keeps an object's effective activity in step with its own flag, its parent and its lifetime, and
 * joins new components to the object and the runtime. RefreshActive works out whether the state
 * changed and leaves the consequences to the runtime's Activate and Deactivate.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Runtime.h"

namespace engine {

GameObject::GameObject(Runtime& runtime, std::string objectName)
    : name(std::move(objectName)), runtime_(runtime), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::FieldChanged() {
    runtime_.ObjectLayerChanged(*this);
}

Scene* GameObject::scene() const {
    return scene_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) {
        return;
    }
    activeSelf_ = value;
    RefreshActive();
}

std::string GameObject::path() const {
    std::string result = name;
    for (const Transform* t = transform_.parent(); t != nullptr; t = t->parent()) {
        result = t->gameObject()->name + "/" + result;
    }
    return result;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before Register and ComponentEnabled, because the component reaches its object and
    // runtime through this pointer.
    raw->gameObject_ = this;
    raw->objectLeaving_ = pendingDestroy_;
    components_.push_back(std::move(component));
    runtime_.Register(raw);
    if (activeInHierarchy_) {
        runtime_.ComponentEnabled(raw);
    }
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy_;
    // Reads the parent's stored result instead of walking to the root, so a parent must be up to
    // date before its children are refreshed.
    const bool now = live_ && !pendingDestroy_ && activeSelf_ && parentActive;
    if (now == activeInHierarchy_) {
        return;
    }
    // Updated before the runtime is called, so code run from there sees the new state.
    activeInHierarchy_ = now;
    if (now) {
        runtime_.Activate(this);
    } else {
        runtime_.Deactivate(this);
    }
}

}  // namespace engine
