#pragma once

namespace engine {

class Transform;

// Told when the watched transform, or one of its parents, is moved, turned, scaled or
// re-parented. Whoever keeps its own copy of world placements (the physics) watches the
// transforms it copies from instead of comparing every one of them every step. The call
// comes from inside the change: it notes the change and does nothing else.
class TransformWatch {
public:
    virtual void TransformChanged() = 0;

    Transform* watched() const { return watched_; }

protected:
    TransformWatch() = default;
    virtual ~TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;
};

}  // namespace engine
