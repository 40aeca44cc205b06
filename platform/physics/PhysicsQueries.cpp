// The scene queries of PhysicsWorld and the sweeps its character controllers move by.
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

namespace engine {
namespace {

// Keeps the ray's end point finite when the caller passes the default infinite distance; colliders
// beyond this length are not found.
constexpr float kMaxRayLength = 1.0e4f;
// Hits farther than this are measured again over a short ray, for single precision.
constexpr float kRefineRayLength = 100.0f;

// The mask wraps the layer into 0-31, so 33 counts as layer 1 rather than matching no mask at all.
int LayerOf(const Collider& c) {
    return c.gameObject()->layer & 31;
}

// Maps a child index reported by Bullet to a collider. This relies on the body's colliders()
// having the same order as the children of its compound. Objects of other kinds ignore the index,
// which for a mesh would be a triangle number. An index out of range gives null, which the callers
// skip.
Collider* ChildCollider(const PhysicsObject& o, int child) {
    if (o.kind != PhysicsObject::Kind::Body) {
        return o.collider;
    }
    // A body of one collider carries that collider's shape, with no child index.
    const auto& children = o.rigidbody->colliders();
    if (children.size() == 1 && child < 0) {
        return children[0];
    }
    return child >= 0 && child < static_cast<int>(children.size()) ? children[child] : nullptr;
}

// The closest hit that passes the layer mask and the trigger setting; a body's children
// are tested one by one, since each keeps its own object's layer.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}

    // A first filter, before the exact shape test. A body passes whatever its layer, because its
    // children may lie on different layers; addSingleResult decides for the child that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = OwnerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (o == nullptr || (o->trigger && !triggers_)) {
            return false;
        }
        return o->kind == PhysicsObject::Kind::Body || mask_.Contains(LayerOf(*o->collider));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        const PhysicsObject* o = OwnerOf(result.m_collisionObject);
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a plain convex
        // shape comes without shape info, hence -1.
        const int child =
            result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ChildCollider(*o, child);
        if (c == nullptr || !mask_.Contains(LayerOf(*c))) {
            // Returning the fraction unchanged discards this hit without shortening the ray, so a
            // collider behind it can still be found.
            return m_closestHitFraction;
        }
        // Bullet reports hits nearer than the current closest fraction, so this collider and the
        // fraction stored by the base class belong to the same hit.
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    Collider* collider = nullptr;

private:
    LayerMask mask_;
    bool triggers_;
};

// Every collider with a point inside the probe.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, LayerMask mask, bool triggers,
                    std::vector<Collider*>& results)
        : probe_(probe), mask_(mask), triggers_(triggers), results_(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = OwnerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return o != nullptr && (triggers_ || !o->trigger);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        // Bullet may also report points that are close but still apart, with a positive distance;
        // exactly touching, at zero, counts as an overlap.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The probe can come as either of the two objects, so the other side and its child index
        // are picked by comparing addresses.
        const bool probeFirst = wrap0->getCollisionObject() == &probe_;
        const PhysicsObject* o = OwnerOf((probeFirst ? wrap1 : wrap0)->getCollisionObject());
        Collider* c = o != nullptr ? ChildCollider(*o, probeFirst ? index1 : index0) : nullptr;
        // One collider can yield several contact points, and a body's colliders share one object,
        // so duplicates are filtered per collider.
        if (c != nullptr && mask_.Contains(LayerOf(*c)) &&
            std::find(results_.begin(), results_.end(), c) == results_.end()) {
            results_.push_back(c);
        }
        return 0.0f;
    }

private:
    const btCollisionObject& probe_;
    LayerMask mask_;
    bool triggers_;
    std::vector<Collider*>& results_;
};

// What blocks a character controller: solid colliders outside its own body, on layers
// that collide with its own.
bool Blocks(const PhysicsObject& self, const PhysicsObject& other, const PhysicsWorld& world) {
    if (&other == &self || other.trigger) {
        return false;
    }
    // Without the null test, two objects that both lack a body would count as sharing one, and
    // static walls would not block.
    if (self.rigidbody != nullptr && other.rigidbody == self.rigidbody) {
        return false;
    }
    // A body is judged here by the single layer of its PhysicsObject, unlike in the ray and
    // overlap queries, which check the layer of the collider hit.
    return !world.GetIgnoreLayerCollision(self.layer, other.layer);
}

// Finds the first blocking surface a controller's shape meets between two points. Surfaces it
// moves along or away from are left out, so standing on the ground does not stop a walk.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const PhysicsObject& self, const PhysicsWorld& world, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          world_(world),
          direction_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = OwnerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return o != nullptr && Blocks(self_, *o, world_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorld) override {
        // direction_ is in world space, so a normal given in the hit object's space is rotated
        // before the two are compared.
        const btVector3 normal = normalInWorld
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // Moving away from a surface it already touches is never blocked.
        if (normal.dot(direction_) >= 0.0f) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorld);
    }

private:
    const PhysicsObject& self_;
    const PhysicsWorld& world_;
    btVector3 direction_;
};

// The deepest overlap of the controller with something solid, as the move that ends it.
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const PhysicsObject& self, const PhysicsWorld& world)
        : self_(self), world_(world) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsObject* o = OwnerOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return o != nullptr && Blocks(self_, *o, world_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative while shapes overlap. Points still apart get a negative
        // depth and fail the test, since deepest starts at 0.
        const float depth = -point.getDistance();
        if (depth > deepest) {
            deepest = depth;
            // The normal points from the second object towards the first.
            const bool selfFirst = wrap0->getCollisionObject() == self_.object.get();
            // The push has to lead the controller out, so the normal is flipped when the
            // controller is the second object. Sunk 0.02 into a floor, as first object with normal
            // (0, 1, 0), it gets (0, 0.02, 0).
            push = (selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB) * depth;
        }
        return 0.0f;
    }

    float deepest = 0.0f;
    btVector3 push{0, 0, 0};

private:
    const PhysicsObject& self_;
    const PhysicsWorld& world_;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    // The negated comparisons also turn away NaN, which a plain <= test would let through.
    if (!(maxDistance > 0.0f) || !(direction.sqrMagnitude() > 1e-12f)) {
        return false;
    }
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, kMaxRayLength);
    const bool hitTriggers = HitsTriggers(triggers);
    const btVector3 from = ToBt(origin);
    RayCallback ray(from, ToBt(origin + dir * length), layerMask, hitTriggers);
    bullet_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) {
        return false;
    }
    float distance = ray.m_closestHitFraction * length;
    btVector3 normal = ray.m_hitNormalWorld;
    Collider* collider = ray.collider;
    // The ray's length decides, not the hit's distance, so a near hit on a long ray is measured
    // again too.
    if (length > kRefineRayLength) {
        // A fraction of a long ray is coarse in single precision: measure the last stretch.
        const float start = std::max(0.0f, distance - 1.0f);
        const float end = std::min(length, distance + 1.0f);
        RayCallback near(ToBt(origin + dir * start), ToBt(origin + dir * end), layerMask,
                         hitTriggers);
        bullet_->world.rayTest(near.m_rayFromWorld, near.m_rayToWorld, near);
        // If the short ray misses, the coarse result of the long one stands.
        if (near.hasHit()) {
            distance = start + near.m_closestHitFraction * (end - start);
            normal = near.m_hitNormalWorld;
            collider = near.collider;
        }
    }
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = FromBt(normal).normalized();
    hit.collider = collider;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                std::vector<Collider*>& results, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
    results.clear();
    // A negative or NaN radius finds nothing, while zero is raised to a tiny sphere below and so
    // works as a point query.
    if (!(radius >= 0.0f)) {
        return 0;
    }
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback overlap(probe, layerMask, HitsTriggers(triggers), results);
    bullet_->world.contactTest(&probe, overlap);
    return static_cast<int>(results.size());
}

bool PhysicsWorld::SweepController(const CharacterController& controller, const Vector3& from,
                                   const Vector3& to, Vector3& point, Vector3& normal,
                                   float& distance) {
    const PhysicsObject& self = *controller.object_;
    // The Bullet object's origin may lie away from the pivot, so the sweep keeps that offset. With
    // the pivot at (0, 0, 0), the origin at (0, 1, 0) and from at (2, 0, 0), it starts at (2, 1,
    // 0).
    const btVector3 a = self.object->getWorldTransform().getOrigin() + ToBt(from - self.position);
    const btVector3 b = a + ToBt(to - from);
    // A move shorter than about 1e-6 has no usable direction and counts as unblocked.
    if ((b - a).length2() < 1e-12f) {
        return false;
    }
    SweepCallback sweep(self, *this, a, b);
    // The cast is unchecked: the controller's shape must be a convex one. Both sweep transforms
    // use the identity rotation, so the shape stays upright.
    const auto* shape = static_cast<const btConvexShape*>(controller.shape_.get());
    bullet_->world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), a),
                                   btTransform(btQuaternion::getIdentity(), b), sweep);
    if (!sweep.hasHit()) {
        return false;
    }
    distance = sweep.m_closestHitFraction * (b - a).length();
    point = FromBt(sweep.m_hitPointWorld);
    normal = FromBt(sweep.m_hitNormalWorld).normalized();
    return true;
}

// Works out where the controller must stand to be free of overlaps. Each round moves it out of the
// deepest one alone, so a corner of two walls takes several rounds; after four the position
// reached is returned even if some overlap remains. The controller's stored position is not
// changed, so applying the result is up to the caller.
Vector3 PhysicsWorld::Depenetrate(const CharacterController& controller, Vector3 position) {
    PhysicsObject& self = *controller.object_;
    const btTransform home = self.object->getWorldTransform();
    // Taken before the loop moves the object, since self.position stays fixed while the Bullet
    // transform changes.
    const btVector3 offset = home.getOrigin() - ToBt(self.position);
    for (int i = 0; i < 4; ++i) {
        self.object->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), ToBt(position) + offset));
        PenetrationCallback overlap(self, *this);
        bullet_->world.contactTest(self.object.get(), overlap);
        // Overlaps under a thousandth of a unit are tolerated, which also ends the loop when
        // nothing overlaps.
        if (overlap.deepest < 1e-3f) {
            break;
        }
        position += FromBt(overlap.push);
    }
    // The loop used the real Bullet object as its probe; without this it would stay at the last
    // trial position for later queries.
    self.object->setWorldTransform(home);
    return position;
}

}  // namespace engine
