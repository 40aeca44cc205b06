/*
 * Ties a collider component to the PhysicsWorld service: enabling hands it over, disabling takes
 * it out, and in between a changed setting or a moved transform just queues it for the world to
 * look at. A non-null world_ marks membership, so notifications that arrive outside the simulation
 * do nothing.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (Transform* t = TransformWatch::watched()) {
        t->Unwatch(*this);
    }
}

void Collider::FieldChanged() {
    if (world_ != nullptr) {
        world_->Queue(*this);
    }
}

void Collider::TransformChanged() {
    if (world_ != nullptr) {
        world_->Queue(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_ == nullptr || object_ == nullptr) {
        return nullptr;
    }
    // body_ is set when the shape sits in a body's compound; a collider with a Bullet object of
    // its own gets its body from that object.
    return body_ != nullptr ? body_ : object_->rigidbody;
}

void Collider::OnEnable() {
    PhysicsWorld* world = runtime().FindService<PhysicsWorld>();
    if (world == nullptr) {
        Log::Debug("PHYS", "no physics world: " + gameObject()->path() + " stays out of it");
        return;
    }
    world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->RemoveCollider(*this);
    }
}

}  // namespace engine
