// One fixed step of a busy city: 500 dynamic boxes tumbling into a pile, 100 navigation
// agents walking between street corners and 50 ray casts, through the engine (components,
// transforms, contacts, agents as components) and through bare Bullet and Detour doing the
// same work. Each iteration is a whole run of 150 steps from a fresh scene, so both sides see
// the same falling, settling and walking.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace engine;

constexpr int kBodies = 500;
constexpr int kAgents = 100;
constexpr int kRays = 50;
constexpr int kSteps = 150;
constexpr float kStep = 0.02f;
constexpr int kCityBlocks = 4;
constexpr float kBlock = 50.0f;
constexpr float kStreet = 12.0f;
constexpr float kSpeed = 3.5f;
constexpr float kAcceleration = 8.0f;

// Box i starts in a 10 x 10 grid, five layers, spaced so they tumble into each other; the
// pile stands on the crossing at the centre of the city.
Vector3 StartOf(int i) {
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {(x - 4.5f) * 1.3f + 0.1f * y, 1.0f + y * 1.6f + 0.05f * x, (z - 4.5f) * 1.3f};
}

// Ray i of a step: straight down onto the pile.
Vector3 RayOrigin(int i) {
    return {(i % 10 - 4.5f) * 1.2f, 30.0f, (i / 10 - 2.0f) * 2.4f};
}

void AddCity(NavMesh& mesh) {
    const float half = kBlock * kCityBlocks * 0.5f;
    mesh.AddGround(-half, -half, half, half);
    for (int i = 0; i < kCityBlocks; ++i) {
        for (int j = 0; j < kCityBlocks; ++j) {
            const float x = -half + kBlock * (static_cast<float>(i) + 0.5f);
            const float z = -half + kBlock * (static_cast<float>(j) + 0.5f);
            mesh.AddBox({x, 10.0f, z}, {kBlock - kStreet, 20.0f, kBlock - kStreet},
                        NavMeshArea::NotWalkable);
        }
    }
}

// Street crossings from a small per-agent generator, so both sides walk the same routes.
struct Crossings {
    unsigned state;
    Vector3 Next() {
        state = state * 1664525u + 1013904223u;
        const int i = static_cast<int>((state >> 8) % (kCityBlocks + 1));
        const int j = static_cast<int>((state >> 20) % (kCityBlocks + 1));
        const float half = kBlock * kCityBlocks * 0.5f;
        const float edge = half - kStreet * 0.25f;
        return {std::clamp(-half + kBlock * static_cast<float>(i), -edge, edge), 0.0f,
                std::clamp(-half + kBlock * static_cast<float>(j), -edge, edge)};
    }
};

Crossings StartCrossings(int agent) {
    return {static_cast<unsigned>(agent) * 7919u + 17u};
}

// The engine side ---------------------------------------------------------------------------

class Wanderer : public Component {
public:
    Crossings crossings{1};
    NavMeshAgent* agent = nullptr;
    void Start() override { agent = GetComponent<NavMeshAgent>(); }
    void FixedUpdate() override {
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
            agent->SetDestination(crossings.Next());
        }
    }
};

class RayCaster : public Component {
public:
    void FixedUpdate() override {
        RaycastHit hit;
        for (int r = 0; r < kRays; ++r) {
            if (Physics::Raycast(runtime(), RayOrigin(r), Vector3::down(), hit, 60.0f)) {
                sum += hit.distance;
            }
        }
    }
    float sum = 0.0f;
};

struct EngineScene {
    Runtime runtime;
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>();
    NavMesh& mesh = runtime.AddService<NavMesh>();
    RayCaster* caster = nullptr;

    EngineScene() {
        AddCity(mesh);
        mesh.Build();
        runtime.BeginBuild();
        GameObject* ground = runtime.CreateObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < kBodies; ++i) {
            GameObject* box = runtime.CreateObject("Box");
            box->transform()->SetPosition(StartOf(i));
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < kAgents; ++i) {
            Crossings start = StartCrossings(i);
            GameObject* walker = runtime.CreateObject("Walker");
            walker->transform()->SetPosition(start.Next());
            auto* agent = walker->AddComponent<NavMeshAgent>();
            agent->autoBraking = false;
            agent->speed = kSpeed;
            agent->acceleration = kAcceleration;
            walker->AddComponent<Wanderer>()->crossings = start;
        }
        caster = runtime.CreateObject("Caster")->AddComponent<RayCaster>();
        runtime.EndBuild();
    }
};

void EngineFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<EngineScene>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            scene->runtime.Frame(kStep);
        }
        benchmark::DoNotOptimize(scene->caster->sum);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// Bare Bullet and Detour ---------------------------------------------------------------------

struct BareAgent {
    dtPathCorridor corridor;
    float velocity[3] = {0, 0, 0};
    bool hasPath = false;
    float remaining = 0.0f;
    Crossings crossings{1};
};

struct BareScene {
    // Physics.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btTransform> poses;  // what a game reads back each step

    // Navigation, on the mesh the engine side built.
    const dtNavMesh* mesh;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    std::vector<std::unique_ptr<BareAgent>> agents;
    std::vector<dtPolyRef> path;
    std::vector<float> positions;  // what a game reads back each step
    const float placeExtents[3] = {1.0f, 2.0f, 1.0f};
    const float goalExtents[3] = {10.0f, 50.0f, 10.0f};

    explicit BareScene(const NavMesh& navMesh)
        : mesh(navMesh.detourMesh()), path(navMesh.settings().maxPathPolygons) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setFriction(0.6f);
        ground.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&ground);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBodies; ++i) {
            const Vector3 p = StartOf(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            info.m_linearSleepingThreshold = 0.1f;
            info.m_angularSleepingThreshold = 0.1f;
            info.m_angularDamping = 0.0488f;  // the engine's default angular drag, per step
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
        poses.resize(bodies.size());

        query->init(mesh, navMesh.settings().maxSearchNodes);
        positions.resize(kAgents * 3);
        for (int i = 0; i < kAgents; ++i) {
            auto agent = std::make_unique<BareAgent>();
            agent->corridor.init(navMesh.settings().maxPathPolygons);
            agent->crossings = StartCrossings(i);
            const Vector3 p = agent->crossings.Next();
            const float at[3] = {p.x, p.y, p.z};
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(at, placeExtents, &filter, &ref, nearest);
            agent->corridor.reset(ref, nearest);
            agents.push_back(std::move(agent));
        }
    }
    ~BareScene() {
        for (auto& b : bodies) {
            world.removeRigidBody(b.get());
        }
        world.removeCollisionObject(&ground);
        dtFreeNavMeshQuery(query);
    }

    void Retarget(BareAgent& a) {
        const Vector3 goal = a.crossings.Next();
        const float g[3] = {goal.x, goal.y, goal.z};
        dtPolyRef endRef = 0;
        float end[3];
        query->findNearestPoly(g, goalExtents, &filter, &endRef, end);
        int count = 0;
        query->findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, &filter,
                        path.data(), &count, static_cast<int>(path.size()));
        if (count > 0 && path[count - 1] != endRef) {
            query->closestPointOnPoly(path[count - 1], g, end, nullptr);
        }
        a.corridor.setCorridor(end, path.data(), count);
        a.hasPath = count > 0;
        a.remaining = 1e30f;
    }

    void Move(BareAgent& a, float dt) {
        float corners[4 * 3];
        unsigned char flags[4];
        dtPolyRef polys[4];
        const int n = a.corridor.findCorners(corners, flags, polys, 4, query, &filter);
        float pos[3];
        dtVcopy(pos, a.corridor.getPos());
        if (n == 0) {
            dtVset(a.velocity, 0, 0, 0);
            a.remaining = 0.0f;
            return;
        }
        const bool endInSight = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        float toEnd = dtVdist(pos, corners);
        for (int i = 1; i < n; ++i) {
            toEnd += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
        }
        float toCorner[3] = {corners[0] - pos[0], 0.0f, corners[2] - pos[2]};
        const float cornerDistance = dtVlen(toCorner);
        float desired[3] = {0, 0, 0};
        if (cornerDistance > 0.0f) {
            dtVscale(desired, toCorner, kSpeed / cornerDistance);
        }
        float dv[3] = {desired[0] - a.velocity[0], 0.0f, desired[2] - a.velocity[2]};
        const float dvLength = dtVlen(dv);
        if (dvLength > kAcceleration * dt) {
            dtVscale(dv, dv, kAcceleration * dt / dvLength);
        }
        float v[3] = {a.velocity[0] + dv[0], 0.0f, a.velocity[2] + dv[2]};
        float move[3];
        dtVscale(move, v, dt);
        bool arrives = false;
        if (endInSight && n == 1 && dtVlen(move) >= cornerDistance) {
            dtVcopy(move, toCorner);
            arrives = true;
        }
        const float target[3] = {pos[0] + move[0], pos[1], pos[2] + move[2]};
        a.corridor.movePosition(target, query, &filter);
        const float* now = a.corridor.getPos();
        for (int k = 0; k < 3; ++k) {
            a.velocity[k] = arrives ? 0.0f : (now[k] - pos[k]) / dt;
        }
        a.remaining = endInSight ? toEnd - dtVdist(pos, corners) + dtVdist(now, corners) : 1e30f;
    }

    float Step() {
        // What the game asks before the step: new routes for agents that arrived.
        for (auto& a : agents) {
            if (!a->hasPath || a->remaining < 0.5f) {
                Retarget(*a);
            }
        }
        float sum = 0.0f;
        for (int r = 0; r < kRays; ++r) {
            const Vector3 o = RayOrigin(r);
            const btVector3 from(o.x, o.y, o.z), to(o.x, o.y - 60.0f, o.z);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            if (ray.hasHit()) {
                sum += ray.m_closestHitFraction * 60.0f;
            }
        }
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (bodies[i]->isActive()) {
                poses[i] = bodies[i]->getWorldTransform();
            }
        }
        for (size_t i = 0; i < agents.size(); ++i) {
            BareAgent& a = *agents[i];
            if (a.hasPath) {
                Move(a, kStep);
            }
            dtVcopy(&positions[i * 3], a.corridor.getPos());
        }
        return sum;
    }
};

// The engine side's mesh, built once for the bare side (its build is not what is timed).
NavMesh* sharedMesh = nullptr;

void BareBulletAndDetour(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>(*sharedMesh);
        state.ResumeTiming();
        float sum = 0.0f;
        for (int s = 0; s < kSteps; ++s) {
            sum += scene->Step();
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// Prints the usual table, then our cost against the bare libraries'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    Log::SetStderrThreshold(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    NavMesh mesh;
    AddCity(mesh);
    mesh.Build();
    sharedMesh = &mesh;
    benchmark::RegisterBenchmark("BareBulletAndDetour", BareBulletAndDetour)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("EngineFrames", EngineFrames)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto bare = reporter.times.find("BareBulletAndDetour");
    const auto ours = reporter.times.find("EngineFrames");
    if (bare != reporter.times.end() && ours != reporter.times.end() && bare->second > 0.0) {
        std::printf(
            "500 bodies, 100 agents, 50 rays per step, ours / bare Bullet+Detour: %.2fx "
            "(goal under 1.3x)\n",
            ours->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}
