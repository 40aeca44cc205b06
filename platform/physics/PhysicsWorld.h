#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/RuntimeSystem.h"
#include "platform/runtime/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class BulletWorld;
class CharacterController;
class Collider;
class Component;
class ContactTracker;
class Rigidbody;
class Transform;
struct Collision;
struct PhysicsObject;

// The 3D simulation of a runtime, added as a service. Each fixed step, after every
// FixedUpdate, it takes the placements of kinematic bodies and static colliders from their
// transforms, steps Bullet once by the fixed step, writes dynamic bodies back, and then
// delivers the step's trigger enters and leaves and collision enters to every component of
// both objects (disabled ones too). A pair that ends because one side was destroyed,
// deactivated or disabled sends no leave. Only what changed is looked at: transforms, the
// colliders' and bodies' settings and objects' layers tell the world when they change, and
// whatever has stood still for two steps rests in Bullet until it moves or something near it
// does.
class PhysicsWorld : public RuntimeSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    // Whether queries hit triggers unless they say otherwise.
    bool queriesHitTriggers = true;

    // Layers --------------------------------------------------------------------------
    static constexpr int kLayerCount = 32;
    void SetLayerName(int layer, std::string name);
    const std::string& LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
    LayerMask GetMask(std::initializer_list<std::string_view> layerNames) const;
    // Colliders on these two layers pass through each other and raise no contacts.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Queries (see Physics) -----------------------------------------------------------
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Mathf::Infinity,
                 LayerMask layerMask = Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& results,
                      LayerMask layerMask = Physics::AllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Bullet objects in the simulation (bodies, static and trigger colliders, controllers).
    int objectCount() const { return static_cast<int>(objects_.size()); }

    // The frame -----------------------------------------------------------------------
    FramePhase framePhase() const override { return FramePhase::Physics; }
    void FixedStep(Runtime& runtime, float step) override;
    void ObjectDestroyed(GameObject& object) override;
    void ObjectLayerChanged(GameObject& object) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    class PairFilter;
    struct ContactEvent;

    // Still objects are not looked at: a collider or a body asks to be looked at the next
    // step when a setting of it changes, its transform moves or a force or a move is asked.
    void Queue(Collider& collider);
    void Queue(Rigidbody& body);
    void Queue(PhysicsObject& object);
    void Unqueue(PhysicsObject& object);
    void SetDynamic(PhysicsObject& object, bool dynamic);

    // Joining and leaving (from the components' OnEnable and OnDisable).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // Where a collider goes: into a body's compound or an object of its own.
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    Rigidbody* BodyFor(const Collider& collider) const;
    void Adopt(Rigidbody& body, Transform& subtree);

    PhysicsObject& NewObject();
    void AddToBullet(PhysicsObject& object);
    void RemoveFromBullet(PhysicsObject& object);
    void DeleteObject(PhysicsObject& object);
    void Refilter(PhysicsObject& object);
    void CleanPairs(PhysicsObject& object);
    // Sleeping dynamic bodies and resting movers whose boxes touch this still object's box
    // wake up.
    void WakeRestingTouching(const btCollisionObject& object);

    // Bodies.
    void RebuildCompound(Rigidbody& body);
    // Moves the compound's children to where their colliders now sit on the body, keeping
    // their shapes; false when the compound does not hold exactly those shapes.
    bool RepositionCompound(Rigidbody& body);
    // Spreads the mass over the compound's children by their volumes and puts the body's
    // frame at the centre of mass, along the inertia axes.
    void CentreOnMass(PhysicsObject& object, std::vector<float>& masses, float volume);
    // Places a reshaped body where its object is and sets up its mass again.
    void PlaceReshaped(Rigidbody& body);
    void ApplyBodyType(Rigidbody& body);
    void ApplyConstraints(Rigidbody& body);

    // The step.
    void SyncFromScene(float step);
    void SyncBody(PhysicsObject& object, float step);
    void Rest(PhysicsObject& object);
    void Wake(PhysicsObject& object);
    bool SyncSingle(PhysicsObject& object);  // whether it moved or changed shape
    void ApplyForces(float step);
    void WriteBack();
    void GatherContacts();
    void DeliverEvents();
    void DeliverToSide(Collider& self, int type, Collider& other, const Collision& collision);
    void Deliver(GameObject* object, int type, Collider* other, const Collision* collision);

    // Character controllers.
    bool SweepController(const CharacterController& controller, const Vector3& from,
                         const Vector3& to, Vector3& point, Vector3& normal, float& distance);
    Vector3 Depenetrate(const CharacterController& controller, Vector3 position);
    void PlaceSingle(PhysicsObject& object);

    Vector3 VelocityOf(const PhysicsObject& object, const Collider* collider) const;
    bool LayersCollide(int a, int b) const { return (layerCollisions_[a & 31] >> (b & 31)) & 1u; }
    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<std::unique_ptr<PhysicsObject>> objects_;
    std::vector<PhysicsObject*> queue_;           // to look at next step
    std::vector<PhysicsObject*> looking_;         // being looked at this step
    std::vector<PhysicsObject*> dynamics_;        // dynamic bodies, which the step moves
    std::vector<PhysicsObject*> kinematicMoves_;  // kinematic bodies moved by MovePosition
    uint32_t nextSerial_ = 1;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::string, kLayerCount> layerNames_;
    std::array<uint32_t, kLayerCount> layerCollisions_;
    std::vector<ContactEvent> events_;
    std::vector<Component*> receivers_;  // reused while delivering
    std::vector<Collider*> scratchColliders_;
    std::vector<PhysicsObject*> woken_;  // reused by WakeRestingTouching
    // Reused by adopting, removing and rebuilding bodies, and freed records kept for new
    // objects: pooled objects coming and going allocate nothing.
    std::vector<Collider*> adoptFound_;
    std::vector<Transform*> adoptStack_;
    std::vector<Collider*> removedChildren_;
    std::vector<Collider*> removedRiders_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    std::vector<float> compoundMasses_;
    std::vector<std::unique_ptr<PhysicsObject>> spareObjects_;
    bool stepping_ = false;
};

}  // namespace engine
