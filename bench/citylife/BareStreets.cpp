/*
 * Plays the city's cars and walkers with direct Detour and Bullet calls, starting from the state
 * of an engine runtime. The constructor copies the resting colliders into a Bullet world and makes
 * a mover, with a path corridor and a kinematic body, for each patrol or walk that has an agent
 * and waypoints. After that Frame does all the work: it plans new paths for movers close to their
 * goal, moves them along their corridors, then steps physics in fixed slices with the bodies posed
 * from the corridors. The movers share one query, filter and path buffer, so they must be handled
 * one after another.
 */
#include "bench/citylife/BareStreets.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <DetourCommon.h>

#include "city/Patrol.h"
#include "city/PedestrianWalk.h"
#include "city/WayPointsMovement.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine::bench {
namespace {

constexpr float kFixedStep = 0.02f;
// Half sizes of the boxes searched for a polygon. A mover's start must lie close to the mesh,
// while a goal may be up to 10 units aside and 50 above or below it.
constexpr float kPlaceExtents[3] = {1.0f, 2.0f, 1.0f};
constexpr float kGoalExtents[3] = {10.0f, 50.0f, 10.0f};

btVector3 Bt(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// A Bullet transform holds only rotation and position, so scale has to go into the shape;
// AddStatics does that for boxes and meshes.
btTransform Pose(const Transform& t, const Vector3& center) {
    const Quaternion q = t.rotation();
    const Vector3 at = t.TransformPoint(center);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(at));
}

// What city life moves: a car on its ring or a walker on its loop.
bool Moved(const GameObject& o) {
    return o.GetComponent<game::Patrol>() != nullptr ||
           o.GetComponent<game::PedestrianWalk>() != nullptr ||
           o.GetComponent<game::WayPointsMovement>() != nullptr;
}

// Looks up through the parents as well, because a collider may sit on a child of the object that
// moves. Taken as a static, it would stay behind as an obstacle where the car started.
bool IsMover(const Collider& c) {
    for (const GameObject* o = c.gameObject(); o != nullptr; o = o->parentObject()) {
        if (Moved(*o)) {
            return true;
        }
    }
    return false;
}

}  // namespace

BareStreets::BareStreets(Runtime& runtime, const NavMesh& navMesh)
    : mesh_(navMesh.detourMesh()),
      path_(static_cast<size_t>(navMesh.settings().maxPathPolygons)),
      maxPath_(navMesh.settings().maxPathPolygons) {
    query_->init(mesh_, navMesh.settings().maxSearchNodes);
    // Nothing falls all the same: every body added here has zero mass.
    world_.setGravity({0, -9.81f, 0});
    // As the engine keeps it: static objects' boxes are worked out once, not every step.
    world_.setForceUpdateAllAabbs(false);
    AddStatics(runtime);
    AddMovers(runtime);
}

// The world holds plain pointers, so everything is taken out of it before the members that own the
// bodies and shapes are destroyed.
BareStreets::~BareStreets() {
    for (auto& m : movers_) {
        world_.removeRigidBody(m->body.get());
    }
    for (auto& s : statics_) {
        // Null for a plain collision object, so each object leaves the world by the counterpart of
        // the call that added it.
        if (auto* rigid = btRigidBody::upcast(s.get())) {
            world_.removeRigidBody(rigid);
        } else {
            world_.removeCollisionObject(s.get());
        }
    }
    dtFreeNavMeshQuery(query_);
}

void BareStreets::AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& at,
                            bool body) {
    // As the engine has them: a collider with a (kinematic, resting) body of its own as such a
    // body, the others as static objects, all asleep so that no step works their boxes out.
    std::unique_ptr<btCollisionObject> object;
    if (body) {
        // Zero mass and no motion state, so the pose comes from the start transform set below.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        info.m_startWorldTransform = at;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(ISLAND_SLEEPING);
        world_.addRigidBody(rigid.get());
        object = std::move(rigid);
    } else {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(at);
        object->setActivationState(ISLAND_SLEEPING);
        // Statics pair with everything except other statics, so touching houses make no contact
        // work. Bullet's addRigidBody picks the same filters itself for a kinematic body.
        world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    // The object refers to the shape by plain pointer; moving the owners into the lists leaves
    // both at the same address.
    shapes_.push_back(std::move(shape));
    statics_.push_back(std::move(object));
}

void BareStreets::AddStatics(Runtime& runtime) {
    for (BoxCollider* box : runtime.FindObjectsOfType<BoxCollider>()) {
        if (box->isTrigger || !box->enabled() || IsMover(*box)) {
            continue;
        }
        // Bullet boxes take half sizes: a box of (4, 2, 6) at scale 1 becomes (2, 1, 3).
        const Vector3 s = Vector3::Scale(box->size, box->transform()->lossyScale()) * 0.5f;
        AddStatic(std::make_unique<btBoxShape>(btVector3(s.x, s.y, s.z)),
                  Pose(*box->transform(), box->center), box->attachedRigidbody() != nullptr);
    }
    for (CapsuleCollider* capsule : runtime.FindObjectsOfType<CapsuleCollider>()) {
        if (capsule->isTrigger || !capsule->enabled() || IsMover(*capsule)) {
            continue;
        }
        // Bullet's capsule height is only the part between the two round ends: height 1.8 with
        // radius 0.3 gives 1.2. A capsule shorter than its two ends becomes a sphere.
        AddStatic(std::make_unique<btCapsuleShape>(
                      capsule->radius, std::max(0.0f, capsule->height - 2 * capsule->radius)),
                  Pose(*capsule->transform(), capsule->center),
                  capsule->attachedRigidbody() != nullptr);
    }
    for (MeshCollider* m : runtime.FindObjectsOfType<MeshCollider>()) {
        if (m->isTrigger || !m->enabled() || m->triangles().empty()) {
            continue;
        }
        const Transform& t = *m->transform();
        // Bullet reads vertices and indices in place, so both buffers are kept in members for as
        // long as the shape lives and must not be resized once the array below is made.
        std::vector<btVector3>& vertices = meshVertices_.emplace_back();
        for (const Vector3& v : m->vertices()) {
            vertices.push_back(Bt(Vector3::Scale(v, t.lossyScale())));
        }
        std::vector<int>& indices =
            meshIndices_.emplace_back(m->triangles().begin(), m->triangles().end());
        // Three indices a triangle, so 6 indices are 2 triangles. The vertex stride is a whole
        // btVector3, which skips its unused fourth float.
        auto array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vertices.size()), vertices[0].m_floats,
            static_cast<int>(sizeof(btVector3)));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        meshes_.push_back(std::move(array));
        AddStatic(std::move(shape), Pose(t, {}), false);
    }
}

void BareStreets::AddMovers(Runtime& runtime) {
    const auto add = [&](GameObject& o, const std::vector<Ref<GameObject>>& points, int next,
                         bool car) {
        const NavMeshAgent* agent = o.GetComponent<NavMeshAgent>();
        if (agent == nullptr || points.empty()) {
            return;
        }
        auto m = std::make_unique<Mover>();
        for (const Ref<GameObject>& p : points) {
            // An empty reference becomes the origin instead of being dropped, so the indices still
            // match the component's destPoint.
            m->loop.push_back(p ? p->transform()->position() : Vector3{});
        }
        m->next = static_cast<size_t>(next) % m->loop.size();
        m->speed = agent->speed;
        m->acceleration = agent->acceleration;
        m->corridor.init(maxPath_);
        const Vector3 at = o.transform()->position();
        const float p[3] = {at.x, at.y, at.z};
        dtPolyRef ref = 0;
        float nearest[3];
        // The corridor has to start on a polygon, so the object's position is first snapped to the
        // mesh.
        query_->findNearestPoly(p, kPlaceExtents, &filter_, &ref, nearest);
        m->corridor.reset(ref, nearest);
        // The same shapes as the engine's: a car's box, a person's capsule, kinematic.
        if (car) {
            // Half sizes again: a box 1.9 wide, 1.4 high and 4.6 long. With its centre lifted by
            // 0.85 its underside is 0.15 above the mesh.
            m->shape = std::make_unique<btBoxShape>(btVector3(0.95f, 0.7f, 2.3f));
            m->height = 0.85f;
        } else {
            // 1.3 plus two ends of 0.3 is 1.9 in all, so a centre at 0.95 puts the feet on the
            // mesh.
            m->shape = std::make_unique<btCapsuleShape>(0.3f, 1.3f);
            m->height = 0.95f;
        }
        // Bullet fetches a kinematic body's pose from its motion state at each step, which is why
        // Frame writes poses there and not to the body.
        m->motion = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), Bt(at + Vector3::up() * m->height)));
        m->body = std::make_unique<btRigidBody>(0.0f, m->motion.get(), m->shape.get());
        m->body->setCollisionFlags(m->body->getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body that fell asleep would no longer have its motion state read and would stop
        // following its mover.
        m->body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(m->body.get());
        movers_.push_back(std::move(m));
    };
    for (game::Patrol* p : runtime.FindObjectsOfType<game::Patrol>()) {
        add(*p->gameObject(), p->points, p->destPoint, true);
    }
    for (game::PedestrianWalk* w : runtime.FindObjectsOfType<game::PedestrianWalk>()) {
        add(*w->gameObject(), w->points, w->destPoint, false);
    }
}

void BareStreets::Retarget(Mover& m) {
    const Vector3 goal = m.loop[m.next];
    // Moves on when the goal is asked for, not when it is reached, so next is already the point
    // after the current goal; in a loop of 4 it goes from 3 to 0.
    m.next = (m.next + 1) % m.loop.size();
    const float g[3] = {goal.x, goal.y, goal.z};
    dtPolyRef endRef = 0;
    float end[3];
    query_->findNearestPoly(g, kGoalExtents, &filter_, &endRef, end);
    int count = 0;
    query_->findPath(m.corridor.getFirstPoly(), endRef, m.corridor.getPos(), end, &filter_,
                     path_.data(), &count, maxPath_);
    // When the goal cannot be reached, or the path does not fit the buffer, findPath returns a
    // partial path. The end is then moved onto its last polygon, so that the corridor's target
    // lies inside the corridor.
    if (count > 0 && path_[static_cast<size_t>(count) - 1] != endRef) {
        query_->closestPointOnPoly(path_[static_cast<size_t>(count) - 1], g, end, nullptr);
    }
    m.corridor.setCorridor(end, path_.data(), count);
    m.hasPath = count > 0;
    // Far away until Move has measured it, so a fresh path is not taken for a finished one.
    m.remaining = 1e30f;
}

void BareStreets::Move(Mover& m, float dt) {
    float corners[4 * 3];
    unsigned char flags[4];
    dtPolyRef polys[4];
    // Only the next four corners are looked up; the end flag is set on the last of them only if
    // the path ends there.
    const int n = m.corridor.findCorners(corners, flags, polys, 4, query_, &filter_);
    float pos[3];
    dtVcopy(pos, m.corridor.getPos());
    if (n == 0) {
        dtVset(m.velocity, 0, 0, 0);
        // No corner is left, so a remaining distance of 0 makes the next Frame choose a new goal.
        m.remaining = 0.0f;
        return;
    }
    const bool endInSight = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    float toEnd = dtVdist(pos, corners);
    for (int i = 1; i < n; ++i) {
        toEnd += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    }
    // Steering is flat; height comes from the corridor's position on the mesh.
    float toCorner[3] = {corners[0] - pos[0], 0.0f, corners[2] - pos[2]};
    const float cornerDistance = dtVlen(toCorner);
    float desired[3] = {0, 0, 0};
    if (cornerDistance > 0.0f) {
        dtVscale(desired, toCorner, m.speed / cornerDistance);
    }
    float dv[3] = {desired[0] - m.velocity[0], 0.0f, desired[2] - m.velocity[2]};
    const float dvLength = dtVlen(dv);
    // Limits the change of velocity: at acceleration 10 and dt 0.02 it is at most 0.2 a frame. The
    // wanted speed is always the full one, so movers do not brake before a goal.
    if (dvLength > m.acceleration * dt) {
        dtVscale(dv, dv, m.acceleration * dt / dvLength);
    }
    float v[3] = {m.velocity[0] + dv[0], 0.0f, m.velocity[2] + dv[2]};
    float move[3];
    dtVscale(move, v, dt);
    const float target[3] = {pos[0] + move[0], pos[1], pos[2] + move[2]};
    m.corridor.movePosition(target, query_, &filter_);
    const float* now = m.corridor.getPos();
    for (int k = 0; k < 3; ++k) {
        // Taken from the way really covered, since movePosition keeps the mover on the mesh and
        // may cut the step short at an edge.
        m.velocity[k] = (now[k] - pos[k]) / dt;
    }
    // Swaps the old distance to the first corner for the new one: 12 in all with 5 to the corner,
    // now 4.8, leaves 11.8. If the end is out of sight the length is unknown and stays huge.
    m.remaining = endInSight ? toEnd - dtVdist(pos, corners) + dtVdist(now, corners) : 1e30f;
}

void BareStreets::Frame(float dt) {
    // The loops' waypoint logic (a physics step's work in the game), then the agents.
    for (auto& m : movers_) {
        if (!m->hasPath || m->remaining < 0.5f) {
            Retarget(*m);
        }
        if (m->hasPath) {
            Move(*m, dt);
        }
    }
    accumulator_ += dt;
    // Time left over is carried on: at 1/60 s the first frame makes no step, the second reaches
    // 0.033 and makes one, keeping 0.013.
    while (accumulator_ >= kFixedStep) {
        accumulator_ -= kFixedStep;
        for (auto& m : movers_) {
            const float* p = m->corridor.getPos();
            // Turn about the y axis from the direction of travel: 0 along +z, a quarter turn along
            // +x, and 0 when standing still.
            const float heading = std::atan2(m->velocity[0], m->velocity[2]);
            btTransform pose(btQuaternion(btVector3(0, 1, 0), heading),
                             btVector3(p[0], p[1] + m->height, p[2]));
            m->motion->setWorldTransform(pose);
        }
        // With 0 substeps Bullet makes one step of exactly this length and does not keep time
        // itself, so the accumulator here stays the only one.
        world_.stepSimulation(kFixedStep, 0, kFixedStep);
    }
}

}  // namespace engine::bench
