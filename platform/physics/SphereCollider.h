#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    NotifyingField<float> radius{this, 0.5f};

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    bool ShapeChanged() const override { return radius != builtRadius_; }
    float builtVolume() const override { return volume_; }

private:
    float builtRadius_ = 0.0f;
    float volume_ = 0.0f;
};

}  // namespace engine
