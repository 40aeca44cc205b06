/*
 * Walks navigation agents over a small floor with a wall across it and checks their paths,
 * positions and speeds frame by frame. Tests place an agent, ask for a destination and run a
 * frame, since a request stays pending until it is served after that frame's Update. They then
 * compare what the agent reports with its object's position or with a path calculated afresh.
 * Arrived is the common end condition, and Length turns a list of corners into a distance to hold
 * against the remaining distance.
 */
#include <cmath>
#include <vector>

#include "NavTestScene.h"

namespace engine::test {
namespace {

using NavMeshAgentTest = NavTestScene;

// Start and goal lie 16 apart on opposite sides of the wall, so a path between them has to bend
// and is longer than 16.
const Vector3 kStart{-8.0f, 0.0f, 0.0f};
const Vector3 kGoal{8.0f, 0.0f, 0.0f};

// Starting at 1 pairs each corner with the one before it and gives 0 for an empty list or a single
// corner, without subtracting from an unsigned size.
float Length(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += Vector3::Distance(corners[i - 1], corners[i]);
    }
    return length;
}

// An agent without a path can report a remaining distance of 0 and so count as arrived, which is
// why this is asked only after a destination was accepted. With a stopping distance of 2 it turns
// true at 2.01 or less.
bool Arrived(const NavMeshAgent& agent) {
    return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance + 0.01f;
}

TEST_F(NavMeshAgentTest, WalksAroundTheWallToItsDestination) {
    NavMeshAgent* agent = MakeAgent(kStart);
    Transform* t = agent->transform();
    ASSERT_TRUE(agent->SetDestination(kGoal));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance())) << "unknown while pending";

    runtime.Frame(kFrame);
    EXPECT_FALSE(agent->pathPending()) << "served after this frame's Update";
    EXPECT_TRUE(agent->hasPath());
    // More than the straight 16 proves that the path goes round the wall and not through it.
    EXPECT_GT(agent->remainingDistance(), Vector3::Distance(kStart, kGoal));

    bool enteredWall = false;
    float lastRemaining = agent->remainingDistance();
    bool remainingGrew = false;
    int frame = 0;
    const bool arrived = RunUntil(
        [&] {
            // The flag latches: one frame inside the wall is enough to fail the check after the
            // walk.
            enteredWall = enteredWall || InsideWall(t->position());
            const float r = agent->remainingDistance();
            if (++frame % 40 == 0) {
                // What is left matches a fresh path from where the agent stands.
                std::vector<Vector3> fresh;
                EXPECT_TRUE(navMesh->CalculatePath(t->position(), kGoal, fresh));
                EXPECT_NEAR(r, Length(fresh), 0.1f) << "frame " << frame;
            }
            // Compared with the frame before, not with the start, so a brief growth is caught as
            // well; the 0.01 leaves room for rounding.
            remainingGrew = remainingGrew || r > lastRemaining + 0.01f;
            lastRemaining = r;
            return Arrived(*agent);
        },
        20.0f);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(enteredWall);
    EXPECT_FALSE(remainingGrew) << "the distance along the path only shrinks";
    EXPECT_LT(agent->remainingDistance(), 0.5f);
    EXPECT_NEAR(t->position().x, kGoal.x, 0.05f);
    EXPECT_NEAR(t->position().z, kGoal.z, 0.05f);
    EXPECT_NEAR(t->position().y, 0.0f, 0.05f);
    // It turned to face its way: after the last leg (towards +x, slightly down in z) it
    // looks roughly along +x.
    EXPECT_GT(t->forward().x, 0.7f);

    // Standing there, it stays there.
    const Vector3 rest = t->position();
    RunFrames(30);
    // Exact equality, so even a slow drift or jitter at the goal would fail.
    EXPECT_EQ(t->position(), rest);
    EXPECT_EQ(agent->velocity(), Vector3{});
}

TEST_F(NavMeshAgentTest, CornersRunFromTheAgentToTheDestination) {
    NavMeshAgent* agent = MakeAgent(kStart);
    EXPECT_TRUE(agent->corners().empty()) << "no path yet";
    ASSERT_TRUE(agent->SetDestination(kGoal));
    runtime.Frame(kFrame);
    const std::vector<Vector3> corners = agent->corners();
    // Two corners would be a straight line; the third is at least one turn around the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Vector3::Distance(corners.front(), agent->transform()->position()), 1e-3f);
    EXPECT_NEAR(corners.back().x, kGoal.x, 1e-3f);
    EXPECT_NEAR(corners.back().z, kGoal.z, 1e-3f);
    EXPECT_NEAR(agent->remainingDistance(), Length(corners), 0.05f);
}

TEST_F(NavMeshAgentTest, OnAWindingPathRemainingDistanceAndCornersFollowTheAgent) {
    // A slalom: walls from alternate sides, so the end stays out of sight for most of the
    // walk.
    for (const float x : {-6.0f, 3.0f}) {
        // Each of these spans z from -10 to 4, so the short way past it is at high z.
        navMesh->AddBox({x, 1.0f, -3.0f}, {0.6f, 2.0f, 14.0f}, NavMeshArea::NotWalkable);
    }
    for (const float x : {-3.0f, 6.0f}) {
        // These span z from -4 to 10 and are passed at low z, which makes the agent swing from
        // side to side.
        navMesh->AddBox({x, 1.0f, 3.0f}, {0.6f, 2.0f, 14.0f}, NavMeshArea::NotWalkable);
    }
    const Vector3 goal{9.0f, 0.0f, 0.0f};
    NavMeshAgent* agent = MakeAgent({-9.0f, 0.0f, 0.0f});
    agent->speed = 5.0f;
    ASSERT_TRUE(agent->SetDestination(goal));
    runtime.Frame(kFrame);
    // Seven corners are the two ends and at least five turns.
    ASSERT_GE(agent->corners().size(), 7u);

    int checks = 0;
    const bool arrived = RunUntil(
        [&] {
            // Sampling every 20th frame keeps down the number of full path searches.
            if (runtime.time().frameCount % 20 == 0) {
                const Vector3 here = agent->transform()->position();
                std::vector<Vector3> fresh;
                EXPECT_TRUE(navMesh->CalculatePath(here, goal, fresh));
                EXPECT_NEAR(agent->remainingDistance(), Length(fresh), 0.15f) << here.x;
                const std::vector<Vector3>& corners = agent->corners();
                EXPECT_LT(Vector3::Distance(corners.front(), here), 1e-3f);
                EXPECT_NEAR(corners.back().x, goal.x, 1e-3f);
                EXPECT_NEAR(Length(corners), agent->remainingDistance(), 0.05f);
                ++checks;
            }
            return Arrived(*agent);
        },
        30.0f);
    EXPECT_TRUE(arrived);
    // Guards against a walk that ends before the comparisons were made: at least 11 samples mean a
    // walk of 200 frames or more.
    EXPECT_GT(checks, 10);
}

TEST_F(NavMeshAgentTest, ADisabledAgentRefusesADestinationAndStays) {
    NavMeshAgent* agent = MakeAgent(kStart);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->SetDestination(kGoal));
    EXPECT_TRUE(
        Logged(LogLevel::Error, "NAV: SetDestination can only be called on an active agent"));
    EXPECT_FALSE(agent->pathPending());
    // The refused request leaves the distance infinite, not 0, so a caller waiting for a small
    // distance does not take the refusal for an arrival.
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));
    RunFrames(60);
    EXPECT_EQ(agent->transform()->position(), kStart);

    // The same on an inactive object.
    agent->SetEnabled(true);
    // The component is enabled again first, so the inactive object alone must cause this refusal.
    agent->gameObject()->SetActive(false);
    EXPECT_FALSE(agent->SetDestination(kGoal));
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshRefusesADestination) {
    NavMeshAgent* agent = MakeAgent({50.0f, 0.0f, 50.0f});
    EXPECT_FALSE(agent->SetDestination(kGoal));
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(Logged(LogLevel::Error, "NAV: SetDestination"));
    // Carried onto the floor, it accepts.
    agent->transform()->SetPosition(kStart);
    // No frame runs between the move and this call, so the request itself has to find the agent's
    // new place on the mesh.
    EXPECT_TRUE(agent->SetDestination(kGoal));
}

TEST_F(NavMeshAgentTest, StoppingKeepsThePositionAndThePathAndResumingFinishesIt) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    RunFrames(60);
    agent->isStopped = true;
    runtime.Frame(kFrame);
    // Taken one frame after the stop, so the values to hold are those of an agent already at rest.
    const Vector3 held = agent->transform()->position();
    const float remaining = agent->remainingDistance();
    RunFrames(120);
    EXPECT_EQ(agent->transform()->position(), held);
    EXPECT_EQ(agent->velocity(), Vector3{});
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);
    EXPECT_NEAR(agent->corners().back().x, kGoal.x, 1e-3f);

    agent->isStopped = false;
    EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }, 20.0f));
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    RunFrames(30);
    runtime.SetTimeScale(0.0f);
    runtime.Frame(kFrame);  // the new scale applies from this frame
    // Read after the first frame at scale 0, since the frames before it still moved the agent.
    const Vector3 frozen = agent->transform()->position();
    RunFrames(120);
    EXPECT_EQ(agent->transform()->position(), frozen);
    // Paths are still served while paused.
    ASSERT_TRUE(agent->SetDestination({8.0f, 0.0f, 8.0f}));
    runtime.Frame(kFrame);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->transform()->position(), frozen);

    runtime.SetTimeScale(1.0f);
    RunFrames(2);
    EXPECT_NE(agent->transform()->position(), frozen);
}

// Speed of the agent over its last metre before the destination.
float SpeedNearTheEnd(NavTestScene& scene, NavMeshAgent* agent, Runtime& runtime, bool braking) {
    agent->autoBraking = braking;
    agent->speed = 4.0f;
    agent->acceleration = 8.0f;
    EXPECT_TRUE(agent->SetDestination({-2.0f, 0.0f, -8.0f}));
    float last = 0.0f;
    // The cap of 600 frames is 10 seconds, ample for a walk of 6 units at speed 4.
    for (int i = 0; i < 600 && !Arrived(*agent); ++i) {
        runtime.Frame(1.0f / 60.0f);
        const float d = Vector3::Distance(agent->transform()->position(), {-2.0f, 0.0f, -8.0f});
        // Stopping from speed 4 at a steady 8 takes 4 * 4 / (2 * 8) = 1 unit, so the band covers
        // the braking stretch. Each sample replaces the last, which leaves the speed closest to
        // the goal; 0 comes back if no frame fell inside the band.
        if (d < 1.0f && d > 0.05f) {
            last = agent->velocity().magnitude();
        }
    }
    (void)scene;
    return last;
}

TEST_F(NavMeshAgentTest, AutomaticBrakingSlowsBeforeTheDestination) {
    NavMeshAgent* braking = MakeAgent({-8.0f, 0.0f, -8.0f}, "Braking");
    NavMeshAgent* coasting = MakeAgent({-8.0f, 0.0f, -6.0f}, "Coasting");
    coasting->autoBraking = false;
    EXPECT_LT(SpeedNearTheEnd(*this, braking, runtime, true), 2.0f);
    // Both runs cover the same 6 units from the same start, so only the braking setting differs.
    coasting->transform()->SetPosition({-8.0f, 0.0f, -8.0f});
    // The first agent has finished at the very point the second is about to walk to, so it is
    // taken out of the scene.
    braking->gameObject()->SetActive(false);
    EXPECT_NEAR(SpeedNearTheEnd(*this, coasting, runtime, false), 4.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    NavMeshAgent* agent = MakeAgent({-8.0f, 0.0f, -8.0f});
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, -8.0f}));
    ASSERT_TRUE(RunUntil([&] { return Arrived(*agent); }, 10.0f));
    RunFrames(60);  // it brakes to a halt inside the stopping distance
    const float left = Vector3::Distance(agent->transform()->position(), {0.0f, 0.0f, -8.0f});
    // Measured after the halt, because Arrived already holds at 2.01, just outside the stopping
    // distance.
    EXPECT_LE(left, 2.0f + 1e-3f);
    EXPECT_GT(left, 1.0f);
    EXPECT_EQ(agent->velocity(), Vector3{});
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndNextPositionIsHeldToTheMesh) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    runtime.Frame(kFrame);
    // The target is across the wall, which a warp does not have to walk around.
    ASSERT_TRUE(agent->Warp({5.0f, 0.0f, -7.0f}));
    EXPECT_FALSE(agent->hasPath()) << "a warp drops the path";
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 1e-3f);
    EXPECT_FALSE(agent->Warp({30.0f, 0.0f, 0.0f})) << "beyond the floor";
    // The failed warp must leave the object where the earlier one put it.
    EXPECT_NEAR(agent->transform()->position().x, 5.0f, 1e-3f);

    // Pushed into the wall from its right side, it stops at the wall's padded edge.
    ASSERT_TRUE(agent->Warp({3.0f, 0.0f, 0.0f}));
    // Unlike a warp, this moves along the mesh, so the wall stops it although the point asked for
    // is open floor on the far side.
    agent->SetNextPosition({-3.0f, 0.0f, 0.0f});
    EXPECT_NEAR(agent->nextPosition().x, kWallHalfX + 0.6f, 0.35f);
    // No frame has run since, so the object must have followed within the call.
    EXPECT_EQ(agent->transform()->position(), agent->nextPosition());

    // Without position updates the object stays put while the simulation moves on.
    agent->updatePosition = false;
    const Vector3 object = agent->transform()->position();
    ASSERT_TRUE(agent->SetDestination({3.0f, 0.0f, 3.0f}));
    RunFrames(60);
    EXPECT_EQ(agent->transform()->position(), object);
    EXPECT_GT(agent->nextPosition().z, 1.0f);
    agent->updatePosition = true;
    runtime.Frame(kFrame);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), agent->nextPosition()), 1e-4f);
}

TEST_F(NavMeshAgentTest, MovingTheObjectMovesTheAgentAlongTheMesh) {
    NavMeshAgent* agent = MakeAgent(kStart);
    runtime.Frame(kFrame);
    // The x and z of the move are kept while the 0.5 of height is dropped, as the agent returns to
    // the floor.
    agent->transform()->SetPosition({-6.0f, 0.5f, 2.0f});
    runtime.Frame(kFrame);
    EXPECT_NEAR(agent->nextPosition().x, -6.0f, 1e-3f);
    EXPECT_NEAR(agent->nextPosition().z, 2.0f, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.05f) << "back on the floor";
}

TEST_F(NavMeshAgentTest, ReEnablingPlacesTheAgentWhereItsObjectIsWithNoPath) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    RunFrames(30);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    // The height of 2 also shows whether a disabled agent is still pulled to the floor; that may
    // happen only once it is enabled again.
    agent->transform()->SetPosition({6.0f, 2.0f, 6.0f});  // thrown across the wall
    RunFrames(30);
    EXPECT_EQ(agent->transform()->position(), (Vector3{6.0f, 2.0f, 6.0f})) << "disabled: no move";
    agent->SetEnabled(true);
    runtime.Frame(kFrame);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // Zero and not infinity: infinity stands for a pending or refused request, while here there is
    // simply no path.
    EXPECT_EQ(agent->remainingDistance(), 0.0f) << "nothing left to walk";
    EXPECT_NEAR(agent->transform()->position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.05f);
}

// The waypoint loop of traffic and walkers: each physics step, once no path is pending and
// less than 0.5 remains, head for the next point.
class WaypointWalker : public Component {
public:
    std::vector<Vector3> points;
    // Indices into points in the order they were requested, so an entry marks setting out for a
    // point and not reaching it.
    std::vector<int> visits;
    NavMeshAgent* agent = nullptr;
    // The point to request next, already one ahead of the one being walked to: while the agent
    // heads for 0 this is 1.
    int destPoint = 0;

    void Start() override {
        // Used at once without a check, so the object must carry an agent before the walker
        // starts.
        agent = GetComponent<NavMeshAgent>();
        agent->autoBraking = false;
        GotoNextPoint();
    }
    void FixedUpdate() override {
        // A request made in one physics step stays pending until after Update, so a second step in
        // the same frame cannot skip a point.
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
            GotoNextPoint();
        }
    }
    void GotoNextPoint() {
        // Without points, the index below would be out of range and the modulo would divide by
        // zero.
        if (points.empty()) {
            return;
        }
        visits.push_back(destPoint);
        agent->SetDestination(points[destPoint]);
        destPoint = (destPoint + 1) % static_cast<int>(points.size());
    }
};

TEST_F(NavMeshAgentTest, AWaypointLoopVisitsEveryPointInTurn) {
    NavMeshAgent* agent = MakeAgent({-8.0f, 0.0f, -8.0f});
    agent->speed = 6.0f;
    auto* walker = agent->gameObject()->AddComponent<WaypointWalker>();
    walker->points = {
        {-8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, 8.0f}, {8.0f, 0.0f, -8.0f}, {-8.0f, 0.0f, -8.0f}};
    std::vector<Vector3> reached;
    int lastVisits = 0;
    // Nine visits are two full laps and the start of a third, enough to see the index wrap twice;
    // the frame cap ends a stuck walk.
    for (int i = 0; i < 60 * 30 && walker->visits.size() < 9; ++i) {
        runtime.Frame(kFrame);
        if (static_cast<int>(walker->visits.size()) != lastVisits) {
            lastVisits = static_cast<int>(walker->visits.size());
            // Entry i is where the agent stood at the end of the frame in which visit i was
            // requested, so entry 0 is the start and is left out below.
            reached.push_back(agent->transform()->position());
        }
    }
    ASSERT_GE(walker->visits.size(), 9u);
    EXPECT_EQ(walker->visits, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    // Each new point was taken within 0.5 of the previous one (plus one step of travel).
    for (size_t i = 1; i < reached.size(); ++i) {
        // Visit i is requested on nearing the point before it: for i = 5 that is points[4 % 4],
        // the first one. The bound is 0.5 + 0.12 = 0.62.
        const Vector3& previous = walker->points[(i - 1) % 4];
        EXPECT_LT(Vector3::Distance(reached[i], previous), 0.5f + 6.0f / 50.0f) << i;
    }
}

TEST_F(NavMeshAgentTest, ARebuildPlacesAgentsAgainAndRenewsTheirPaths) {
    NavMeshAgent* agent = MakeAgent(kStart);
    ASSERT_TRUE(agent->SetDestination(kGoal));
    RunFrames(30);
    navMesh->AddBox({-4.0f, 1.0f, 8.0f}, {1.0f, 2.0f, 1.0f}, NavMeshArea::NotWalkable);
    runtime.Frame(kFrame);  // rebuilt at the start of the frame, path served after Update
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    // No new destination was given after the rebuild, so the agent has to carry the old one over
    // to the new mesh.
    EXPECT_TRUE(RunUntil([&] { return Arrived(*agent); }, 20.0f));
}

}  // namespace
}  // namespace engine::test
