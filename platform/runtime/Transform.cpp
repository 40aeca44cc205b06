/*
 * Links transforms into trees within a scene and converts placement between local and world values
 * through the parent chain. A write to a local value ends in Touch, which stamps the transform
 * with a fresh runtime-wide change count and tells the watches in its subtree. Children are not
 * updated: position() and rotation() compare the newest stamp along the chain with the one their
 * cached value carries. A write that skipped the stamp would therefore leave stale world values
 * throughout the subtree.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    GLACIVAR_CHECK(index >= 0 && index < childCount(), "RUNTIME",
                   "child index " + std::to_string(index) + " out of range on " + owner_.name);
    return children_[static_cast<size_t>(index)];
}

// Goes down one level per name: "Panel/PlayButton" finds a child named Panel, then PlayButton
// among its children. The first match is taken with no going back, so a later sibling of the same
// name is not tried. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_.name == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse itself as well as its descendants.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = nullptr;
    std::vector<Transform*> roots;
    if (parent_ != nullptr) {
        siblings = &parent_->children_;
    } else if (Scene* scene = owner_.scene()) {
        for (GameObject* r : scene->roots) {
            roots.push_back(r->transform());
        }
        siblings = &roots;
    }
    if (siblings == nullptr) {
        return 0;
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return static_cast<int>(it - siblings->begin());
}

// The index counts places among the other siblings, since this one is taken out before the clamp:
// moving A to 1 in A, B, C leaves B, C and then gives B, A, C.
void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        Scene* scene = owner_.scene();
        if (scene == nullptr) {
            return;
        }
        auto& roots = scene->roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &owner_), roots.end());
        index = std::clamp(index, 0, static_cast<int>(roots.size()));
        roots.insert(roots.begin() + index, &owner_);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        // The old ancestors must lose this subtree's watches while parent_ still leads to them.
        if (watchedBelow_ != 0) {
            parent_->AddWatchedBelow(-static_cast<int64_t>(watchedBelow_));
        }
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Transform::SetSceneOfSubtree(Scene* scene) {
    owner_.scene_ = scene;
    for (Transform* child : children_) {
        child->SetSceneOfSubtree(scene);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    GLACIVAR_CHECK(newParent == nullptr || !newParent->IsChildOf(this), "RUNTIME",
                   "cannot parent " + owner_.name + " under its own descendant");
    // World values are read before the links change; afterwards the same calls would go through
    // the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    Runtime& runtime = owner_.runtime();
    if (parent_ == nullptr) {
        runtime.RemoveRoot(&owner_);
    } else {
        DetachFromParent();
    }
    if (newParent != nullptr) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        if (watchedBelow_ != 0) {
            newParent->AddWatchedBelow(watchedBelow_);
        }
        SetSceneOfSubtree(newParent->owner_.scene_);
    } else {
        runtime.AddRoot(&owner_,
                        owner_.scene_ != nullptr ? owner_.scene_ : runtime.SceneForNewRoot());
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 3 gives a local 2. Where the parent's scale is
        // zero, the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when no local value changed: the ancestors are different now, and a stamp newer
    // than all earlier ones makes the subtree work out its world values again.
    Touch();
    owner_.RefreshActive();
}

// Counts up before returning, so the first stamp is 1 and 0 stays free for a transform that never
// changed.
uint64_t Transform::NextChange() {
    return ++owner_.runtime().transformChanges_;
}

// Branches without a watch are skipped by their count. The next link is read after the call
// returns, so a watch that unwatched itself there would cut the walk short, as Unwatch clears that
// link.
void Transform::NotifyWatches() {
    for (TransformWatch* w = watches_; w != nullptr; w = w->next_) {
        w->TransformChanged();
    }
    for (Transform* child : children_) {
        if (child->watchedBelow_ != 0) {
            child->NotifyWatches();
        }
    }
}

void Transform::AddWatchedBelow(int64_t delta) {
    for (Transform* t = this; t != nullptr; t = t->parent_) {
        t->watchedBelow_ = static_cast<uint32_t>(static_cast<int64_t>(t->watchedBelow_) + delta);
    }
}

void Transform::Watch(TransformWatch& watch) {
    GLACIVAR_CHECK(watch.watched_ == nullptr, "RUNTIME",
                   "a transform watch already watches another transform");
    watch.watched_ = this;
    watch.next_ = watches_;
    watches_ = &watch;
    AddWatchedBelow(1);
}

void Transform::Unwatch(TransformWatch& watch) {
    // Walking the links rather than the nodes makes removing the first watch the same assignment
    // as removing a later one. A watch that is not in this list is left untouched.
    for (TransformWatch** link = &watches_; *link != nullptr; link = &(*link)->next_) {
        if (*link == &watch) {
            *link = watch.next_;
            watch.next_ = nullptr;
            watch.watched_ = nullptr;
            AddWatchedBelow(-1);
            return;
        }
    }
}

uint64_t Transform::lastChange() const {
    uint64_t latest = changed_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        latest = t->changed_ > latest ? t->changed_ : latest;
    }
    return latest;
}

Vector3 Transform::position() const {
    if (parent_ == nullptr) {
        return localPosition_;
    }
    const uint64_t change = lastChange();
    if (change != positionAt_) {
        worldPosition_ = parent_->TransformPoint(localPosition_);
        positionAt_ = change;
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    Change(localPosition_, parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    if (parent_ == nullptr) {
        return localRotation_;
    }
    const uint64_t change = lastChange();
    if (change != rotationAt_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        rotationAt_ = change;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Change(localRotation_, parent_ != nullptr
                               ? (Quaternion::Inverse(parent_->rotation()) * q).normalized()
                               : q.normalized());
}

// Multiplies axis by axis and ignores rotation, so under a rotated, unevenly scaled parent the
// result is an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, rotates, moves, then hands the point up to the parent. With position (10, 0, 0), scale 2
// and no rotation, (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes the outermost ancestor first, then this transform in the reverse order of TransformPoint:
// (12, 0, 0) becomes (2, 0, 0), then (1, 0, 0). An axis with zero scale cannot be undone and gives
// 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        localRotation_ = (localRotation_ * q).normalized();
        Touch();
    } else {
        SetRotation(q * rotation());
    }
}

// Half a turn about up around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0): the offset is turned, then
// the object itself by the same rotation.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation stays
    // as it was.
    if (dir.sqrMagnitude() > 1e-12f) {
        SetRotation(Quaternion::LookRotation(dir, worldUp));
    }
}

}  // namespace engine
