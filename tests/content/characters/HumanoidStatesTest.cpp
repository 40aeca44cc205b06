/*
 * Drives animators through their parameters and checks the state reached after a given time. One
 * test goes through the whole chain of input, ThirdPersonController and animator; the others set
 * flags and triggers on the animator directly. The usual pattern is to set a parameter, call Run
 * so that time passes, then read currentState. The waits are part of the checks: a short one
 * catches a passing state such as a jump, a longer one gives it time to end.
 */
#include <string>
#include <vector>

#include "content/characters/HeroBodies.h"
#include "content/characters/PeopleKit.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "tests/content/characters/PeopleFixture.h"
#include "tests/support/LogCapture.h"

namespace content::test {
namespace {

using engine::Animator;

class HumanoidStatesTest : public PeopleTest {
protected:
    // The playable hero as the gameplay scene makes it: the kit on a root, the model below.
    engine::GameObject* PlayableHero() {
        runtime.BeginBuild();
        // The box is 1 high and centred at -0.5, so its top lies at 0. The hero starts 0.05 above
        // it, and the Run at the end gives it time to settle before a test reads its state.
        engine::GameObject* ground = Root("Ground", {0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        engine::GameObject* hero = Root("Glacivar1", {0.0f, 0.05f, 0.0f});
        auto* capsule = hero->AddComponent<engine::CharacterController>();
        capsule->center = {0.0f, 1.0f, 0.0f};
        model = BuildHeroModel(runtime, hero->transform(), 0).body;
        character = hero->AddComponent<engine::ThirdPersonController>();
        runtime.EndBuild();
        Run(0.2f);
        return hero;
    }

    // Both are filled by PlayableHero; until it is called, character is null.
    HumanoidModel model;
    engine::ThirdPersonController* character = nullptr;
};

TEST_F(HumanoidStatesTest, TheHeroFollowsTheKitFromIdleThroughWalkingJumpingAndDeath) {
    // Created before the hero, so that messages logged while it is being built count as well.
    engine::LogCapture log;
    PlayableHero();
    Animator* a = model.animator;
    EXPECT_EQ(a->currentState(), "Idle");

    input.SetAxis("Vertical", 1.0f);
    Run(0.5f);
    EXPECT_EQ(a->currentState(), "Locomotion");
    input.Press("Sprint");
    Run(0.5f);
    EXPECT_EQ(a->currentState(), "Sprint");
    input.Release("Sprint");
    input.SetAxis("Vertical", 0.0f);
    Run(0.8f);
    EXPECT_EQ(a->currentState(), "Idle");

    input.Tap("Jump");
    // A tenth of a second looks in while the jump is still going on; the 2 seconds after it cover
    // the landing.
    Run(0.1f);
    EXPECT_EQ(a->currentState(), "Jump");
    Run(2.0f);
    EXPECT_EQ(a->currentState(), "Idle") << "landed and stood up again";

    // Death is brought about through the kit's health and not by an animator flag, so the link
    // between the two is tested too.
    character->SetHealth(0.0f);
    Run(2.0f);
    EXPECT_EQ(a->currentState(), "Death");
    EXPECT_LT(Local(model, kHips).y, 0.3f) << "lying on the ground";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(HumanoidStatesTest, TheGamesFlagsLeadToTheirStatesAndBackToIdle) {
    engine::GameObject* root = Root("Person");
    HumanoidModel m = DressHumanoid(*root, {}, PeopleKit::Of(runtime).Person(Mood::Calm));
    struct Case {
        const char* flag;
        const char* state;
    };
    // Flag and state can have different names: "Idle" makes a person wave, and "IsStrafing" leads
    // to EyeFire. The loop clears a flag and waits for Idle before the next row, so the flags are
    // tested one at a time.
    const Case cases[] = {
        {"ThrowRope", "ThrowRope"}, {"CanFly", "Fly"},      {"ThrowIce", "ThrowIce"},
        {"IsStrafing", "EyeFire"},  {"IsAiming", "Aim"},    {"IsClimbing", "Climb"},
        {"Idle", "Wave"},           {"Talking", "Talking"}, {"Scream", "Scream"},
        {"Cower", "Cower"},         {"Carried", "Carried"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        m.animator->SetBool(c.flag, true);
        Run(0.5f);
        EXPECT_EQ(m.animator->currentState(), c.state);
        m.animator->SetBool(c.flag, false);
        Run(0.5f);
        EXPECT_EQ(m.animator->currentState(), "Idle");
    }

    // The rope's flight: the throw pose first, then flying while both are set.
    m.animator->SetBool("ThrowRope", true);
    Run(0.3f);
    m.animator->SetBool("CanFly", true);
    Run(0.3f);
    EXPECT_EQ(m.animator->currentState(), "Fly");

    // Knocked out, a person stays down whatever else is set.
    m.animator->SetBool("KnockedOut", true);
    Run(0.3f);
    // ThrowRope is still true from above, so together with ThrowIce and the Hit trigger there are
    // three competing requests, and KnockOut has to outlast them.
    m.animator->SetBool("CanFly", false);
    m.animator->SetBool("ThrowIce", true);
    m.animator->SetTrigger("Hit");
    Run(1.5f);
    EXPECT_EQ(m.animator->currentState(), "KnockOut");
    EXPECT_LT(Local(m, kHips).y, 0.3f);
}

TEST_F(HumanoidStatesTest, PunchesAlternateFistsAndEndBackInIdle) {
    engine::GameObject* root = Root("Person");
    HumanoidModel m = DressHumanoid(*root, {}, PeopleKit::Of(runtime).Person(Mood::Calm));
    std::vector<bool> rightFist;
    for (int punch = 0; punch < 3; ++punch) {
        m.animator->SetTrigger("Punch");
        Run(0.22f);  // the blow at its fullest
        ASSERT_EQ(m.animator->currentState(), "Punch");
        const float right = Local(m, kRightHand).z;
        const float left = Local(m, kLeftHand).z;
        // The fist further forward is taken as the one that struck. The order right, left, right
        // has to survive the return to Idle between punches.
        rightFist.push_back(right > left);
        EXPECT_GT(std::max(right, left), 0.45f) << "the fist reaches out in front";
        Run(0.6f);
        EXPECT_EQ(m.animator->currentState(), "Idle");
    }
    EXPECT_EQ(rightFist, (std::vector<bool>{true, false, true}));
}

TEST_F(HumanoidStatesTest, RidersGetOnRideLeanAndGetOff) {
    struct Step {
        const char* flag;
        bool value;
        float seconds;
        const char* state;
    };
    struct Ride {
        RiderVehicle vehicle;
        std::vector<Step> steps;
    };
    // A repeated flag and value, as with "Jump", changes nothing and only waits for the next state
    // to follow by itself. A step of 0 seconds clears a flag without letting time pass, so the
    // board goes straight from HoverForward to HoverLeft, with no stop in HoverStand expected
    // between them. On the bike "HoverLeft" is set while "HoverRight" still is, and left has to
    // win.
    const Ride rides[] = {
        {RiderVehicle::HoverBoard,
         {{"Jump", true, 0.2f, "HoverJump"},
          {"Jump", true, 1.0f, "HoverStand"},
          {"HoverForward", true, 0.3f, "HoverForward"},
          {"HoverForward", false, 0.0f, "HoverForward"},
          {"HoverLeft", true, 0.3f, "HoverLeft"},
          {"HoverLeft", false, 0.3f, "HoverStand"},
          {"ThrowIce", true, 0.3f, "HoverThrowIce"},
          {"ThrowIce", false, 0.3f, "HoverStand"},
          {"Exit", true, 0.2f, "HoverJumpOff"},
          {"Exit", true, 1.0f, "Idle"}}},
        {RiderVehicle::HoverBike,
         {{"Jump", true, 0.5f, "BikeMount"},
          {"Jump", true, 0.8f, "BikeSit"},
          {"HoverRight", true, 0.3f, "BikeLeanRight"},
          {"HoverLeft", true, 0.3f, "BikeLeanLeft"},
          {"HoverLeft", false, 0.0f, "BikeLeanLeft"},
          {"HoverRight", false, 0.3f, "BikeSit"},
          {"Exit", true, 0.5f, "BikeDismount"},
          {"Exit", true, 1.5f, "Idle"}}},
        {RiderVehicle::HoverCar,
         {{"DriveCar", true, 1.0f, "CarEnter"},
          {"DriveCar", true, 1.2f, "Drive"},
          {"DriveCar", false, 1.0f, "CarExit"},
          {"DriveCar", false, 1.2f, "Idle"}}},
    };
    for (const Ride& ride : rides) {
        SCOPED_TRACE(static_cast<int>(ride.vehicle));
        engine::GameObject* root = Root("Rider");
        HumanoidModel m =
            DressHumanoid(*root, {}, PeopleKit::Of(runtime).Rider(ride.vehicle, false));
        EXPECT_EQ(m.animator->currentState(), "Idle");
        for (const Step& s : ride.steps) {
            SCOPED_TRACE(std::string(s.flag) + " -> " + s.state);
            m.animator->SetBool(s.flag, s.value);
            Run(s.seconds);
            EXPECT_EQ(m.animator->currentState(), s.state);
        }
        // The rider is switched off with the hero back on foot; next time it starts on foot
        // again although nothing cleared "Jump" or "Exit".
        root->SetActive(false);
        root->SetActive(true);
        // Half a second leaves room for a leftover "Jump" to show, as on the board that flag
        // reaches HoverJump within 0.2 seconds.
        Run(0.5f);
        EXPECT_EQ(m.animator->currentState(), "Idle");
    }

    // Figures shown on a prepared vehicle start seated.
    for (const auto& [vehicle, state] :
         {std::pair{RiderVehicle::HoverCar, "Drive"}, std::pair{RiderVehicle::HoverBike, "BikeSit"},
          std::pair{RiderVehicle::HoverBoard, "HoverStand"}}) {
        engine::GameObject* root = Root("Ready");
        HumanoidModel m = DressHumanoid(*root, {}, PeopleKit::Of(runtime).Rider(vehicle, true));
        // The test sets no flag here, so the seated state has to come from the true passed to
        // Rider, and it must last through the half second.
        Run(0.5f);
        EXPECT_EQ(m.animator->currentState(), state);
    }
}

TEST_F(HumanoidStatesTest, TheMenuHeroHangsLandsAndFliesOff) {
    engine::GameObject* stand = Root("Hero1");
    HeroModel h = BuildHeroModel(runtime, stand->transform(), 0, HeroUse::Display);
    Animator* a = h.body.animator;
    EXPECT_EQ(a->currentState(), "RopeSwing");
    a->SetBool("Idle", true);
    Run(0.5f);
    EXPECT_EQ(a->currentState(), "HeroIdle");
    a->SetBool("FlyUp", true);
    Run(0.5f);
    EXPECT_EQ(a->currentState(), "FlyUp");
    stand->SetActive(false);
    stand->SetActive(true);
    // The test clears neither "Idle" nor "FlyUp", so switching the stand off and on has to bring
    // back the first state by itself.
    Run(0.1f);
    EXPECT_EQ(a->currentState(), "RopeSwing");
}

TEST_F(HumanoidStatesTest, EachMoodStartsInItsStateAndComesBackToIt) {
    struct Case {
        Mood mood;
        const char* state;
        const char* flag;
    };
    for (const Case c :
         {Case{Mood::Talking, "Talking", "Talking"}, Case{Mood::Scream, "Scream", "Scream"},
          Case{Mood::Cower, "Cower", "Cower"}, Case{Mood::Carried, "Carried", "Carried"},
          Case{Mood::Aiming, "Aim", "IsAiming"}}) {
        SCOPED_TRACE(c.state);
        engine::GameObject* root = Root("Person");
        HumanoidModel m = DressHumanoid(*root, {}, PeopleKit::Of(runtime).Person(c.mood));
        Run(0.1f);
        EXPECT_EQ(m.animator->currentState(), c.state);
        m.animator->SetTrigger("Hit");
        Run(1.0f);
        EXPECT_EQ(m.animator->currentState(), c.state) << "back after a flinch";
        // The test never set this flag, so reaching Idle by clearing it shows that the mood holds
        // its state through the same flag the game uses.
        m.animator->SetBool(c.flag, false);
        Run(0.5f);
        EXPECT_EQ(m.animator->currentState(), "Idle");
    }
}

}  // namespace
}  // namespace content::test
