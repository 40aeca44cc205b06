#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/NotifyingField.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/TransformWatch.h"
#include "platform/runtime/Vector3.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsObject;

// Base of the shapes an object collides with. A collider takes part in the simulation
// while it is enabled on an active object: solid colliders under a Rigidbody move with that
// body, the others are static (moving their object moves them). A trigger reports overlaps
// and blocks nothing.
class Collider : public Component, protected FieldListener, private TransformWatch {
public:
    Collider();
    ~Collider() override;

    NotifyingField<bool> isTrigger{this, false};
    NotifyingField<Vector3> center{this,
                                   Vector3::zero()};  // shape centre in the object's local space

    // The body this collider moves with, while it takes part in the simulation.
    Rigidbody* attachedRigidbody() const;
    bool inSimulation() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the shape at the object's world scale and remembers the values it was built
    // from, so a later change of a field is noticed.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
    virtual bool ShapeChanged() const = 0;
    // Volume at the built scale; a body's mass is spread over its colliders by volume.
    virtual float builtVolume() const = 0;
    // Character controllers are always objects of their own, never part of a body.
    virtual bool isController() const { return false; }
    // Triangle meshes cannot be part of a moving body's compound shape.
    virtual bool isMesh() const { return false; }

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    // A new setting or a moved transform: the world looks at this collider at its next step.
    void FieldChanged() override;
    void TransformChanged() override;

    PhysicsWorld* world_ = nullptr;    // set while in the simulation
    PhysicsObject* object_ = nullptr;  // the Bullet object carrying the shape
    Rigidbody* body_ = nullptr;        // the body whose compound holds the shape, or null
    int childIndex_ = -1;              // index in that compound
    std::unique_ptr<btCollisionShape> shape_;
    Vector3 builtScale_;
    Vector3 builtCenter_;
    bool builtTrigger_ = false;
    // Where the shape sits on its body, relative to the body's pivot.
    Vector3 localPosition_;
    Quaternion localRotation_;
};

}  // namespace engine
