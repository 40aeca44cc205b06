// Walkers and gangsters on their points, the pursuers, the police helicopter over the hero and
// the mission helicopter the rope tears from its path.
#include "city/CustomChase.h"
#include "city/FollowScript.h"
#include "city/GangsterWalk.h"
#include "city/HelicopterMoving.h"
#include "city/PedestrianWalk.h"
#include "city/PoliceHelicopterController.h"
#include "content/gameplay/CityLifePeople.h"
#include "content/gameplay/CityLifeSettings.h"
#include "freezing/HelicopterIce.h"
#include "hero/PowerTargets.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "tests/city/CityFixture.h"
#include "tests/support/LogCapture.h"

namespace game::testing {
namespace {

// Puts walkers, gangsters, pursuers and helicopters into a runtime, lets simulated time pass, and
// checks where they end up and in what state. A test lays out points or a hero, advances the
// fixture by frames, seconds or until a condition holds, then reads positions back. The yank tests
// call the movement component directly, after drawing a rope so that its release can be seen. The
// mission tests also set the static LevelsData::Instance. Loops over several cases destroy what a
// case built and run a frame before the next one.
class PeopleTest : public CityFixture {
protected:
    static Vector3 At(const GameObject* o) { return o->transform()->position(); }
    // A hero for the followers: a capsule tagged "Player" standing at `at`.
    GameObject* Hero(const Vector3& at) {
        // The tag, layer, position and controller are all set before EndBuild, so the hero is
        // complete when the build closes.
        runtime.BeginBuild();
        GameObject* hero = runtime.CreateObject("Hero");
        hero->tag = "Player";
        hero->layer = layers::Player;
        hero->transform()->SetPosition(at);
        auto* capsule = hero->AddComponent<engine::CharacterController>();
        // The centre sits 1 above the object's origin, so `at` names a point below the middle of
        // the capsule.
        capsule->center = {0, 1, 0};
        runtime.EndBuild();
        return hero;
    }
};

// Walkers ---------------------------------------------------------------------------------------

TEST_F(PeopleTest, AWalkerGoesRoundItsPointsAndWalksWhileItMoves) {
    const auto points = Route({{0, 0.0f, 0}, {12, 0, 0}, {12, 0, 12}});
    GameObject* walker = content::PlaceWalker(runtime, nullptr, "Walker", points, 0, 1.5f);
    auto* animator = walker->GetComponentInChildren<engine::Animator>();
    const int magnitude = animator->ParameterIndex("InputMagnitude");
    // Each wait starts where the last one ended. The final leg is the diagonal from (12, 12) back
    // to the origin, about 17 m, so the 15 s limit asks for a little over 1 m/s.
    for (const Vector3& p : {Vector3{12, 0, 0}, Vector3{12, 0, 12}, Vector3{0, 0, 0}}) {
        EXPECT_TRUE(RunUntil([&] { return Flat(At(walker), p) < 0.6f; }, 15.0f));
    }
    // The legs follow the agent's pace: a walk, not a run.
    EXPECT_GT(animator->GetFloat(magnitude), 0.3f);
    EXPECT_LT(animator->GetFloat(magnitude), 0.7f);
}

TEST_F(PeopleTest, AWalkerWithOnePointKeepsAskingForIt) {
    const auto points = Route({{8, 0, 0}});
    GameObject* walker = content::PlaceWalker(runtime, nullptr, "Walker", points, 0, 1.5f);
    // Starts the walker 8 m short of its only point, so that reaching it takes a real walk.
    walker->transform()->SetPosition({0, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return Flat(At(walker), {8, 0, 0}) < 0.5f; }, 10.0f));
    // With a single point the next index wraps back to the same one, 0.
    EXPECT_EQ(walker->GetComponent<PedestrianWalk>()->destPoint, 0);
    // Only the point's transform moves here. Following it shows that the position is read from the
    // object again and not kept from the first request.
    points[0]->transform()->SetPosition({8, 0, 8});
    EXPECT_TRUE(RunUntil([&] { return Flat(At(walker), {8, 0, 8}) < 0.5f; }, 10.0f));
}

TEST_F(PeopleTest, AThrownWalkerBecomesALooseBodyAndLetsTheRopeGo) {
    const auto points = Route({{0, 0, 0}, {20, 0, 0}});
    GameObject* walker = content::PlaceWalker(runtime, nullptr, "Walker", points, 0, 1.5f);
    Seconds(1.0);
    auto* walk = walker->GetComponent<PedestrianWalk>();
    DrawRope();
    // The target lies 10 m along +z, so the throw can be told by the z velocity below. The
    // switches checked next must already be set when the call returns: an agent or animator left
    // on would go on driving the pose against physics.
    walk->MoveTowardsPlayer(At(walker) + Vector3(0, 0, 10), At(walker));
    EXPECT_TRUE(walk->CanMoveToPlayer);
    EXPECT_FALSE(walker->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(walker->GetComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_FALSE(walker->GetComponentInChildren<engine::Animator>()->enabled());
    EXPECT_FALSE(walker->GetComponent<engine::CapsuleCollider>()->enabled());
    // The velocity is read only after two frames, once the loose body has had time to be moved.
    Frames(2);
    EXPECT_GT(walker->GetComponent<engine::Rigidbody>()->velocity().z, 1.0f);
    Seconds(0.5);
    // Two frames and 0.5 s after the throw the rope must be gone, with no further call from the
    // test.
    EXPECT_TRUE(RopeCleared());
}

TEST_F(PeopleTest, AGangsterPatrolsRoundItsPoints) {
    const auto points = Route({{0, 0, 0}, {10, 0, 0}});
    GameObject* gangster = content::PlaceGangsterPatrol(runtime, nullptr, "Gangster", points, 1.6f);
    EXPECT_TRUE(RunUntil([&] { return Flat(At(gangster), {10, 0, 0}) < 0.6f; }, 12.0f));
    // Coming back to the first point shows that the two-point route wraps round instead of ending
    // at (10, 0, 0).
    EXPECT_TRUE(RunUntil([&] { return Flat(At(gangster), {0, 0, 0}) < 0.6f; }, 12.0f));
    EXPECT_FALSE(gangster->GetComponent<GangsterWalk>()->CanMoveToPlayer);
}

// Pursuers --------------------------------------------------------------------------------------

TEST_F(PeopleTest, APursuerRunsAtItsTargetOnlyOnceStarted) {
    GameObject* hero = Hero({20, 0, 10});
    GameObject* pursuer =
        content::PlacePursuer(runtime, nullptr, "Gangster", {0, 0, 0}, hero, 3.5f);
    auto* chase = pursuer->GetComponent<CustomChase>();
    Seconds(1.0);
    // A full second with a hero in place but `start` unset must not move the pursuer at all.
    EXPECT_LT(Flat(At(pursuer), {0, 0, 0}), 0.01f);
    chase->start = true;
    // The hero is about 22 m away, so closing to 1.5 m within 10 s takes an average of about 2
    // m/s.
    EXPECT_TRUE(RunUntil([&] { return Flat(At(pursuer), At(hero)) < 1.5f; }, 10.0f));
    // The hero moves on: it follows, facing it on the flat.
    hero->transform()->SetPosition({-15, 0, 20});
    EXPECT_TRUE(RunUntil([&] { return Flat(At(pursuer), At(hero)) < 1.5f; }, 15.0f));
    // An up vector above 0.999 allows a tilt of less than 3 degrees, so the turn towards the hero
    // is about the vertical only.
    EXPECT_GT(pursuer->transform()->up().y, 0.999f);
}

TEST_F(PeopleTest, AFrozenPursuerNeitherAsksForAWayNorTurns) {
    GameObject* hero = Hero({20, 0, 0});
    GameObject* pursuer =
        content::PlacePursuer(runtime, nullptr, "Gangster", {0, 0, 0}, hero, 3.5f);
    auto* chase = pursuer->GetComponent<CustomChase>();
    chase->start = true;
    // The chase is already running when the agent is switched off, so the test covers a pursuer
    // stopped midway and not one that never began.
    Frames(2);
    chase->navMeshAgent->SetEnabled(false);  // what the ice does
    const auto facing = pursuer->transform()->rotation();
    // The hero jumps from +x to +z, a quarter turn as seen from the pursuer, so any turning would
    // show in the rotation.
    hero->transform()->SetPosition({0, 0, 20});
    engine::LogCapture log;
    Seconds(1.0);
    // The streamed message is evaluated only when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(pursuer->transform()->rotation(), facing);
}

TEST_F(PeopleTest, AFollowerClosesInAFixedStepAFrameOnceTheHeroHasComeNear) {
    GameObject* target = runtime.CreateObject("Character");
    target->transform()->SetPosition({0, 0, 40});
    GameObject* follower =
        content::PlaceFollower(runtime, nullptr, "Gangster", {0, 0, 0}, target, 3.0f);
    auto* follow = follower->GetComponent<FollowScript>();
    GameObject* hero = Hero({10, 0, 0});
    Frames(10);
    EXPECT_FALSE(follow->challenged);
    EXPECT_LT(Flat(At(follower), {0, 0, 0}), 1e-4f);
    // Brings the hero from 10 m to 1 m from the follower, which has ignored it for ten frames
    // until now.
    hero->GetComponent<engine::CharacterController>()->Move({-9.0f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(follow->challenged);
    // The hero leaving again changes nothing: 0.1 a frame towards the character.
    hero->transform()->SetPosition({50, 0, 0});
    const float before = At(follower).z;
    Frames(10);
    // Ten frames at 0.1 each make 1.0, measured from `before` because the follower may already
    // have stepped. The character at z = 40 is still far off, so no arrival cuts the steps short.
    EXPECT_NEAR(At(follower).z - before, 1.0f, 1e-3f);
    EXPECT_TRUE(follow->challenged);
}

// Helicopters -----------------------------------------------------------------------------------

TEST_F(PeopleTest, ThePoliceHelicopterMovesFromExactlyItsMinimumDistanceAndOnlyTurnsInside) {
    struct Case {
        float distance;
        bool moves;
    };
    // The limit is inclusive: 35.0 moves and 34.9 does not. The case at 80 must give the same step
    // as 35.0, so the speed does not grow with the distance.
    for (const Case c : {Case{35.0f, true}, Case{34.9f, false}, Case{80.0f, true}}) {
        GameObject* heli = runtime.CreateObject("PoliceHelicopter");
        heli->transform()->SetPosition({0, 0, 0});
        auto* follow = heli->AddComponent<PoliceHelicopterController>();
        GameObject* hero = runtime.CreateObject("Hero");
        hero->transform()->SetPosition({c.distance, 0, 0});
        follow->Player = hero;
        Frames(1);
        EXPECT_EQ(At(heli).x > 0.0f, c.moves) << c.distance;
        EXPECT_NEAR(At(heli).x, c.moves ? 7.0f * kStep : 0.0f, 1e-4f) << c.distance;
        EXPECT_EQ(At(heli).y, 0.0f);                        // at its own height
        EXPECT_GT(heli->transform()->forward().x, 0.999f);  // turned to look at the hero
        runtime.Destroy(heli);
        runtime.Destroy(hero);
        Frames(1);
    }
}

TEST_F(PeopleTest, ThePoliceHelicopterKeepsOverTheHeroWithItsBodyNearLevel) {
    content::CityLifeSettings settings;
    settings.helicopterHeight = 40.0f;
    GameObject* heli = content::PlacePoliceHelicopter(runtime, nullptr, {0, 40, 0}, settings);
    GameObject* hero = runtime.CreateObject("Hero");
    hero->transform()->SetPosition({120, 0, 0});
    heli->GetComponent<PoliceHelicopterController>()->Player = hero;
    // To pass the distance check below it must cover at least 110 m on the flat in these 20 s,
    // about 5.5 m/s.
    Seconds(20.0);
    // 35 m from the hero at most, over it at its own height.
    EXPECT_LT(Vector3::Distance(At(heli), At(hero)), 41.0f);
    // At a height of 40 the 41 m limit above leaves about 9 m sideways, since 41² - 40² = 81.
    EXPECT_NEAR(At(heli).y, 40.0f, 0.5f);
    const GameObject* body = heli->transform()->Find("Model")->gameObject();
    // Read from the Model child, because the object with the controller is the one that turns to
    // look at the hero. 0.96 allows a tilt of about 16 degrees.
    EXPECT_GT(body->transform()->up().y, 0.96f);  // not nose down at the hero below
}

TEST_F(PeopleTest, ThePoliceHelicopterFallsToTheRopeAndFreezesButIsNoMissionsHelicopter) {
    content::CityLifeSettings settings;
    settings.helicopterHeight = 30.0f;
    SelectMission(8, 0);  // a frozen or roped mission helicopter would win it
    GameObject* mission = runtime.CreateObject("Mission");
    auto* data = mission->AddComponent<LevelsData>();
    LevelsData::Instance = data;
    // An active path object gives the test something that a mission helicopter's fall could switch
    // off.
    data->HelicopterPath = runtime.CreateObject("HelicopterPath");
    struct Case {
        bool roped;  // else frozen
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.roped ? "roped" : "frozen");
        GameObject* heli = content::PlacePoliceHelicopter(runtime, nullptr, {0, 30, 0}, settings);
        GameObject* hero = Hero({60, 0, 0});
        heli->GetComponent<PoliceHelicopterController>()->Player = hero;
        Frames(2);
        // What the rope and the ice look for on the collider they hit.
        engine::Transform* model = heli->transform()->Find("Model");
        ASSERT_NE(model, nullptr);
        GameObject& struck = *model->gameObject();
        // Reads as null once the object is destroyed, which the plain reference `struck` cannot
        // show.
        const engine::Ref<GameObject> body(&struck);
        EXPECT_EQ(struck.tag, "Helicopter");
        ASSERT_NE(struck.GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(struck.GetComponent<engine::BoxCollider>()->enabled());
        // The collider is on the Model child, so both components are looked up from there towards
        // the root.
        auto* moving = struck.GetComponentInParent<HelicopterMoving>();
        auto* ice = struck.GetComponentInParent<HelicopterIce>();
        ASSERT_NE(moving, nullptr);
        ASSERT_NE(ice, nullptr);
        if (c.roped) {
            DrawRope();
            moving->MoveTowardsPlayer(At(hero), At(&struck));
            ice->CheckLevel();  // as the rope does after a yank
            Seconds(0.55);
            EXPECT_TRUE(RopeCleared());
            EXPECT_TRUE(RunUntil([&] { return At(&struck).y < 4.0f; }, 8.0f)) << "it falls";
        } else {
            game::FreezeStruck(struck);
            EXPECT_TRUE(ice->canFreezeNow);
            // The hero is 60 m off, beyond the 35 m from which the controller moves, so a
            // helicopter still following would leave this place.
            const Vector3 frozenAt = At(&struck);
            Seconds(1.0);
            EXPECT_LT(Vector3::Distance(At(&struck), frozenAt), 0.01f) << "it follows no more";
            Seconds(2.5);
            // After 3.5 s only `body` may be asked, as `struck` may refer to an object that is
            // gone.
            EXPECT_EQ(body.get(), nullptr) << "shattered and removed";
        }
        EXPECT_TRUE(data->HelicopterPath->activeSelf()) << "the mission's path stays";
        EXPECT_EQ(hud->CurrentHelicoperHit, 0) << "nothing counted for the mission";
        runtime.Destroy(heli);
        runtime.Destroy(hero);
        Frames(1);
    }
}

TEST_F(PeopleTest, ARopedMissionHelicopterLeavesItsPathAndFalls) {
    struct Case {
        bool tutorial;
        bool pathStaysOn;
    };
    // Outside the tutorial the yank switches the path object off; in the tutorial the path stays
    // on.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        manager->IsTutorialMode = c.tutorial;
        const content::MissionHelicopter made = content::PlaceMissionHelicopter(
            runtime, nullptr, {{0, 30, 0}, {60, 30, 0}, {60, 30, 60}}, 8.0f, true);
        GameObject* heli = made.helicopter;
        EXPECT_EQ(heli->name, "Helicopter");
        GameObject* mission = runtime.CreateObject("Mission");
        auto* data = mission->AddComponent<LevelsData>();
        LevelsData::Instance = data;
        data->HelicopterPath = made.path;
        Seconds(1.0);
        ASSERT_GT(At(heli).x, 4.0f);  // flying its path
        auto* moving = heli->GetComponent<HelicopterMoving>();
        DrawRope();
        // The target is level with the helicopter in x, on the ground at z = 20, so the pull runs
        // down and across the first leg of the path.
        moving->MoveTowardsPlayer({At(heli).x, 0, 20}, At(heli));
        EXPECT_TRUE(moving->CanMoveToPlayer);
        // A follower left enabled would keep putting the helicopter back on its path.
        EXPECT_FALSE(heli->GetComponent<engine::PathFollower>()->enabled());
        EXPECT_EQ(made.path->activeSelf(), c.pathStaysOn) << "tutorial " << c.tutorial;
        Seconds(0.55);
        EXPECT_TRUE(RopeCleared());
        // No way back: it comes down and lies there.
        EXPECT_TRUE(RunUntil([&] { return At(heli).y < 3.0f; }, 8.0f));
        runtime.Destroy(heli);
        runtime.Destroy(made.path);
        runtime.Destroy(mission);
        // Cleared before the next frame, so the static does not go on naming the data of a mission
        // just destroyed.
        LevelsData::Instance = nullptr;
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
