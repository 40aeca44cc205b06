#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One Bullet collision object of the world: a rigid body (its solid colliders in one
// compound shape), or a single collider of its own (static, trigger, triangle mesh or
// character controller). Bullet's user pointer leads back here.
struct PhysicsObject {
    enum class Kind : uint8_t { Solid, Trigger, Body, Controller };

    Kind kind = Kind::Solid;
    uint32_t serial = 0;                        // never reused: contact pairs are keyed by it
    size_t index = 0;                           // slot in the world's list
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;  // bodies only
    // Bodies: the centre of mass and inertia axes relative to the object's pivot.
    btTransform principal = btTransform::getIdentity();
    btTransform principalInverse = btTransform::getIdentity();
    btVector3 inertiaPerMass{1.0f, 1.0f, 1.0f};

    Collider* collider = nullptr;    // the collider of a single-collider object
    Rigidbody* rigidbody = nullptr;  // a body's own component, or the body a collider rides with
    Transform* transform = nullptr;  // whose placement it follows
    Transform* parent = nullptr;     // its parent when placed; a change places it again

    // The pivot placement last exchanged with the transform.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int layer = 0;
    // The transform's Transform::lastChange when it was last read; a still object's placement
    // is not worked out again. All ones: never read.
    uint64_t seenChange = ~0ull;
    // A kinematic body that has not moved for a few steps rests (Bullet leaves it alone) until
    // it moves again.
    uint8_t stillSteps = 0;
    bool resting = false;

    bool trigger = false;  // reports overlaps, blocks nothing
    bool mover = false;    // moves during play: a body, a collider riding one, a controller
    bool dynamic = false;  // a non-kinematic body
    bool awake = false;    // a dynamic body that was awake going into the step
    bool queued = false;   // waits in the world's list of objects to look at next step
    size_t dynamicSlot = ~size_t{0};  // slot in the world's list of dynamic bodies

    btRigidBody* body() const { return static_cast<btRigidBody*>(object.get()); }
};

inline PhysicsObject* OwnerOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

}  // namespace engine
