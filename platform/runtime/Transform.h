#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/TransformWatch.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class GameObject;
class Scene;

enum class Space { World, Self };

// Placement of a scene object: local position, rotation and scale relative to the parent,
// and the ordered list of children. World values are derived through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &owner_; }

    // Hierarchy ----------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the
    // local values are kept. nullptr makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by a path of child names ("Panel/PlayButton").
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Local placement ------------------------------------------------------------------
    // Setting the value a transform already has changes nothing: whoever keeps a copy of its
    // placement (the physics, the renderer, the world caches) is not told, so a parked car or a
    // walker standing still costs them nothing.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { Change(localPosition_, p); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { Change(localRotation_, q.normalized()); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { Change(localRotation_, Quaternion::Euler(e)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { Change(localScale_, s); }

    // When this transform or one of its parents last changed, as a count of the runtime's
    // changes (0: never). Whoever keeps a world placement (the physics, the renderer) can skip
    // working it out again while this stays the same.
    uint64_t lastChange() const;
    // Registers a watch told of every change of this transform and of its parents from now
    // on, until Unwatch (a watch watches one transform at a time).
    void Watch(TransformWatch& watch);
    void Unwatch(TransformWatch& watch);

    // World placement ------------------------------------------------------------------
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns the forward axis towards a world point, keeping up towards worldUp.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

private:
    friend class GameObject;
    friend class Runtime;
    void DetachFromParent();
    template <class T>
    void Change(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            Touch();
        }
    }
    void Touch() {
        changed_ = NextChange();
        if (watchedBelow_ != 0) {
            NotifyWatches();
        }
    }
    uint64_t NextChange();
    // Tells the watches of this transform and of its children, depth first.
    void NotifyWatches();
    // Keeps each transform's count of the watches in its subtree as watches come and go and
    // subtrees change parents.
    void AddWatchedBelow(int64_t delta);
    // A re-parented subtree belongs to its new parent's scene.
    void SetSceneOfSubtree(Scene* scene);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint64_t changed_ = 0;
    TransformWatch* watches_ = nullptr;  // of this transform itself
    uint32_t watchedBelow_ = 0;          // watches of this transform and its descendants
    // The world position and rotation as last worked out, with the change count they were
    // worked out at: a chain read many times between changes is walked once.
    static constexpr uint64_t kNotWorkedOut = ~0ull;
    mutable uint64_t positionAt_ = kNotWorkedOut;
    mutable uint64_t rotationAt_ = kNotWorkedOut;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
};

}  // namespace engine
