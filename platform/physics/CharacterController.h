#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace engine {

// An upright capsule moved by the game rather than by forces: Move slides it along walls,
// lets it climb steps up to stepOffset and slopes up to slopeLimit, and reports what it
// touched. Dynamic bodies bump into it; triggers see it. Disabling it takes its collider out
// of the simulation.
class CharacterController : public Collider {
public:
    NotifyingField<float> height{this, 2.0f};  // both caps included
    NotifyingField<float> radius{this, 0.5f};
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;  // ground closer than this below counts as touching
    float minMoveDistance = 0.001f;

    // Moves by motion (world units), blocked by solid colliders; returns where it touched.
    CollisionFlags Move(const Vector3& motion);
    // Moves at speed (units per second) over the frame's step with gravity; the vertical
    // part of speed is ignored. Returns whether it is on the ground.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    Vector3 velocity() const { return velocity_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    bool ShapeChanged() const override { return height != builtHeight_ || radius != builtRadius_; }
    float builtVolume() const override { return volume_; }
    bool isController() const override { return true; }

private:
    struct Hit {
        Vector3 point;
        Vector3 normal;
        float distance = 0.0f;
    };
    float FootHeight(const Vector3& pivot) const;  // bottom of the capsule at this pivot
    bool Sweep(const Vector3& from, const Vector3& to, Hit& hit) const;
    // One attempt at a move, rising stepUp first to climb a step; false when it would land
    // on something higher than a step.
    bool TryMove(const Vector3& from, const Vector3& motion, float stepUp, Vector3& position,
                 CollisionFlags& flags) const;
    // Slides along what is in the way; anything touched higher than stepHeight is a wall.
    Vector3 SlideSideways(Vector3 position, const Vector3& motion, float stepHeight,
                          CollisionFlags& flags) const;

    float builtHeight_ = 0.0f;
    float builtRadius_ = 0.0f;
    float volume_ = 0.0f;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;  // SimpleMove's gravity
};

}  // namespace engine
