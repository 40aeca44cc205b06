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
        // A moving object's broadphase box reaches ahead along its motion by its own half
        // size, so a car or a walker looks for new neighbours in the static tree every few
        // steps instead of every step (each look walks the city's thousands of boxes).
        broadphase.m_prediction = 1.0f;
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
