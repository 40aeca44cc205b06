#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's collision and dynamics pipeline, in construction order.
class BulletWorld {
public:
    BulletWorld() {
        // Static colliders are moved by hand and their boxes refreshed then, so the
        // broadphase only refreshes objects that are awake.
        world.setForceUpdateAllAabbs(false);
    }
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace engine
