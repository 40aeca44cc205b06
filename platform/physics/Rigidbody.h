#pragma once

#include <vector>

#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/NotifyingField.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/TransformWatch.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsObject;

// Puts its object under the simulation. The solid colliders of the object and of its
// children (those without a body of their own) make up its shape. A dynamic body writes
// its placement back to the transform after each fixed step; a kinematic one follows its
// transform, pushing dynamic bodies out of its way. The fields take effect at the next
// fixed step; forces apply at the next fixed step too.
class Rigidbody : public Component, private FieldListener, private TransformWatch {
public:
    Rigidbody();
    ~Rigidbody() override;

    NotifyingField<float> mass{this, 1.0f};
    float drag = 0.0f;  // linear motion slows as v * (1 - drag * step)
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.0f;  // radians per second
    NotifyingField<bool> useGravity{this, true};
    NotifyingField<bool> isKinematic{this, false};
    NotifyingField<RigidbodyConstraints> constraints{this, RigidbodyConstraints::None};

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& w);

    // The placement of the object's pivot as the simulation has it.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    // Moves the body at the next fixed step; a kinematic body travels there, pushing what
    // is in its way, a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position,
                            ForceMode mode = ForceMode::Force);
    // Pushes the body away from a centre: nothing beyond the radius (a radius of 0 reaches
    // everywhere at full strength), falling off linearly with the distance of the centre of
    // mass; the push comes from the centre moved down by upwardsModifier, which lifts.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The solid colliders that make up the body's shape, while it is in the simulation.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // A new setting, a move or a force asked for, a moved transform: the world looks at this
    // body at its next step.
    void FieldChanged() override;
    void TransformChanged() override { FieldChanged(); }

    // Forces waiting for the next step, in world space: force-like (per step) and
    // impulse-like (at once), linear and angular.
    struct Pending {
        Vector3 force;
        Vector3 impulse;
        Vector3 torque;
        Vector3 angularImpulse;
        Vector3 angularAcceleration;
        Vector3 angularVelocityChange;
        bool any = false;
    };
    void AddPending(Vector3& force, Vector3& impulse, const Vector3& amount, ForceMode mode,
                    bool massScaled);

    PhysicsWorld* world_ = nullptr;
    PhysicsObject* object_ = nullptr;
    std::vector<Collider*> colliders_;  // the compound's children, in child order
    Pending pending_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    // Motion kept while the body is outside the simulation.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 preStepVelocity_;  // velocity going into the last step, for impact speeds
    // The values the Bullet body was last set up with.
    float builtMass_ = -1.0f;
    bool builtKinematic_ = false;
    bool builtGravity_ = true;
    RigidbodyConstraints builtConstraints_ = RigidbodyConstraints::None;
};

}  // namespace engine
