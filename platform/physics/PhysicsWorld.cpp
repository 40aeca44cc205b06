/*
 * Mirrors scene colliders and rigidbodies into a Bullet world and steps the two together. A body,
 * or a collider that is not part of a body's shape, gets a PhysicsObject record that owns its
 * Bullet object and remembers the pose last agreed with the scene. Scene edits are mostly queued:
 * FixedStep works through the queue, applies forces, simulates, writes poses back to the
 * transforms, compares contacts with the step before and calls the handlers last. Solid colliders
 * under a body merge into one Bullet shape whose origin is the centre of mass, so poses pass
 * through the record's principal transform on the way in and its inverse on the way out. Records
 * and scratch lists are reused, so a raw pointer to a record has to leave the lists before the
 * record is recycled.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

// Solid pairs closer than this touch (the engine's contact offset).
constexpr float kTouchDistance = 0.01f;
// A kinematic body that jumps farther than this in one step was placed, not moved: it
// pushes nothing on the way.
constexpr float kTeleportDistance = 5.0f;
// Bullet takes a mass of zero to mean immovable, so a dynamic body's mass is raised to at least
// this.
constexpr float kMinMass = 1.0e-4f;
constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// A world-space pose with its scale, read in one go so that one placement works from one set of
// values.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Root objects, most of the scene, read their local values; children walk the chain.
Pose ReadPose(const Transform& t) {
    if (t.parent() == nullptr) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    return {t.position(), t.rotation(), t.lossyScale()};
}

// The centre is scaled in the object's own axes and not yet turned: a centre of (0, 1, 0) under
// scale (2, 3, 2) gives (0, 3, 0). Callers apply the rotation themselves.
Vector3 ScaledCenter(const Collider& c, const Vector3& scale) {
    return Vector3::Scale(c.center, scale);
}

// A single collider's Bullet placement: its object's pivot moved to the shape's centre.
// Controllers stay upright whatever their object's turn.
btTransform ShapeTransform(const Collider& c, const Pose& pose, bool upright) {
    // The offset turns with the object even when the shape stays upright: only the shape's own
    // rotation is dropped, not the swing of its centre about the pivot.
    const Vector3 centre = pose.position + pose.rotation * ScaledCenter(c, pose.scale);
    return ToBt(upright ? Quaternion::identity() : pose.rotation, centre);
}

// The mask wraps the layer into 0-31, so it can be used as a table row and a shift count; 33
// becomes 1.
int LayerOf(const Collider& c) {
    return c.gameObject()->layer & 31;
}

}  // namespace

// Decides which pairs of objects Bullet looks at: none inside one body, none between layers
// that ignore each other, triggers only against something that moves, solid pairs only
// when one side is a dynamic body.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

    // Bullet keeps a pair it has accepted while the bounds overlap, so a change in any field read
    // here (layer, dynamic, mover) takes effect on existing pairs only through Refilter.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsObject* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const PhysicsObject* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (a == nullptr || b == nullptr) {
            return false;
        }
        // This also covers triggers, meshes and controllers that ride the body as objects of their
        // own, since they carry the same rigidbody pointer.
        if (a->rigidbody != nullptr && a->rigidbody == b->rigidbody) {
            return false;
        }
        if (!world_.LayersCollide(a->layer, b->layer)) {
            return false;
        }
        // Triggers are settled before the dynamic test because they ask for less: a kinematic body
        // or a controller sets off a trigger, yet makes no solid contact with a wall.
        if (a->trigger || b->trigger) {
            return a->mover || b->mover;
        }
        return a->dynamic || b->dynamic;
    }

private:
    const PhysicsWorld& world_;
};

// A contact as it stood right after the step, kept until delivery. The colliders are held as Refs
// because a handler called for an earlier event may take one away; DeliverEvents tests for null.
struct PhysicsWorld::ContactEvent {
    enum Type { TriggerEnter, TriggerExit, CollisionEnter };
    Type type = TriggerEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    Vector3 point;
    Vector3 normal;  // from b towards a
    // Filled in for collisions only; trigger events leave both velocities alone.
    Vector3 velocityA;
    Vector3 velocityB;
};

// Construction --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<BulletWorld>()),
      filter_(std::make_unique<PairFilter>(*this)),
      contacts_(std::make_unique<ContactTracker>()) {
    // The filter has to be in place before the first object is added, or Bullet would pair objects
    // without asking it.
    bullet_->world.getPairCache()->setOverlapFilterCallback(filter_.get());
    bullet_->world.setGravity(ToBt(gravity_));
    // Row i holds one bit per layer, and all bits set means that everything collides with
    // everything.
    layerCollisions_.fill(~0u);
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
}

// A pass can make the list longer: removing a body with three colliders takes one record out and
// puts three back, as its colliders are placed again on their own. The loop therefore looks at the
// back afresh each time, and it ends because each pass takes one component out of the simulation
// for good.
PhysicsWorld::~PhysicsWorld() {
    // Objects normally leave through their components first; whatever is left goes here.
    while (!objects_.empty()) {
        PhysicsObject& o = *objects_.back();
        if (o.kind == PhysicsObject::Kind::Body) {
            RemoveBody(*o.rigidbody);
        } else {
            RemoveCollider(*o.collider);
        }
    }
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    // Bodies opt out of the world's gravity in AddBody and carry their own, so the new value has
    // to be handed to them one by one. ApplyBodyType reads gravity_, which is why that is set
    // first.
    for (auto& o : objects_) {
        if (o->kind == PhysicsObject::Kind::Body) {
            ApplyBodyType(*o->rigidbody);
        }
    }
}

// Layers ----------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("PHYS", "no layer " + std::to_string(layer) + " to name " + name);
        return;
    }
    layerNames_[layer] = std::move(name);
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
    // Out-of-range layers answer with the nearest end: -1 gives the name of layer 0.
    return layerNames_[static_cast<size_t>(std::clamp(layer, 0, kLayerCount - 1))];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    for (int i = 0; i < kLayerCount; ++i) {
        // Unnamed slots are skipped so that they match no lookup. If two layers share a name, the
        // lower one wins.
        if (!layerNames_[i].empty() && layerNames_[i] == name) {
            return i;
        }
    }
    return -1;
}

LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> layerNames) const {
    LayerMask mask;
    for (std::string_view name : layerNames) {
        mask = mask | LayerMask::Layer(NameToLayer(name));
    }
    return mask;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount) {
        Log::Warning("PHYS", "layer collision between " + std::to_string(layer1) + " and " +
                                 std::to_string(layer2) + " refused: layers are 0-31");
        return;
    }
    // The table is kept symmetric, so either row gives the same answer. For layers 8 and 10, row 8
    // changes bit 10 and row 10 changes bit 8.
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        layerCollisions_[layer1] &= ~bit2;
        layerCollisions_[layer2] &= ~bit1;
    } else {
        layerCollisions_[layer1] |= bit2;
        layerCollisions_[layer2] |= bit1;
    }
    // Pairs already found were found under the old rule.
    for (auto& o : objects_) {
        // This compares the layer the filter last worked with. An object whose scene layer has
        // changed since is refiltered when the next step picks it up.
        if (o->layer == layer1 || o->layer == layer2) {
            Refilter(*o);
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return !LayersCollide(layer1, layer2);
}

// Joining and leaving --------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    // The world pointer marks the collider as taking part; Adopt passes over colliders without it.
    collider.world_ = this;
    collider.transform()->Watch(collider);
    Place(collider);
}

// Undoes AddCollider in reverse order. The world pointer goes last, after the collider's shape and
// Bullet object are gone.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    Unplace(collider);
    collider.transform()->Unwatch(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::Queue(Collider& collider) {
    if (collider.object_ != nullptr) {
        Queue(*collider.object_);  // its own object, or the body whose shape it is part of
    }
}

void PhysicsWorld::Queue(Rigidbody& body) {
    if (body.object_ != nullptr) {
        Queue(*body.object_);
    }
}

void PhysicsWorld::Queue(PhysicsObject& object) {
    // The flag keeps an object in the queue once, however many changes are reported before the
    // next step.
    if (!object.queued) {
        object.queued = true;
        queue_.push_back(&object);
    }
}

// Has to run before a record is recycled, because these lists hold raw pointers to it.
void PhysicsWorld::Unqueue(PhysicsObject& object) {
    if (object.queued) {
        object.queued = false;
        std::erase(queue_, &object);
    }
    // These two are searched whatever the flag says: SyncFromScene clears the flag when it reaches
    // an object, while the pointer is still in the list being walked.
    std::erase(looking_, &object);
    std::erase(kinematicMoves_, &object);
}

// Keeps the list of dynamic bodies, which ApplyForces and WriteBack walk. Each listed record knows
// its slot, and a slot of all ones means not listed.
void PhysicsWorld::SetDynamic(PhysicsObject& o, bool dynamic) {
    o.dynamic = dynamic;
    const bool listed = o.dynamicSlot != ~size_t{0};
    if (dynamic && !listed) {
        o.dynamicSlot = dynamics_.size();
        dynamics_.push_back(&o);
    } else if (!dynamic && listed) {
        // The last entry fills the gap: removing A from [A, B, C] leaves [C, B]. When the object
        // is itself the last entry, the two writes below only restore its own slot, so the slot
        // must be marked unlisted after them.
        PhysicsObject* last = dynamics_.back();
        dynamics_[o.dynamicSlot] = last;
        last->dynamicSlot = o.dynamicSlot;
        dynamics_.pop_back();
        o.dynamicSlot = ~size_t{0};
    }
}

// Finds the nearest body at or above the collider. A body that is not in this world is passed over
// and the search goes on upwards, which lets RemoveBody place its colliders again by clearing its
// world pointer first.
Rigidbody* PhysicsWorld::BodyFor(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t != nullptr; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        if (body != nullptr && body->world_ == this) {
            return body;
        }
    }
    return nullptr;
}

// Gives a collider its place in Bullet in one of two ways: as a child of a body's shape, or as a
// collision object of its own. Unplace is the counterpart and tells the two apart by body_.
void PhysicsWorld::Place(Collider& c) {
    Rigidbody* body = BodyFor(c);
    c.builtTrigger_ = c.isTrigger;
    // Only solid, non-mesh colliders join the body's shape. A trigger among them would have to
    // respond to contacts like the rest, since that flag belongs to the whole Bullet object.
    if (body != nullptr && !c.isTrigger && !c.isController() && !c.isMesh()) {
        c.body_ = body;
        body->colliders_.push_back(&c);
        RebuildCompound(*body);
        return;
    }
    if (c.isMesh() && body != nullptr && !body->isKinematic) {
        Log::Debug("PHYS", "mesh collider on " + c.gameObject()->path() +
                               " follows its object; it is not part of the dynamic body");
    }

    PhysicsObject& o = NewObject();
    o.kind = c.isController()
                 ? PhysicsObject::Kind::Controller
                 : (c.isTrigger ? PhysicsObject::Kind::Trigger : PhysicsObject::Kind::Solid);
    o.collider = &c;
    // A trigger, mesh or controller below a body remembers that body without being part of it.
    // This makes it a mover and keeps it from pairing with its own body.
    o.rigidbody = body;
    o.transform = c.transform();
    o.parent = o.transform->parent();
    o.layer = LayerOf(c);
    o.trigger = o.kind == PhysicsObject::Kind::Trigger;
    o.mover = body != nullptr || o.kind == PhysicsObject::Kind::Controller;

    const Pose pose = ReadPose(*o.transform);
    o.position = pose.position;
    o.rotation = pose.rotation;
    o.scale = pose.scale;
    // The built values record what the shape was made from; SyncSingle compares them with the
    // current fields to see whether anything changed.
    c.shape_ = c.BuildShape(pose.scale);
    c.builtScale_ = pose.scale;
    c.builtCenter_ = c.center;
    c.object_ = &o;
    c.body_ = nullptr;
    c.childIndex_ = -1;

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&o);
    object->setFriction(kFriction);
    // With this flag Bullet still finds the contact points, which GatherContacts needs, but pushes
    // nothing apart.
    int flags = o.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (o.mover) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet must not put a mover to sleep on its own; Rest does that once the object has
        // stood still.
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // A static object never wakes by itself; it is moved (and its box refreshed) by hand.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    object->setWorldTransform(ShapeTransform(c, pose, o.kind == PhysicsObject::Kind::Controller));
    o.object = std::move(object);
    AddToBullet(o);
    // Only an object that does not move needs this: a mover starts active, so Bullet looks at its
    // pairs anyway.
    if (!o.mover) {
        WakeRestingTouching(*o.object);
    }
    // The first look stores the transform's change number, and for a mover it starts the count
    // towards resting.
    Queue(o);
}

void PhysicsWorld::Unplace(Collider& c) {
    // For a collider inside a body, object_ is the body's record, so it is only let go of here and
    // never deleted.
    if (Rigidbody* body = c.body_) {
        std::erase(body->colliders_, &c);
        c.body_ = nullptr;
        c.object_ = nullptr;
        c.childIndex_ = -1;
        contacts_->Forget(&c);
        RebuildCompound(*body);
    } else if (c.object_ != nullptr) {
        PhysicsObject* o = c.object_;
        c.object_ = nullptr;
        // This needs the object's shape, transform and place in Bullet, so it comes before the
        // deletion. What slept against a removed wall can then start to fall.
        if (!o->mover && o->object->getBroadphaseHandle() != nullptr) {
            WakeRestingTouching(*o->object);
        }
        DeleteObject(*o);
    }
    // The shape goes last because the compound, or the collision object, pointed at it until the
    // work above was done.
    c.shape_.reset();
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    // BodyFor accepts only bodies of this world, so the pointer has to be set before Adopt looks
    // for colliders that belong here.
    rb.world_ = this;
    rb.transform()->Watch(rb);
    PhysicsObject& o = NewObject();
    o.kind = PhysicsObject::Kind::Body;
    o.rigidbody = &rb;
    o.transform = rb.transform();
    o.parent = o.transform->parent();
    o.layer = rb.gameObject()->layer & 31;
    o.mover = true;
    const Pose pose = ReadPose(*o.transform);
    o.position = pose.position;
    o.rotation = pose.rotation;
    o.scale = pose.scale;
    o.compound = std::make_unique<btCompoundShape>(true);

    // Mass and inertia here are placeholders until ApplyBodyType sets them. There is no motion
    // state; WriteBack reads the body's transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass.get(), kMinMass), nullptr,
                                                  o.compound.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&o);
    // Without this flag, adding the body to the world would overwrite its own gravity, and bodies
    // with useGravity off would fall.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.object = std::move(body);
    rb.object_ = &o;

    // Colliders are collected first so that the shape is built once for all of them, and the body
    // type comes after because it scales the inertia found by that build.
    Adopt(rb, *o.transform);
    RebuildCompound(rb);
    ApplyBodyType(rb);
    // Set after ApplyBodyType, which zeroes the velocity when the type changes. For a body that
    // was removed earlier these are the velocities RemoveBody saved, so it carries on as it was.
    if (!rb.isKinematic) {
        o.body()->setLinearVelocity(ToBt(rb.velocity_));
        o.body()->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    // Joins Bullet last, when shape, flags and the dynamic mark are final, so the filter judges
    // its first pairs correctly.
    AddToBullet(o);
    Queue(o);  // a kinematic body rests after its first still steps
}

void PhysicsWorld::Adopt(Rigidbody& rb, Transform& root) {
    // Colliders already in the simulation below this body now belong to it.
    std::vector<Collider*>& found = adoptFound_;
    std::vector<Transform*>& stack = adoptStack_;
    found.clear();
    stack.assign(1, &root);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->GetComponents(found);
        for (Transform* child : t->children()) {
            stack.push_back(child);
        }
    }
    for (Collider* c : found) {
        // Left alone are colliders not in this world, those already part of this body, and those
        // with a nearer body between them and this one.
        if (c->world_ != this || c->body_ == &rb || BodyFor(*c) != &rb) {
            continue;
        }
        // If the collider was part of a body higher up, this also rebuilds that body's shape
        // without it.
        Unplace(*c);
        if (!c->isTrigger && !c->isController() && !c->isMesh()) {
            c->builtTrigger_ = false;
            c->body_ = &rb;
            rb.colliders_.push_back(c);  // the caller rebuilds the compound once
        } else {
            Place(*c);
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    rb.transform()->Unwatch(rb);
    PhysicsObject* o = rb.object_;
    if (o == nullptr) {
        rb.world_ = nullptr;
        return;
    }
    // Saved for AddBody, which gives them back when the body returns. A kinematic body's velocity
    // only reflects its moves and is not kept.
    if (!rb.isKinematic) {
        rb.velocity_ = FromBt(o->body()->getLinearVelocity());
        rb.angularVelocity_ = FromBt(o->body()->getAngularVelocity());
    }
    rb.pending_ = {};
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;

    // Copies that keep their room: a pooled body going and coming again allocates nothing.
    std::vector<Collider*>& children = removedChildren_;
    children.assign(rb.colliders_.begin(), rb.colliders_.end());
    rb.colliders_.clear();
    std::vector<Collider*>& riders = removedRiders_;
    riders.clear();
    // The body keeps no list of the objects riding it, so they are searched for. They are gathered
    // before anything is placed, because placing changes objects_.
    for (auto& other : objects_) {
        if (other.get() != o && other->rigidbody == &rb) {
            riders.push_back(other->collider);
        }
    }
    // Both pointers are cleared before the colliders are placed again; otherwise BodyFor would
    // find this body and put them straight back.
    rb.object_ = nullptr;
    rb.world_ = nullptr;
    DeleteObject(*o);  // the compound goes first: it points at the children's shapes

    // What stays in play finds its new place: another body above, or on its own.
    for (Collider* c : children) {
        // Done by hand instead of through Unplace, which would try to rebuild the shape of the
        // body that has just gone.
        c->body_ = nullptr;
        c->object_ = nullptr;
        c->childIndex_ = -1;
        c->shape_.reset();
        contacts_->Forget(c);
        Place(*c);
    }
    for (Collider* c : riders) {
        Unplace(*c);
        Place(*c);
    }
}

void PhysicsWorld::ObjectLayerChanged(GameObject& object) {
    // Only queues; SyncFromScene applies the new layer in the next step. A collider inside a body
    // queues the body, whose layer comes from the body's own object.
    for (const auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()); c != nullptr && c->world_ == this) {
            Queue(*c);
        } else if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                   rb != nullptr && rb->world_ == this) {
            Queue(*rb);
        }
    }
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
    // Components leave through OnDisable; this catches any that did not.
    for (const auto& component : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(component.get()); c != nullptr && c->world_ == this) {
            RemoveCollider(*c);
        } else if (auto* rb = dynamic_cast<Rigidbody*>(component.get());
                   rb != nullptr && rb->world_ == this) {
            RemoveBody(*rb);
        }
    }
}

// Bullet objects -----------------------------------------------------------------------------

PhysicsObject& PhysicsWorld::NewObject() {
    // Takes a spare record if there is one and wipes it, so nothing of its former owner shows
    // through.
    if (spareObjects_.empty()) {
        objects_.push_back(std::make_unique<PhysicsObject>());
    } else {
        objects_.push_back(std::move(spareObjects_.back()));
        spareObjects_.pop_back();
        *objects_.back() = PhysicsObject{};
    }
    PhysicsObject& o = *objects_.back();
    // The index must match the record's place in objects_, since DeleteObject finds it that way.
    o.index = objects_.size() - 1;
    // A reused record still gets a new serial, so contact keys do not mistake it for the object
    // that held it before.
    o.serial = nextSerial_++;
    return o;
}

void PhysicsWorld::AddToBullet(PhysicsObject& o) {
    // The pair filter decides every pair, so the group and mask let everything through.
    const int group = btBroadphaseProxy::DefaultFilter;
    const int mask = btBroadphaseProxy::AllFilter;
    // A body has to go in as a rigid body, or Bullet would collide with it but not move it.
    if (o.kind == PhysicsObject::Kind::Body) {
        bullet_->world.addRigidBody(o.body(), group, mask);
    } else {
        bullet_->world.addCollisionObject(o.object.get(), group, mask);
    }
}

void PhysicsWorld::RemoveFromBullet(PhysicsObject& o) {
    // No broadphase handle means the object is not in Bullet, so there is nothing to take out.
    if (o.object->getBroadphaseHandle() == nullptr) {
        return;
    }
    if (o.kind == PhysicsObject::Kind::Body) {
        bullet_->world.removeRigidBody(o.body());
    } else {
        bullet_->world.removeCollisionObject(o.object.get());
    }
}

// Takes the record off the work lists and out of Bullet and the contact tracker while it is still
// whole, then recycles it. Callers must not use the reference afterwards.
void PhysicsWorld::DeleteObject(PhysicsObject& o) {
    Unqueue(o);
    SetDynamic(o, false);
    RemoveFromBullet(o);
    contacts_->Forget(&o);
    const size_t index = o.index;
    std::unique_ptr<PhysicsObject> gone = std::move(objects_[index]);
    // The last record fills the gap, so with [A, B, C] deleting A leaves [C, B] and C's index
    // becomes 0. The test matters when the deleted one is last: its slot is already empty and has
    // no index to write.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->index = index;
    }
    objects_.pop_back();
    // The compound goes first (it points at the colliders' shapes); the record is kept for
    // the next object, so pooled objects coming and going allocate nothing.
    gone->compound.reset();
    gone->object.reset();
    spareObjects_.push_back(std::move(gone));
}

// Taking the object out drops its pairs, and putting it back makes Bullet ask the filter again.
// Needed after a change of layer, layer rule or body type.
void PhysicsWorld::Refilter(PhysicsObject& o) {
    RemoveFromBullet(o);
    AddToBullet(o);
}

// Cached pairs hold collision data made for the old shape. Dropping them makes Bullet start
// afresh, so this has to run while the old shape is still alive. The bounds are then refreshed for
// the new one.
void PhysicsWorld::CleanPairs(PhysicsObject& o) {
    if (btBroadphaseProxy* proxy = o.object->getBroadphaseHandle()) {
        bullet_->world.getPairCache()->cleanProxyFromPairs(proxy, &bullet_->dispatcher);
        bullet_->world.updateSingleAabb(o.object.get());
    }
}

void PhysicsWorld::WakeRestingTouching(const btCollisionObject& object) {
    // Bullet does not look at a pair of which neither side is awake: a wall or a trigger put
    // down, moved or taken away where a body sleeps or a mover rests would go unnoticed until
    // something else woke it.
    struct Waker : btBroadphaseAabbCallback {
        explicit Waker(std::vector<PhysicsObject*>& found) : resting(found) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            PhysicsObject* o = OwnerOf(other);
            if (o != nullptr && o->dynamic && !other->isActive()) {
                other->activate(true);
            } else if (o != nullptr && o->resting) {
                resting.push_back(o);
            }
            return true;
        }
        std::vector<PhysicsObject*>& resting;
    };
    // The test uses the shape and transform the object has now, so moving something takes two
    // calls: one before the move and one after.
    woken_.clear();
    Waker waker(woken_);
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // Widened by the touch distance, so that things resting against the object without overlapping
    // it are found too.
    const btVector3 margin(kTouchDistance, kTouchDistance, kTouchDistance);
    bullet_->broadphase.aabbTest(min - margin, max + margin, waker);
    for (PhysicsObject* o : woken_) {
        Wake(*o);
        Queue(*o);  // it rests again once it has been still long enough
    }
}

// Bodies ----------------------------------------------------------------------------------------

void PhysicsWorld::RebuildCompound(Rigidbody& rb) {
    // Builds the body's shape from its current colliders. Needs a record whose position and
    // rotation are already up to date, as child placements are worked out against them.
    PhysicsObject& o = *rb.object_;
    btCompoundShape& compound = *o.compound;
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    // Old shapes live until Bullet has let go of the pairs that used them.
    std::vector<std::unique_ptr<btCollisionShape>>& retired = retiredShapes_;
    retired.clear();
    // Turns world placements into the body's frame: with an unturned body at (10, 0, 0), a child
    // centre at (12, 1, 0) is stored as (2, 1, 0).
    const Quaternion inverse = Quaternion::Inverse(o.rotation);
    std::vector<btScalar>& masses = compoundMasses_;
    masses.clear();
    float volume = 0.0f;
    for (size_t i = 0; i < rb.colliders_.size(); ++i) {
        Collider& c = *rb.colliders_[i];
        const Pose pose = ReadPose(*c.transform());
        retired.push_back(std::move(c.shape_));
        c.shape_ = c.BuildShape(pose.scale);
        c.builtScale_ = pose.scale;
        c.builtCenter_ = c.center;
        c.builtTrigger_ = false;
        c.object_ = &o;
        // Child i of the compound is collider i of the list; ColliderOf relies on this to name the
        // collider that was touched.
        c.childIndex_ = static_cast<int>(i);
        // On the body's own object the offset is simply the scaled centre, which avoids rounding
        // from a trip through world space.
        if (c.gameObject() == rb.gameObject()) {
            c.localPosition_ = ScaledCenter(c, pose.scale);
            c.localRotation_ = Quaternion::identity();
        } else {
            const Vector3 centre = pose.position + pose.rotation * ScaledCenter(c, pose.scale);
            c.localPosition_ = inverse * (centre - o.position);
            c.localRotation_ = (inverse * pose.rotation).normalized();
        }
        masses.push_back(c.builtVolume());
        volume += c.builtVolume();
    }

    btRigidBody& body = *o.body();
    o.principal.setIdentity();
    if (rb.colliders_.size() == 1 && rb.colliders_[0]->gameObject() == rb.gameObject()) {
        // Most bodies are one shape on their own object: Bullet gets that shape itself, its
        // centre being the centre of mass.
        Collider& c = *rb.colliders_[0];
        o.principal.setOrigin(ToBt(c.localPosition_));
        // Worked out for a mass of 1; ApplyBodyType multiplies it by the real mass, so changing
        // the mass needs no new shape.
        c.shape_->calculateLocalInertia(1.0f, o.inertiaPerMass);
        body.setCollisionShape(c.shape_.get());
    } else {
        // The mass spreads over the colliders by volume; Bullet finds the centre of mass and
        // the inertia axes, and the body's frame sits there.
        for (size_t i = 0; i < rb.colliders_.size(); ++i) {
            const Collider& c = *rb.colliders_[i];
            compound.addChildShape(ToBt(c.localRotation_, c.localPosition_), c.shape_.get());
        }
        if (!masses.empty()) {
            CentreOnMass(o, masses, volume);
        } else {
            // With no collider there is nothing to derive an inertia from. A non-zero value lets
            // torque still turn the body.
            o.inertiaPerMass.setValue(0.4f, 0.4f, 0.4f);
        }
        body.setCollisionShape(&compound);
    }
    PlaceReshaped(rb);
    retired.clear();
}

// Shifts the children so that the compound's origin is the centre of mass, where Bullet takes a
// body's origin to be. Expects child transforms given relative to the pivot, not already centred
// ones.
void PhysicsWorld::CentreOnMass(PhysicsObject& o, std::vector<float>& masses, float volume) {
    btCompoundShape& compound = *o.compound;
    for (btScalar& m : masses) {
        // Shares add up to 1: volumes 1 and 3 become 0.25 and 0.75, which makes the inertia per
        // unit of mass. If no collider has volume they count equally, so two get 0.5 each.
        m = volume > 0.0f ? m / volume : 1.0f / static_cast<float>(masses.size());
    }
    compound.calculatePrincipalAxisTransform(masses.data(), o.principal, o.inertiaPerMass);
    // With shares 0.25 at x = 0 and 0.75 at x = 4 the centre lies at x = 3, and the children move
    // to -3 and 1 along that line.
    const btTransform inv = o.principal.inverse();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // False puts off the bounds update, which is done once after the loop.
        compound.updateChildTransform(i, inv * compound.getChildTransform(i), false);
    }
    compound.recalculateLocalAabb();
}

void PhysicsWorld::PlaceReshaped(Rigidbody& rb) {
    PhysicsObject& o = *rb.object_;
    for (int k = 0; k < 3; ++k) {
        // Bullet reads a zero inertia as an axis that cannot turn at all, so each axis keeps a
        // small minimum.
        o.inertiaPerMass[k] = std::max(o.inertiaPerMass[k], btScalar(1e-4));
    }
    o.principalInverse = o.principal.inverse();
    // From the pivot to the centre of mass; WriteBack undoes this with principalInverse.
    const btTransform placed = ToBt(o.rotation, o.position) * o.principal;
    btRigidBody& body = *o.body();
    body.setWorldTransform(placed);
    // Bullet takes a kinematic body's velocity from the difference between these two transforms.
    // Setting both keeps a shifted centre of mass from looking like a move.
    body.setInterpolationWorldTransform(placed);
    rb.builtMass_ = -1.0f;  // mass properties follow the new inertia
    ApplyBodyType(rb);
    CleanPairs(o);
}

// The cheap path for children that only moved on the body. It checks everything before changing
// anything, so on false the compound is untouched and SyncBody does a full rebuild.
bool PhysicsWorld::RepositionCompound(Rigidbody& rb) {
    PhysicsObject& o = *rb.object_;
    btCompoundShape& compound = *o.compound;
    const size_t count = rb.colliders_.size();
    // A body with one collider on its own object uses that shape directly and has no compound to
    // adjust.
    if (o.body()->getCollisionShape() != &compound ||
        compound.getNumChildShapes() != static_cast<int>(count)) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const Collider& c = *rb.colliders_[i];
        if (compound.getChildShape(static_cast<int>(i)) != c.shape_.get() ||
            c.childIndex_ != static_cast<int>(i)) {
            return false;
        }
    }
    // The same steps as a rebuild with the shapes kept: the children's placements on the
    // body, the centre of mass and inertia axes, the body's frame there.
    const Quaternion inverse = Quaternion::Inverse(o.rotation);
    std::vector<btScalar>& masses = compoundMasses_;
    masses.clear();
    float volume = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        Collider& c = *rb.colliders_[i];
        // A collider on the body's own object keeps its stored offset: that depends only on scale
        // and centre, and a change in either leads to a full rebuild instead.
        if (c.gameObject() != rb.gameObject()) {
            const Pose pose = ReadPose(*c.transform());
            const Vector3 centre = pose.position + pose.rotation * ScaledCenter(c, pose.scale);
            c.localPosition_ = inverse * (centre - o.position);
            c.localRotation_ = (inverse * pose.rotation).normalized();
        }
        // Children are first put back relative to the pivot, since CentreOnMass would otherwise
        // shift positions that were already centred.
        compound.updateChildTransform(static_cast<int>(i), ToBt(c.localRotation_, c.localPosition_),
                                      false);
        masses.push_back(c.builtVolume());
        volume += c.builtVolume();
    }
    CentreOnMass(o, masses, volume);
    PlaceReshaped(rb);
    return true;
}

// Brings mass, gravity, constraints and the kinematic or dynamic state in line with the
// component's fields, then records them as built so that SyncBody can spot the next change.
void PhysicsWorld::ApplyBodyType(Rigidbody& rb) {
    PhysicsObject& o = *rb.object_;
    btRigidBody& body = *o.body();
    const bool wasKinematic = rb.builtKinematic_;
    const bool typeChanged = rb.isKinematic != wasKinematic;
    o.resting = false;
    o.stillSteps = 0;
    if (rb.isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced because Bullet ignores an ordinary state change on an object whose deactivation
        // is disabled; the switch back to ACTIVE_TAG below is forced for the same reason.
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.mass.get(), kMinMass);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The inertia is stored per unit of mass: 0.4 on an axis with a mass of 2 gives 0.8.
        body.setMassProps(mass, o.inertiaPerMass * mass);
        if (typeChanged) {
            // A released body starts from rest and awake.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.0f);
        }
    }
    body.updateInertiaTensor();
    // Comes after the mass is set, because Bullet turns this acceleration into a force using the
    // current mass.
    body.setGravity(rb.useGravity && !rb.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    ApplyConstraints(rb);
    SetDynamic(o, !rb.isKinematic);
    if (rb.isKinematic) {
        rb.preStepVelocity_ = Vector3::zero();  // forces do nothing to it
    }
    rb.builtKinematic_ = rb.isKinematic;
    rb.builtMass_ = rb.mass;
    rb.builtGravity_ = rb.useGravity;
    rb.builtConstraints_ = rb.constraints;
    // SetDynamic has already run, so the filter sees the new state when it is asked again. A body
    // not yet in Bullet is skipped here; AddBody adds it afterwards.
    if (typeChanged && body.getBroadphaseHandle() != nullptr) {
        Refilter(o);  // dynamic and kinematic bodies pair with different things
    }
}

void PhysicsWorld::ApplyConstraints(Rigidbody& rb) {
    btRigidBody& body = *rb.object_->body();
    const RigidbodyConstraints c = rb.constraints;
    using RC = RigidbodyConstraints;
    // A factor of 0 cancels forces and impulses on that world axis. It does not stop a velocity
    // set directly, so ApplyForces clears those components as well.
    body.setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0.0f : 1.0f,
                                   HasFlag(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                                   HasFlag(c, RC::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasFlag(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasFlag(c, RC::FreezeRotationZ) ? 0.0f : 1.0f));
}

// The step ------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(Runtime& /*runtime*/, float step) {
    if (step <= 0.0f) {
        return;
    }
    stepping_ = true;
    SyncFromScene(step);
    ApplyForces(step);
    // Zero substeps makes Bullet advance by exactly this step, without its own time accumulator
    // splitting or holding back time.
    bullet_->world.stepSimulation(step, 0, step);
    WriteBack();
    GatherContacts();
    stepping_ = false;
    // Runs after the flag is cleared and the poses are written, so handlers see the scene as it is
    // after the step.
    DeliverEvents();
}

void PhysicsWorld::SyncFromScene(float step) {
    // Colliders that must be placed again (re-parented, trigger flag flipped) are moved
    // after the walk, since placing changes the list being walked.
    std::vector<Collider*>& replace = scratchColliders_;
    replace.clear();
    kinematicMoves_.clear();
    looking_.swap(queue_);  // what asks to be looked at from here on waits for the next step
    for (size_t i = 0; i < looking_.size(); ++i) {
        PhysicsObject& o = *looking_[i];
        // Cleared before the object is handled, so that a Queue call further down puts it in the
        // list for the next step.
        o.queued = false;
        const int layer = o.transform->gameObject()->layer & 31;
        if (layer != o.layer) {
            o.layer = layer;
            Refilter(o);
        }
        if (o.kind == PhysicsObject::Kind::Body) {
            o.parent = o.transform->parent();
            // A collider that has become a trigger can no longer be part of the body's shape and
            // needs an object of its own.
            for (Collider* c : o.rigidbody->colliders_) {
                if (c->isTrigger) {
                    replace.push_back(c);
                }
            }
            Rigidbody& rb = *o.rigidbody;
            SyncBody(o, step);
            // Asked after SyncBody, which may just have switched the type. Dynamic bodies are not
            // queued again, as the later phases walk them through their own list.
            if (!o.dynamic) {
                if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
                    kinematicMoves_.push_back(&o);  // its transform follows after the step
                }
                rb.pending_ = {};  // forces do nothing to a kinematic body
                if (!o.resting) {
                    Queue(o);  // looked at until it has stood still long enough to rest
                }
            }
            continue;
        }
        // Controllers are left out because Place makes them controllers whatever isTrigger says.
        const bool triggerFlipped =
            !o.collider->isController() && o.collider->isTrigger != o.collider->builtTrigger_;
        // A new parent can mean a different body above, or none, so the collider is placed from
        // scratch.
        if (o.transform->parent() != o.parent || triggerFlipped) {
            replace.push_back(o.collider);
            continue;
        }
        const bool moved = SyncSingle(o);
        if (o.mover) {
            // A collider riding a body, or a controller, rests like a kinematic body.
            if (moved) {
                Wake(o);
            } else {
                Rest(o);
            }
            if (!o.resting) {
                Queue(o);
            }
        }
    }
    looking_.clear();
    for (Collider* c : replace) {
        if (c->world_ == this) {
            Unplace(*c);
            Place(*c);
        }
    }
}

// Brings a collider with its own Bullet object up to date with the scene and reports whether it
// moved or was reshaped, which the caller uses to wake or rest a mover.
bool PhysicsWorld::SyncSingle(PhysicsObject& o) {
    Collider& c = *o.collider;
    // Nothing moved and nothing was reshaped: the common case of a city's static walls.
    const uint64_t change = o.transform->lastChange();
    if (change == o.seenChange && c.center == c.builtCenter_ && !c.ShapeChanged()) {
        return false;
    }
    o.seenChange = change;
    const Pose pose = ReadPose(*o.transform);
    bool moved =
        pose.position != o.position || pose.rotation != o.rotation || c.center != c.builtCenter_;
    if (c.ShapeChanged() || pose.scale != c.builtScale_) {
        // The old shape is held until the end of this block, because the pairs that CleanPairs
        // drops were made with it.
        std::unique_ptr<btCollisionShape> old = std::move(c.shape_);
        c.shape_ = c.BuildShape(pose.scale);
        c.builtScale_ = pose.scale;
        o.object->setCollisionShape(c.shape_.get());
        CleanPairs(o);
        moved = true;
    }
    if (moved) {
        const bool still = !o.mover;
        if (still) {
            // Must come before the new transform is set; the call after the move looks around the
            // new place.
            WakeRestingTouching(*o.object);  // where it was
        }
        o.position = pose.position;
        o.rotation = pose.rotation;
        o.scale = pose.scale;
        c.builtCenter_ = c.center;
        o.object->setWorldTransform(
            ShapeTransform(c, pose, o.kind == PhysicsObject::Kind::Controller));
        bullet_->world.updateSingleAabb(o.object.get());
        if (still) {
            WakeRestingTouching(*o.object);  // and where it went
        }
    }
    return moved;
}

// Puts the object where its transform is at once instead of at the next step.
void PhysicsWorld::PlaceSingle(PhysicsObject& o) {
    const Pose pose = ReadPose(*o.transform);
    o.position = pose.position;
    o.rotation = pose.rotation;
    o.object->setWorldTransform(
        ShapeTransform(*o.collider, pose, o.kind == PhysicsObject::Kind::Controller));
    bullet_->world.updateSingleAabb(o.object.get());
    Wake(o);  // a controller moved by Move
    Queue(o);
}

// A kinematic body left where it is for two steps (the second gives Bullet its zero velocity)
// rests: Bullet neither updates its bounds nor works out its motion, while things still
// collide with it. Moving it wakes it first, so it pushes as it always did.
void PhysicsWorld::Rest(PhysicsObject& o) {
    // The first still step counts 1 and the second reaches 2 and rests. Once resting, the count is
    // no longer raised.
    if (!o.resting && ++o.stillSteps >= 2) {
        o.object->forceActivationState(ISLAND_SLEEPING);
        o.resting = true;
    }
}

void PhysicsWorld::Wake(PhysicsObject& o) {
    // Cleared even when the object is not resting, so the still steps have to follow one another
    // without a move between them.
    o.stillSteps = 0;
    if (o.resting) {
        o.object->forceActivationState(DISABLE_DEACTIVATION);
        o.resting = false;
    }
}

// Brings a body in line with its component and transforms: shape first, then type and mass, then
// placement. Each stage relies on the values the one before has left in the record.
void PhysicsWorld::SyncBody(PhysicsObject& o, float /*step*/) {
    Rigidbody& rb = *o.rigidbody;
    btRigidBody& body = *o.body();
    // Skip the placement maths when neither the body, its colliders' objects nor its fields
    // changed since the last step.
    uint64_t change = o.transform->lastChange();
    bool reshaped = false;
    for (const Collider* c : rb.colliders_) {
        reshaped = reshaped || c->ShapeChanged() || c->center != c->builtCenter_;
        if (c->gameObject() != rb.gameObject()) {
            // A child that moved on its own leaves the body's transform unchanged, so the newest
            // change among them all is the one compared.
            change = std::max(change, c->transform()->lastChange());
        }
    }
    const bool retyped = rb.isKinematic != rb.builtKinematic_ || rb.mass != rb.builtMass_ ||
                         rb.useGravity != rb.builtGravity_ ||
                         rb.constraints != rb.builtConstraints_;
    if (change == o.seenChange && !reshaped && !retyped && !rb.hasMovePosition_ &&
        !rb.hasMoveRotation_) {
        // A body on which nothing changed has stood still, and that counts towards resting.
        if (rb.isKinematic) {
            Rest(o);
        }
        return;
    }
    o.seenChange = change;
    const Pose pose = ReadPose(*o.transform);

    // Shape: a collider's fields, its scale, or where a child collider sits on the body.
    // A child collider that only moved on the body keeps its shape.
    bool rebuild = pose.scale != o.scale;
    bool moved = false;
    for (Collider* c : rb.colliders_) {
        if (rebuild) {
            break;
        }
        if (c->ShapeChanged() || c->center != c->builtCenter_) {
            rebuild = true;
        } else if (c->gameObject() != rb.gameObject()) {
            const Pose cp = ReadPose(*c->transform());
            // Compared in the body's frame, so a child carried along by its body does not count as
            // moved. The small tolerances absorb rounding; 1e-10 squared means a distance of
            // 0.00001.
            const Quaternion inverse = Quaternion::Inverse(pose.rotation);
            const Vector3 centre = cp.position + cp.rotation * ScaledCenter(*c, cp.scale);
            rebuild = rebuild || cp.scale != c->builtScale_;
            moved =
                moved ||
                (inverse * (centre - pose.position) - c->localPosition_).sqrMagnitude() > 1e-10f ||
                Quaternion::Angle(inverse * cp.rotation, c->localRotation_) > 1e-3f;
        }
    }
    if (rebuild || moved) {
        // The rebuild reads the pose from the record, so it is stored first. The comparisons
        // further down then find no difference, and the body counts as placed already.
        o.position = pose.position;
        o.rotation = pose.rotation;
        o.scale = pose.scale;
        if (rebuild || !RepositionCompound(rb)) {
            RebuildCompound(rb);
        }
    }
    // Tested again because a rebuild has already applied the type and refreshed the built values.
    if (rb.isKinematic != rb.builtKinematic_ || rb.mass != rb.builtMass_ ||
        rb.useGravity != rb.builtGravity_ || rb.constraints != rb.builtConstraints_) {
        ApplyBodyType(rb);
    }

    if (rb.isKinematic) {
        // A requested move wins over the transform. Position and rotation are chosen separately,
        // so asking for one leaves the other to the transform.
        const Vector3 target = rb.hasMovePosition_ ? rb.movePosition_ : pose.position;
        const Quaternion turn = rb.hasMoveRotation_ ? rb.moveRotation_.normalized() : pose.rotation;
        if (target != o.position || turn != o.rotation) {
            Wake(o);
            const btTransform placed = ToBt(turn, target) * o.principal;
            // Bullet gives a kinematic body the velocity of its move, which pushes others.
            if ((target - o.position).sqrMagnitude() > kTeleportDistance * kTeleportDistance) {
                // With both transforms equal Bullet works out a velocity of zero. Without this
                // line, a move of 0.1 in a step of 0.02 gives 5 units per second.
                body.setInterpolationWorldTransform(placed);
            }
            body.setWorldTransform(placed);
            o.position = target;
            o.rotation = turn;
        } else {
            Rest(o);
        }
        return;
    }
    // A dynamic body placed by hand (its transform set, or a move asked for) goes there and
    // keeps its velocity.
    const bool placedByHand = pose.position != o.position || pose.rotation != o.rotation;
    // WriteBack stores the pose exactly as the transform returns it, so a difference here means
    // that something else set the transform.
    if (placedByHand || rb.hasMovePosition_ || rb.hasMoveRotation_) {
        const Vector3 target = rb.hasMovePosition_ ? rb.movePosition_ : pose.position;
        const Quaternion turn = rb.hasMoveRotation_ ? rb.moveRotation_.normalized() : pose.rotation;
        const btTransform placed = ToBt(turn, target) * o.principal;
        body.setWorldTransform(placed);
        body.setInterpolationWorldTransform(placed);
        body.activate(true);
        o.position = target;
        o.rotation = turn;
    }
}

void PhysicsWorld::ApplyForces(float step) {
    using RC = RigidbodyConstraints;
    for (PhysicsObject* dynamic : dynamics_) {
        PhysicsObject& o = *dynamic;
        Rigidbody& rb = *o.rigidbody;
        btRigidBody& body = *o.body();
        Rigidbody::Pending pending = rb.pending_;
        // Emptied before the sleep test, so a request counts for one step only.
        rb.pending_ = {};
        if (pending.any) {
            body.activate(true);
        }
        // Noted before the simulation; WriteBack uses it to recognise a body that fell asleep
        // during this step.
        o.awake = body.isActive();
        if (!o.awake) {
            rb.preStepVelocity_ = Vector3::zero();
            continue;
        }
        // Impulses go in before the velocity is read, so drag and the frozen axes below act on
        // them too.
        body.applyCentralImpulse(ToBt(pending.impulse));
        body.applyTorqueImpulse(ToBt(pending.angularImpulse));
        // A drag of 2 with a step of 0.02 keeps 0.96 of the speed. The floor at 0 stops a large
        // drag from reversing the motion.
        btVector3 v = body.getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag * step);
        // These requests are applied without regard to inertia. An acceleration of 10 over a step
        // of 0.02 adds 0.2, and the angular factor removes frozen axes.
        btVector3 w = body.getAngularVelocity() + (ToBt(pending.angularVelocityChange) +
                                                   ToBt(pending.angularAcceleration) * step) *
                                                      body.getAngularFactor();
        w *= std::max(0.0f, 1.0f - rb.angularDrag * step);
        // Frozen axes hold still whatever velocity was set on them.
        const RC c = rb.constraints;
        if (HasFlag(c, RC::FreezePositionX))
            v.setX(0);
        if (HasFlag(c, RC::FreezePositionY))
            v.setY(0);
        if (HasFlag(c, RC::FreezePositionZ))
            v.setZ(0);
        if (HasFlag(c, RC::FreezeRotationX))
            w.setX(0);
        if (HasFlag(c, RC::FreezeRotationY))
            w.setY(0);
        if (HasFlag(c, RC::FreezeRotationZ))
            w.setZ(0);
        const float spin = w.length();
        // Scales the whole vector, so the axis of the spin is kept: a spin of 14 with a limit of 7
        // is halved. A negative limit means no limit.
        if (rb.maxAngularVelocity >= 0.0f && spin > rb.maxAngularVelocity) {
            w *= rb.maxAngularVelocity / spin;
        }
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
        // Forces are left for Bullet to integrate during the step, so they are not yet part of the
        // velocity set above.
        body.applyCentralForce(ToBt(pending.force));
        body.applyTorque(ToBt(pending.torque));
        // Kept for contact events, because after the step the solver has already changed the
        // velocity of a body that hit something.
        rb.preStepVelocity_ = FromBt(v);
    }
}

void PhysicsWorld::WriteBack() {
    // A kinematic body moved by MovePosition takes its transform along.
    for (PhysicsObject* moved : kinematicMoves_) {
        PhysicsObject& o = *moved;
        o.rigidbody->hasMovePosition_ = o.rigidbody->hasMoveRotation_ = false;
        if (!o.dynamic) {
            o.transform->SetPositionAndRotation(o.position, o.rotation);
            // Read back because a transform under a parent may return slightly different values
            // from those written. The record must match what SyncBody will read, or the body would
            // seem to have moved.
            const Pose pose = ReadPose(*o.transform);
            o.position = pose.position;
            o.rotation = pose.rotation;
            o.seenChange = o.transform->lastChange();
        }
    }
    kinematicMoves_.clear();
    for (PhysicsObject* dynamic : dynamics_) {
        PhysicsObject& o = *dynamic;
        Rigidbody& rb = *o.rigidbody;
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        // A body that fell asleep in this step still moved during it.
        if (!o.awake && !o.body()->isActive()) {
            // Asleep before and after the step means that the pose is unchanged. A body woken by a
            // hit during the step is active by now and is written.
            continue;
        }
        // From the centre of mass back to the pivot: with the centre 1 above the pivot and the
        // unturned Bullet body at height 5, the object goes to height 4.
        const btTransform pivot = o.body()->getWorldTransform() * o.principalInverse;
        const Vector3 position = FromBt(pivot.getOrigin());
        const Quaternion rotation = FromBt(pivot.getRotation()).normalized();
        Transform& t = *o.transform;
        if (t.parent() == nullptr) {
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
            o.position = t.localPosition();
            o.rotation = t.localRotation();
        } else {
            t.SetPositionAndRotation(position, rotation);
            const Pose pose = ReadPose(t);
            o.position = pose.position;
            o.rotation = pose.rotation;
        }
        o.seenChange = t.lastChange();  // what was just written is what the body has
    }
}

// Contacts --------------------------------------------------------------------------------------

namespace {

Collider* ColliderOf(const PhysicsObject& o, int child) {
    if (o.kind != PhysicsObject::Kind::Body) {
        return o.collider;
    }
    // A body of one collider carries that collider's shape, with no child index.
    const auto& children = o.rigidbody->colliders();
    if (children.empty()) {
        return nullptr;
    }
    // An index outside the list, such as -1 for a shape without children, falls back to the first
    // collider.
    return child >= 0 && child < static_cast<int>(children.size()) ? children[child] : children[0];
}

}  // namespace

void PhysicsWorld::GatherContacts() {
    contacts_->Begin();
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // Bullet keeps a manifold while two bounds overlap, so one without points means near but
        // not touching.
        if (points == 0) {
            continue;
        }
        PhysicsObject* a = OwnerOf(m->getBody0());
        PhysicsObject* b = OwnerOf(m->getBody1());
        if (a == nullptr || b == nullptr) {
            continue;
        }
        ContactPair pair;
        pair.trigger = a->trigger || b->trigger;
        // Triggers need a real overlap; solids count from the contact offset.
        float deepest = pair.trigger ? 0.0f : kTouchDistance;
        int found = -1;
        for (int p = 0; p < points; ++p) {
            const float d = m->getContactPoint(p).getDistance();
            // Negative distances are penetration. A gap of 0.008 counts for solids but not for a
            // trigger; if a later point lies at -0.02, that one is taken instead.
            if (d <= deepest) {
                deepest = d;
                found = p;
            }
        }
        if (found < 0) {
            continue;
        }
        const btManifoldPoint& point = m->getContactPoint(found);
        Collider* ca = ColliderOf(*a, point.m_index0);
        Collider* cb = ColliderOf(*b, point.m_index1);
        if (ca == nullptr || cb == nullptr) {
            continue;
        }
        Vector3 normal = FromBt(point.m_normalWorldOnB);
        // Bullet may report a pair in either order. Sorting by serial gives it the same key each
        // step, and the normal is flipped because it points from b towards a.
        if (a->serial > b->serial) {
            std::swap(a, b);
            std::swap(ca, cb);
            normal = -normal;
        }
        // Serials 3 and 7 give 3 in the upper half and 7 in the lower. The key names the two
        // objects, not their colliders, so contacts through different colliders of one body share
        // it.
        pair.key = (static_cast<uint64_t>(a->serial) << 32) | b->serial;
        pair.a = a;
        pair.b = b;
        pair.colliderA = ca;
        pair.colliderB = cb;
        pair.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        pair.normal = normal;
        contacts_->Add(pair);
    }
    contacts_->Finish();

    events_.clear();
    for (const ContactPair& p : contacts_->began()) {
        ContactEvent e;
        e.type = p.trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter;
        e.a = p.colliderA;
        e.b = p.colliderB;
        e.point = p.point;
        e.normal = p.normal;
        if (!p.trigger) {
            // Taken now rather than at delivery, since a handler may change a body's velocity
            // before later events are sent.
            e.velocityA = VelocityOf(*p.a, p.colliderA);
            e.velocityB = VelocityOf(*p.b, p.colliderB);
        }
        events_.push_back(std::move(e));
    }
    for (const ContactPair& p : contacts_->ended()) {
        // Only triggers report a leave; a solid contact that ends produces no event.
        if (p.trigger) {
            ContactEvent e;
            e.type = ContactEvent::TriggerExit;
            e.a = p.colliderA;
            e.b = p.colliderB;
            events_.push_back(std::move(e));
        }
    }
}

// The velocity a side brought into the contact. A controller reports its own and a collider
// without a body counts as still.
Vector3 PhysicsWorld::VelocityOf(const PhysicsObject& o, const Collider* collider) const {
    if (o.kind == PhysicsObject::Kind::Controller) {
        return static_cast<const CharacterController*>(collider)->velocity();
    }
    const Rigidbody* rb = o.rigidbody;
    if (rb == nullptr || rb->object_ == nullptr) {
        return Vector3::zero();
    }
    // A kinematic body's velocity is the one Bullet worked out from its move; a dynamic body's is
    // the one from before the solver ran.
    return rb->isKinematic ? FromBt(rb->object_->body()->getLinearVelocity())
                           : rb->preStepVelocity_;
}

void PhysicsWorld::DeliverEvents() {
    // Handlers may switch objects off or on. A side that left the simulation meanwhile hears
    // nothing more; a leave needs both sides still there.
    for (size_t i = 0; i < events_.size(); ++i) {
        const ContactEvent& e = events_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (a == nullptr || b == nullptr) {
            continue;
        }
        if (e.type == ContactEvent::TriggerExit && (!a->inSimulation() || !b->inSimulation())) {
            continue;
        }
        Collision toA;
        Collision toB;
        if (e.type == ContactEvent::CollisionEnter) {
            // Each side gets the normal that points towards itself and the other's velocity
            // relative to its own. If a falls at (0, -3, 0) onto a still b, a is told (0, 3, 0)
            // and b is told (0, -3, 0).
            toA = {b,       b->gameObject(), b->attachedRigidbody(),
                   e.point, e.normal,        e.velocityB - e.velocityA};
            toB = {a,       a->gameObject(), a->attachedRigidbody(),
                   e.point, -e.normal,       e.velocityA - e.velocityB};
        }
        DeliverToSide(*a, e.type, *b, toA);
        // The first side's handler may have just removed a, and a leave is then dropped for b too.
        // An enter still goes on to b.
        if (e.type == ContactEvent::TriggerExit && !a->inSimulation()) {
            continue;
        }
        DeliverToSide(*b, e.type, *a, toB);
    }
    events_.clear();
}

void PhysicsWorld::DeliverToSide(Collider& self, int type, Collider& other,
                                 const Collision& collision) {
    if (!self.inSimulation()) {
        return;
    }
    // The body's object hears what its colliders on child objects touch.
    Rigidbody* body = self.attachedRigidbody();
    // The body was looked up before this call because a handler can change what the collider is
    // attached to. For the same reason the collider is checked again before the body's object is
    // told.
    Deliver(self.gameObject(), type, &other, &collision);
    if (body != nullptr && body->gameObject() != self.gameObject() && self.inSimulation()) {
        Deliver(body->gameObject(), type, &other, &collision);
    }
}

void PhysicsWorld::Deliver(GameObject* object, int type, Collider* other,
                           const Collision* collision) {
    // GetComponents adds to the list it is given, as Adopt relies on when it gathers a whole tree,
    // so the list is emptied first.
    receivers_.clear();
    object->GetComponents(receivers_);
    for (Component* c : receivers_) {
        switch (type) {
            case ContactEvent::TriggerEnter:
                c->OnTriggerEnter(other);
                break;
            case ContactEvent::TriggerExit:
                c->OnTriggerExit(other);
                break;
            default:
                c->OnCollisionEnter(*collision);
                break;
        }
    }
}

}  // namespace engine
