/*
 * Steps a pile of boxes in plain Bullet and casts rays at it, with no engine objects in between.
 * Start positions and rays come from the functions the engine's own pile uses, so both run the
 * same scene. The constructor fills the world, Step advances it and refreshes the stored poses,
 * and CastRays queries it as the last step left it.
 */
#include "bench/support/BareBoxPile.h"

#include "bench/support/BoxPile.h"

namespace engine::bench {

BareBoxPile::BareBoxPile(int bodies) {
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, -9.81f, 0));
    ground_.setCollisionShape(&groundShape_);
    ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    ground_.setFriction(0.6f);
    // With forced updates off, Bullet refreshes the bounds of active objects only; marked asleep,
    // the ground is passed over.
    ground_.setActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(&ground_);
    btVector3 inertia;
    boxShape_.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < bodies; ++i) {
        const Vector3 p = PileStart(i);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape_, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        info.m_angularDamping = 0.0488f;  // the engine's default angular drag, per step
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
    }
    poses_.resize(bodies_.size());
}

// The world holds raw pointers, and bodies_ is destroyed before world_, so everything is taken out
// first.
BareBoxPile::~BareBoxPile() {
    for (auto& b : bodies_) {
        world_.removeRigidBody(b.get());
    }
    world_.removeCollisionObject(&ground_);
}

void BareBoxPile::Step(float dt) {
    // Zero substeps makes Bullet advance once by exactly dt, without interpolation.
    world_.stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        // Sleeping boxes keep their last pose.
        if (bodies_[i]->isActive()) {
            poses_[i] = bodies_[i]->getWorldTransform();
        }
    }
}

float BareBoxPile::CastRays(int rays) {
    float sum = 0.0f;
    for (int r = 0; r < rays; ++r) {
        const Vector3 o = PileRayOrigin(r);
        const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - kPileRayLength, o.z);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        world_.rayTest(from, to, ray);
        if (ray.hasHit()) {
            sum += ray.m_closestHitFraction * kPileRayLength;
        }
    }
    return sum;
}

}  // namespace engine::bench
