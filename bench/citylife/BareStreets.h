#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Runtime;
}

namespace engine::bench {

// The city's streets in bare Bullet and Detour doing what city life does with the engine:
// every solid collider of the scene as a static Bullet object or a resting kinematic body
// as the engine has it (its boxes, capsules and triangle meshes), and the same cars and walkers as
// kinematic bodies carried by Detour path corridors round the same waypoint loops, with the
// engine's steering, a new path on each arrival, and the bodies' poses set before every fixed step.
class BareStreets {
public:
    // Copies the scene of `runtime`: its colliders, and the cars and walkers now in play with
    // their loops, next waypoints and speeds.
    BareStreets(Runtime& runtime, const NavMesh& navMesh);
    ~BareStreets();
    BareStreets(const BareStreets&) = delete;
    BareStreets& operator=(const BareStreets&) = delete;

    // One frame: the agents move by dt, then the fixed steps that are due.
    void Frame(float dt);

    size_t statics() const { return statics_.size(); }
    size_t movers() const { return movers_.size(); }

private:
    struct Mover {
        std::vector<Vector3> loop;
        size_t next = 0;
        float speed = 0.0f;
        float acceleration = 8.0f;
        dtPathCorridor corridor;
        float velocity[3] = {0, 0, 0};
        bool hasPath = false;
        float remaining = 0.0f;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        float height = 0.0f;  // of the body's centre above the agent
    };

    void AddStatics(Runtime& runtime);
    void AddMovers(Runtime& runtime);
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& at, bool body);
    void Retarget(Mover& m);
    void Move(Mover& m, float dt);

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes_;
    std::vector<std::vector<btVector3>> meshVertices_;
    std::vector<std::vector<int>> meshIndices_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<Mover>> movers_;

    const dtNavMesh* mesh_;
    dtNavMeshQuery* query_ = dtAllocNavMeshQuery();
    dtQueryFilter filter_;
    std::vector<dtPolyRef> path_;
    int maxPath_;
    double accumulator_ = 0.0;
};

}  // namespace engine::bench
