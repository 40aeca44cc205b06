/*
 * Carries a body's velocities, moves and forces from game code to the simulation. Velocities go
 * straight into a dynamic Bullet body, while forces, torques and moves are gathered here and the
 * body is queued for the world's next step. Without a physics object, reads fall back to the
 * stored velocities or the transform, so the guards on object_ and world_ matter throughout.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Rigidbody::Rigidbody() = default;

// Ends the transform's watch on this body, since a watch left behind would refer to a destroyed
// object.
Rigidbody::~Rigidbody() {
    if (Transform* t = TransformWatch::watched()) {
        t->Unwatch(*this);
    }
}

void Rigidbody::FieldChanged() {
    if (world_ != nullptr) {
        world_->Queue(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world = runtime().FindService<PhysicsWorld>();
    if (world == nullptr) {
        Log::Debug("PHYS", "no physics world: " + gameObject()->path() + " stays out of it");
        return;
    }
    world->AddBody(*this);
}

// Goes by world_ instead of looking the service up again, so a body that never joined has nothing
// to undo.
void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->RemoveBody(*this);
    }
}

// Motion --------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
    return object_ != nullptr ? FromBt(object_->body()->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Stored in every case, because velocity() answers from this copy while there is no physics
    // object.
    velocity_ = v;
    if (object_ != nullptr && object_->dynamic) {
        object_->body()->setLinearVelocity(ToBt(v));
        // Bullet does not integrate a sleeping body, so without this the new velocity would have
        // no effect until something else woke it.
        object_->body()->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return object_ != nullptr ? FromBt(object_->body()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (object_ != nullptr && object_->dynamic) {
        object_->body()->setAngularVelocity(ToBt(w));
        object_->body()->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    return object_ != nullptr ? object_->position : transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return object_ != nullptr ? object_->rotation : transform()->rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (object_ == nullptr) {
        return transform()->position();
    }
    // The principal frame is relative to the object: with no rotation, an object at (10, 0, 0) and
    // a principal origin of (0, 1, 0) give (10, 1, 0).
    return FromBt((ToBt(object_->rotation, object_->position) * object_->principal).getOrigin());
}

void Rigidbody::MovePosition(const Vector3& p) {
    // A later call before the step replaces the target instead of adding to it; the flag tells a
    // move to the origin from no request.
    movePosition_ = p;
    hasMovePosition_ = true;
    FieldChanged();
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = q;
    hasMoveRotation_ = true;
    FieldChanged();
}

// Forces -------------------------------------------------------------------------------------

void Rigidbody::AddPending(Vector3& force, Vector3& impulse, const Vector3& amount, ForceMode mode,
                           bool massScaled) {
    // Mass is read at the call, so changing it afterwards does not rescale what is already
    // gathered. With mass 2, an Acceleration of 3 adds a force of 6, and a VelocityChange of 3
    // adds an impulse of 6.
    const float m = massScaled ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            force += amount;
            break;
        case ForceMode::Acceleration:
            force += amount * m;
            break;
        case ForceMode::Impulse:
            impulse += amount;
            break;
        case ForceMode::VelocityChange:
            impulse += amount * m;
            break;
    }
    pending_.any = true;
    FieldChanged();  // a kinematic body drops it at the step
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    AddPending(pending_.force, pending_.impulse, force, mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Turned to world axes by the rotation at the call; later turning does not redirect it.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // Angular acceleration and velocity change do not go through the inertia.
    switch (mode) {
        case ForceMode::Force:
            pending_.torque += torque;
            break;
        case ForceMode::Impulse:
            pending_.angularImpulse += torque;
            break;
        case ForceMode::Acceleration:
            pending_.angularAcceleration += torque;
            break;
        case ForceMode::VelocityChange:
            pending_.angularVelocityChange += torque;
            break;
    }
    pending_.any = true;
    FieldChanged();
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    // Mass goes into the force first, so the push and its torque come from the same f. With mass
    // 2, an Acceleration of (0, 0, 3) applied one unit along x from the centre becomes a force of
    // (0, 0, 6) and a torque of (0, -6, 0).
    const bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const Vector3 f = massFree ? force * mass : force;
    // Already scaled, so the mass-free modes turn into their plain counterparts; keeping them
    // would multiply by mass twice.
    const ForceMode m = (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
                            ? ForceMode::Impulse
                            : ForceMode::Force;
    AddForce(f, m);
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), f), m);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    const Vector3 centreOfMass = worldCenterOfMass();
    const float distance = Vector3::Distance(explosionPosition, centreOfMass);
    if (explosionRadius > 0.0f && distance > explosionRadius) {
        return;
    }
    // Falls off linearly: force 100 with radius 10 at distance 4 gives 60, and 0 at the edge. A
    // radius of zero or less means full strength at any distance and avoids the division.
    const float strength = explosionRadius > 0.0f
                               ? explosionForce * (1.0f - distance / explosionRadius)
                               : explosionForce;
    // Pushing from below the centre tilts the push upwards.
    const Vector3 from = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    // Only the direction uses the lowered point, not the strength. A blast level with the centre
    // and 3 units away, with modifier 4, pushes along (0.6, 0.8).
    const Vector3 away = centreOfMass - from;
    if (away.sqrMagnitude() < 1e-12f) {
        return;
    }
    AddForce(away.normalized() * strength, mode);
}

// Sleep --------------------------------------------------------------------------------------

bool Rigidbody::IsSleeping() const {
    // False for kinematic bodies and for those without a physics object.
    return object_ != nullptr && object_->dynamic && !object_->body()->isActive();
}

void Rigidbody::WakeUp() {
    if (object_ != nullptr && object_->dynamic) {
        object_->body()->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (object_ != nullptr && object_->dynamic) {
        // Cleared before sleeping so that the body does not resume its old motion when woken.
        object_->body()->setLinearVelocity(btVector3(0, 0, 0));
        object_->body()->setAngularVelocity(btVector3(0, 0, 0));
        object_->body()->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace engine
