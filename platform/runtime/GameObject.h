#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/NotifyingField.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tag.h"
#include "platform/runtime/Transform.h"

namespace engine {

class Runtime;
class Scene;

// An entity of the scene graph: a transform, a name, a tag, a layer, an active flag and
// its components, in the order they were added.
class GameObject : public Object, private FieldListener {
public:
    GameObject(Runtime& runtime, std::string objectName);
    ~GameObject() override;

    std::string name;
    Tag tag{*this};
    NotifyingField<int> layer{this, 0};

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Runtime& runtime() const { return runtime_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs Awake (once) and OnEnable of the components that come into play;
    // deactivating runs OnDisable and stops their routines for good.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // The path of names from the root ("Canvas/Menu/PlayButton").
    std::string path() const;

    // Adds a component; on an active object its Awake and OnEnable run inside this call.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->pendingDestroy_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->pendingDestroy_) {
                out.push_back(t);
            }
        }
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The object one level up the hierarchy; null for a root.
    GameObject* parentObject() const {
        return transform_.parent() != nullptr ? transform_.parent()->gameObject() : nullptr;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parentObject()) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    bool live() const { return live_; }
    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (Transform* child : transform_.children()) {
            child->gameObject()->CollectInChildren(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component);
    // A new layer: the runtime's systems hear of it (the physics filters by layer).
    void FieldChanged() override;
    // Recomputes activeInHierarchy for this subtree after a change above it.
    void RefreshActive();

    Runtime& runtime_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    size_t slot_ = 0;
    uint64_t serial_ = 0;  // its place in creation order, for the lists by tag
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the object goes live
    bool live_ = false;               // false while its scene or template is being built
    bool pendingDestroy_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
