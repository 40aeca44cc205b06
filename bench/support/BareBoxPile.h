#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::bench {

// The box pile in bare Bullet, set up as the engine sets up its bodies (friction, sleeping,
// angular drag), with the poses a game reads back after each step.
class BareBoxPile {
public:
    explicit BareBoxPile(int bodies);
    ~BareBoxPile();
    BareBoxPile(const BareBoxPile&) = delete;
    BareBoxPile& operator=(const BareBoxPile&) = delete;

    // One fixed step, then the poses of the bodies that moved.
    void Step(float dt);
    // The summed hit distances of the pile's first `rays` rays.
    float CastRays(int rays);

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape groundShape_{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btTransform> poses_;
};

}  // namespace engine::bench
