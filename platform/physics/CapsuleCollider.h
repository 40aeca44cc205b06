#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 = x, 1 = y, 2 = z); height counts both caps.
class CapsuleCollider : public Collider {
public:
    NotifyingField<float> radius{this, 0.5f};
    NotifyingField<float> height{this, 2.0f};
    NotifyingField<int> direction{this, 1};

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    bool ShapeChanged() const override {
        return radius != builtRadius_ || height != builtHeight_ || direction != builtDirection_;
    }
    float builtVolume() const override { return volume_; }

private:
    float builtRadius_ = 0.0f;
    float builtHeight_ = 0.0f;
    int builtDirection_ = 1;
    float volume_ = 0.0f;
};

}  // namespace engine
