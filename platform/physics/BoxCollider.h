#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's local space.
class BoxCollider : public Collider {
public:
    NotifyingField<Vector3> size{this, Vector3::one()};

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    bool ShapeChanged() const override { return size != builtSize_; }
    float builtVolume() const override { return volume_; }

private:
    Vector3 builtSize_;
    float volume_ = 0.0f;
};

}  // namespace engine
