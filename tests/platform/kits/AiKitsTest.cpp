// The kits of armed people (noticing, shooting, punching, looking), traffic spacing, the hurt
// flash and the helicopter's flight aids.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/kits/AltitudeHold.h"
#include "platform/kits/DamageFlash.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/kits/HeadTracking.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/LevelFlight.h"
#include "platform/kits/MeleeAI.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ShooterAI.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/kits/TrafficSpacing.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScreenFlash.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

// Masks are built from these two layers: the people's sightBlockers and the guns' hitMask leave
// out layer 12, so no person's capsule, its own included, is in them, while a brawler's fists look
// for layer 9 alone.
constexpr int kEnemyLayer = 12;
constexpr int kPlayerLayer = 9;

// Puts people together in two steps on a 100 by 100 m nav mesh: Person makes the body with its
// brain, then Armed or Brawler adds a weapon, and the AI that uses it, to that same object. The
// fighting tests call Person first and hook up their listeners before running frames, so that no
// early event is missed.
class AiKitsTest : public KitsTest {
protected:
    AiKitsTest() {
        nav.AddGround(-50, -50, 50, 50);
        nav.Build();
        hero = Hero({0, 0.05f, 0});
        hero->tag = "Player";
        hero->layer = kPlayerLayer;
        character = hero->GetComponent<ThirdPersonController>();
        // So much health that a whole minute of gunfire leaves the hero standing. The tests
        // compare health before and after, so the total itself does not matter.
        character->maxHealth = 100000.0f;
        Frames(2);
    }

    // A person at `at` facing `facing` (degrees), with the brain and a capsule.
    GameObject* Person(const Vector3& at, float facing) {
        runtime.BeginBuild();
        GameObject* o = runtime.CreateObject("Gunman");
        o->tag = "Enemy";
        o->layer = kEnemyLayer;
        o->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, facing, 0));
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->height = 1.9f;
        capsule->radius = 0.3f;
        // Half the height of 1.9, so the capsule reaches from the object's origin at the feet up
        // to 1.9 m.
        capsule->center = {0, 0.95f, 0};
        o->AddComponent<Animator>();
        o->AddComponent<NavMeshAgent>()->speed = 1.6f;
        o->AddComponent<KnockOutTarget>();
        auto* brain = o->AddComponent<EnemyBrain>();
        // Everything but other people can hide the hero. The hero's own layer stays in the mask,
        // and so does a wall made with Box.
        brain->sightBlockers = ~LayerMask::Layer(kEnemyLayer);
        runtime.EndBuild();
        return o;
    }
    // Expects an object from Person. The gun hangs under the hand and the hand under the person,
    // so gun, aim and tracer all move and turn with the body.
    ShooterAI* Armed(GameObject* person) {
        runtime.BeginBuild();
        GameObject* hand = runtime.CreateObject("Hand", person->transform());
        GameObject* gun = runtime.CreateObject("Pistol", hand->transform());
        gun->transform()->SetLocalPosition({0.3f, 1.3f, 0.4f});
        auto* weapon = gun->AddComponent<ShooterWeapon>();
        weapon->fireRate = 6.0f;
        weapon->range = 60.0f;
        GameObject* aim = runtime.CreateObject("Aim", person->transform());
        auto* combat = person->AddComponent<ShooterCombat>();
        combat->gunHolder = hand;
        combat->aimCamera = aim;
        combat->shootButton = "";
        combat->hitMask = ~LayerMask::Layer(kEnemyLayer);
        auto* tracer =
            runtime.CreateObject("Tracer", person->transform())->AddComponent<LineRenderer>();
        auto* ai = person->AddComponent<ShooterAI>();
        ai->weapon = combat;
        ai->aim = aim;
        ai->muzzle = gun;
        ai->tracer = tracer;
        // A fixed seed keeps the hit shares compared in the shooting test the same from run to
        // run.
        ai->seed = 7;
        runtime.EndBuild();
        return ai;
    }
    MeleeAI* Brawler(GameObject* person) {
        runtime.BeginBuild();
        auto* fists = person->AddComponent<MeleeCombat>();
        fists->attackButton = "";
        fists->hitMask = LayerMask::Layer(kPlayerLayer);
        auto* ai = person->AddComponent<MeleeAI>();
        ai->melee = fists;
        // The fists' delay is copied from the AI's windUp, so the blow lands when the wind-up ends
        // and tests can time it by windUp alone. A test that changes windUp later has to set
        // hitDelay again.
        fists->hitDelay = ai->windUp;
        runtime.EndBuild();
        return ai;
    }
    float HeroHealth() const { return character->currentHealth(); }

    // Bound by its initializer, which runs after the base class has made runtime and before the
    // constructor body adds ground to the mesh.
    NavMesh& nav = runtime.AddService<NavMesh>();
    GameObject* hero = nullptr;
    ThirdPersonController* character = nullptr;
};

// Noticing ------------------------------------------------------------------------------------

TEST_F(AiKitsTest, APersonNoticesTheHeroOnlyInSightOrCloseBy) {
    struct Case {
        const char* what;
        Vector3 at;    // the person; the hero stands at the origin
        float facing;  // degrees; 180 looks towards the hero from +z
        bool wall;     // a wall half-way
        bool notices;
    };
    // The last case puts the hero at (-12, -12) from the person, which looks along -z: 45 degrees
    // off its view and about 17 m away, so it tests the width of the view and not its range. The
    // two cases with the back turned differ only in distance, 15 m against 3 m, which leaves
    // hearing to explain the second.
    const Case cases[] = {
        {"in front, 15 m", {0, 0, 15}, 180, false, true},
        {"in front behind a wall", {0, 0, 15}, 180, true, false},
        {"its back turned, 15 m", {0, 0, 15}, 0, false, false},
        {"its back turned, 3 m (heard)", {0, 0, 3}, 0, false, true},
        {"in front, beyond its sight", {0, 0, 35}, 180, false, false},
        {"to the side within its view", {12, 0, 12}, 180, false, true},
    };
    for (const Case& c : cases) {
        // The wall stands at half the person's distance, z = 7.5 for 15 m, and is 3 m high, well
        // above a person's 1.9 m, so there is no looking over it.
        GameObject* wall = c.wall ? Box("Wall", {0, 1.5f, c.at.z * 0.5f}, {6, 3, 0.5f}) : nullptr;
        GameObject* person = Person(c.at, c.facing);
        auto* brain = person->GetComponent<EnemyBrain>();
        // The result is dropped on purpose: in the cases where nobody notices, the full second has
        // to run out, and the check below covers both outcomes.
        RunUntil([&] { return brain->alerted(); }, 1.0f);
        EXPECT_EQ(brain->alerted(), c.notices) << c.what;
        runtime.Destroy(person);
        if (wall != nullptr) {
            runtime.Destroy(wall);
        }
        Frames(1);
    }
}

TEST_F(AiKitsTest, ANoticeIsTelegraphedAndForgottenOnceTheHeroIsGoneLongEnough) {
    GameObject* person = Person({0, 0, 12}, 180);
    auto* brain = person->GetComponent<EnemyBrain>();
    ShooterAI* shooter = Armed(person);
    int notices = 0;
    // Added before the first frame runs, so the count covers every notice up to the end of the
    // test.
    brain->onNotice.AddListener([&] { ++notices; });
    ASSERT_TRUE(RunUntil([&] { return brain->alerted(); }, 1.0f));
    // RunUntil stops as soon as alerted() turns true, so this sees the state the notice starts
    // with, before the person is engaged.
    EXPECT_EQ(brain->state(), EnemyBrain::State::Alert);
    // Alert, then engaged, then the gun held up a while before the first shot.
    ASSERT_TRUE(RunUntil([&] { return brain->engaged(); }, 1.0f));
    // Stops two frames short of aimTime, counted from the moment the person engages. The first
    // shot must then come within the next 0.3 s, which pins the delay from both sides.
    Frames(static_cast<int>(shooter->aimTime / kFrame) - 2);
    EXPECT_EQ(shooter->shotsFired(), 0);
    EXPECT_TRUE(RunUntil([&] { return shooter->shotsFired() > 0; }, 0.3f));
    // The hero gone behind a wall: calm again after forgetTime.
    Box("Wall", {0, 1.5f, 6}, {8, 3, 0.5f});
    // A few frames for the wall to take effect before the shots are counted; from here on the
    // count must not rise.
    Frames(5);
    const int fired = shooter->shotsFired();
    // With these frames and the five above, the wait ends a little before forgetTime, so the
    // person must still be alerted. It then has one more second to calm down.
    Frames(static_cast<int>((brain->forgetTime - 0.3f) / kFrame));
    EXPECT_TRUE(brain->alerted());
    EXPECT_TRUE(RunUntil([&] { return brain->state() == EnemyBrain::State::Calm; }, 1.0f));
    EXPECT_EQ(shooter->shotsFired(), fired);  // nothing shot at a hero it cannot see
    // Engaging, losing sight of the hero and calming down must not raise the notice again.
    EXPECT_EQ(notices, 1);
}

TEST_F(AiKitsTest, AKnockedOutPersonIsDownForGood) {
    GameObject* person = Person({0, 0, 10}, 180);
    auto* brain = person->GetComponent<EnemyBrain>();
    ShooterAI* shooter = Armed(person);
    ASSERT_TRUE(RunUntil([&] { return shooter->shotsFired() > 0; }, 3.0f));
    person->GetComponent<KnockOutTarget>()->TakeDamage(1000.0f);
    Frames(2);
    EXPECT_EQ(brain->state(), EnemyBrain::State::Down);
    const int fired = shooter->shotsFired();
    // At 50 frames a second this is 4 s, longer than the 3 s allowed for the first shot above, so
    // a person still fighting would have fired again.
    Frames(200);
    EXPECT_EQ(shooter->shotsFired(), fired);
}

// Shooting -------------------------------------------------------------------------------------

TEST_F(AiKitsTest, ShotsMissMoreOftenFarAwayAndOnlyHitsHurt) {
    // Only the distance is given in the list below; the counts start at 0 and are filled in by the
    // loop.
    struct Range {
        float distance;
        int shots = 0;
        int hits = 0;
    };
    Range ranges[] = {{5.0f}, {25.0f}};
    for (Range& r : ranges) {
        GameObject* person = Person({0, 0, r.distance}, 180);
        // Puts both distances well inside sight, so the shares differ through aim and not because
        // the far person fails to notice the hero.
        person->GetComponent<EnemyBrain>()->sightRange = 40.0f;
        ShooterAI* shooter = Armed(person);
        int told = 0;
        shooter->onHitTarget.AddListener([&] { ++told; });
        const float before = HeroHealth();
        Frames(static_cast<int>(60.0f / kFrame));
        r.shots = shooter->shotsFired();
        r.hits = shooter->hits();
        // The event must fire once for each counted hit, and not for misses.
        EXPECT_EQ(told, r.hits);
        // Health near 100000 is stored in steps of 1/128, about 0.008, so the sum of many hits
        // cannot be expected to match more closely than this tolerance.
        EXPECT_NEAR(before - HeroHealth(), r.hits * shooter->damage, 1e-2f);
        runtime.Destroy(person);
        Frames(1);
    }
    // A share worked out from a handful of shots would say little, so each distance needs more
    // than 40 before the two are compared.
    ASSERT_GT(ranges[0].shots, 40);
    ASSERT_GT(ranges[1].shots, 40);
    const float near = static_cast<float>(ranges[0].hits) / ranges[0].shots;
    const float far = static_cast<float>(ranges[1].hits) / ranges[1].shots;
    EXPECT_GT(near, 0.35f);
    EXPECT_LT(far, 0.3f);
    // The two limits above would allow shares as close as 0.35 and 0.3; this asks for a clear gap
    // between them.
    EXPECT_GT(near, far + 0.15f);
    // Fair: a few shots a second at most.
    EXPECT_LT(ranges[0].shots, static_cast<int>(60.0f * 2.0f));
}

// Punching -------------------------------------------------------------------------------------

TEST_F(AiKitsTest, ABrawlerRunsUpAndItsBlowLandsOnlyAfterTheWindUp) {
    GameObject* person = Person({0, 0, 10}, 180);
    MeleeAI* brawler = Brawler(person);
    int blows = 0;
    brawler->onHitTarget.AddListener([&] { ++blows; });
    ASSERT_TRUE(RunUntil([&] { return brawler->swings() > 0; }, 8.0f));
    // Reach is checked on the flat, so a difference in height between the two does not count.
    Vector3 d = person->transform()->position() - hero->transform()->position();
    d.y = 0;
    EXPECT_LT(d.magnitude(), brawler->reach);
    const float before = HeroHealth();
    // The swing is counted when it starts, so these frames end three short of the blow. The five
    // that follow run to two frames past it, by which time the damage must have landed exactly
    // once.
    Frames(static_cast<int>(brawler->windUp / kFrame) - 3);
    EXPECT_EQ(HeroHealth(), before);  // the swing telegraphs before it lands
    Frames(5);
    EXPECT_NEAR(before - HeroHealth(), brawler->damage, 1e-3f);
    EXPECT_EQ(blows, 1);
    // Stepping back during the next wind-up: it swings at air.
    ASSERT_TRUE(RunUntil([&] { return brawler->swings() > 1; }, 3.0f));
    // The person came from +z, so 4 m towards -z takes the hero straight away from it. The wait
    // then runs three frames past the moment the blow would land.
    hero->transform()->SetPosition(hero->transform()->position() + Vector3(0, 0, -4));
    const float afterStep = HeroHealth();
    Frames(static_cast<int>(brawler->windUp / kFrame) + 3);
    EXPECT_EQ(HeroHealth(), afterStep);
    EXPECT_EQ(blows, 1);
}

// Looking ------------------------------------------------------------------------------------

TEST_F(AiKitsTest, TheHeadTurnsToWhatItWatchesWithinWhatANeckAllows) {
    struct Case {
        Vector3 watched;    // from the person
        float expectedYaw;  // of the head, from the body's way
    };
    const Vector3 at{20, 0, 20};
    // Yaw is measured from +z towards +x. The first target lies at atan2(-5, 5) = -45 degrees,
    // which the head can reach; the second lies at atan2(-10, -3), about -107 degrees, so the head
    // must stop at its limit of 70.
    for (const Case c : {Case{{-5, 0.05f, 5}, -45.0f}, Case{{-10, 0.05f, -3}, -70.0f}}) {
        GameObject* person = Person(at, 0);
        // With the brain off nothing should turn the body, which faces yaw 0, so the head's
        // direction in the world is also its direction from the body.
        person->GetComponent<EnemyBrain>()->SetEnabled(false);
        GameObject* head = runtime.CreateObject("Head", person->transform());
        head->transform()->SetLocalPosition({0, 1.6f, 0});
        auto* look = person->AddComponent<HeadTracking>();
        look->head = head;
        GameObject* watched = runtime.CreateObject("Watched");
        watched->transform()->SetPosition(at + c.watched);
        look->lookTarget = watched;
        look->lookHeight = 1.55f;
        Frames(40);
        EXPECT_NEAR(look->weight(), 1.0f, 1e-4f);
        const Vector3 f = head->transform()->forward();
        EXPECT_NEAR(std::atan2(f.x, f.z) * Mathf::Rad2Deg, c.expectedYaw, 1.5f);
        // Nothing to watch: the head eases back to the body's way.
        runtime.Destroy(watched);
        Frames(40);
        EXPECT_EQ(look->weight(), 0.0f);
        // A z above 0.999 means the head is within about 2.6 degrees of straight ahead.
        EXPECT_GT(head->transform()->forward().z, 0.999f);
        runtime.Destroy(person);
        Frames(1);
    }
}

// Traffic spacing -------------------------------------------------------------------------------

TEST(TrafficSpacingTest, ADriverSlowsForWhatIsInItsLaneAndNothingElse) {
    struct Case {
        const char* what;
        TrafficSpacing::Mover other;
        bool blocked;
        float speedAtMost;
    };
    const Vector3 east{1, 0, 0};
    // A mover is position, heading, radius and cruise speed. The gap runs from edge to edge: 12 -
    // 2.4 - 2.4 = 7.2 m for the car ahead, 0.7 m bumper to bumper, where the driver must stop, and
    // 8 - 2.4 - 0.5 = 5.1 m to the walker. The walker has no heading and no speed, yet still
    // blocks.
    const Case cases[] = {
        {"clear road", {{-30, 0, 0}, east, 2.4f, 10.0f}, false, 10.0f},
        {"a car far ahead", {{40, 0, 0}, east, 2.4f, 10.0f}, false, 10.0f},
        {"a car 12 m ahead", {{12, 0, 0}, east, 2.4f, 10.0f}, true, 9.0f},
        {"a car bumper to bumper", {{5.5f, 0, 0}, east, 2.4f, 10.0f}, true, 0.0f},
        {"a car in the next lane", {{10, 0, 3.5f}, east, 2.4f, 10.0f}, false, 10.0f},
        {"a walker on the crossing", {{8, 0, 0.5f}, {}, 0.5f, 0.0f}, true, 7.0f},
    };
    for (const Case& c : cases) {
        TrafficSpacing spacing;
        spacing.Reserve(2);
        // Movers are numbered in the order they are added: the driver under test is 0 and the
        // other one 1. A blocker of -1 means the way is free.
        spacing.Add({{0, 0, 0}, east, 2.4f, 10.0f});
        spacing.Add(c.other);
        spacing.Solve();
        EXPECT_EQ(spacing.blocker(0) == 1, c.blocked) << c.what;
        // A blocked driver is only held to an upper limit, but a free one must keep exactly its
        // cruise speed, so slowing for no reason fails as well.
        EXPECT_LE(spacing.allowedSpeed(0), c.speedAtMost + 1e-4f) << c.what;
        if (!c.blocked) {
            EXPECT_EQ(spacing.allowedSpeed(0), 10.0f) << c.what;
        }
    }
}

TEST(TrafficSpacingTest, TwoDriversWaitingForEachOtherDoNotBothWait) {
    TrafficSpacing spacing;
    spacing.Reserve(2);
    // Nose to nose across a crossing: each has the other in its lane.
    spacing.Add({{0, 0, 0}, {1, 0, 0}, 2.4f, 10.0f});
    // Each sees the other with a gap of 8 - 4.8 = 3.2 m. If both gave way neither would ever move,
    // so the first added drives on at full speed and the second waits.
    spacing.Add({{8, 0, 0}, {-1, 0, 0}, 2.4f, 10.0f});
    spacing.Solve();
    EXPECT_EQ(spacing.blocker(0), -1);
    EXPECT_EQ(spacing.allowedSpeed(0), 10.0f);
    EXPECT_EQ(spacing.blocker(1), 0);
    EXPECT_LT(spacing.allowedSpeed(1), 10.0f);
}

// A busy street: every driver gets the blocker, gap and speed it gets from looking at every
// mover in turn, the nearest first-listed on a tie (as the spacing always did), whether the
// movers are spread out, bunched at one spot, or heading along any way.
TEST(TrafficSpacingTest, ACrowdGetsWhatLookingAtEveryMoverGives) {
    // Looking at every mover, the plain way.
    const auto ahead = [](const TrafficSpacing& s, const std::vector<TrafficSpacing::Mover>& all,
                          size_t i, float& gap) {
        int nearest = -1;
        // The look-ahead distance is both the limit of the search and the gap reported when
        // nothing is in the way.
        float best = s.lookAhead;
        for (size_t j = 0; j < all.size(); ++j) {
            const float dx = all[j].position.x - all[i].position.x;
            const float dz = all[j].position.z - all[i].position.z;
            // As the heading has length 1, along is the distance ahead and across the distance to
            // the side. Heading +z with a mover at (1, 3) from the driver gives along 3 and across
            // 1; a mover behind gives a negative along.
            const float along = dx * all[i].heading.x + dz * all[i].heading.z;
            const float across = std::fabs(dx * all[i].heading.z - dz * all[i].heading.x);
            if (j == i || along <= 0.0f || along - all[j].radius > best ||
                across > s.halfWidth + std::min(all[j].radius, 1.1f)) {
                continue;
            }
            // The gap goes below zero when movers overlap: two cars 3 m apart give 3 - 4.8 = -1.8,
            // which is common in the tightest crowd.
            if (along - all[i].radius - all[j].radius < best) {
                best = along - all[i].radius - all[j].radius;
                nearest = static_cast<int>(j);
            }
        }
        gap = best;
        return nearest;
    };
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The same number of movers on squares of 400, 60 and 4 m: thinly spread, like a street, and
    // piled on top of each other.
    for (const float spread : {400.0f, 60.0f, 4.0f}) {
        std::vector<TrafficSpacing::Mover> all;
        for (int k = 0; k < 300; ++k) {
            const float yaw = unit(random) * 6.2831853f;
            // Cars along the streets' two ways mostly, some at any angle, and people standing.
            const float way = k % 3 == 0 ? yaw : std::round(yaw / 1.5707963f) * 1.5707963f;
            // Every fourth mover is a person standing still, with a zero heading, a smaller radius
            // and no cruise speed.
            const bool driver = k % 4 != 3;
            all.push_back({{(unit(random) - 0.5f) * spread, 0.0f, (unit(random) - 0.5f) * spread},
                           driver ? Vector3{std::sin(way), 0.0f, std::cos(way)} : Vector3{},
                           driver ? 2.4f : 0.5f,
                           driver ? 6.0f + 6.0f * unit(random) : 0.0f});
        }
        all.push_back({{all[0].position.x, 0.0f, all[0].position.z + 3.0f}, {}, 0.6f, 0.0f});
        TrafficSpacing spacing;
        spacing.Reserve(all.size());
        for (const TrafficSpacing::Mover& m : all) {
            spacing.Add(m);
        }
        spacing.Solve();
        int blocked = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            // Standing people block others but do not drive, and without a heading the plain
            // search has no direction to look in.
            if (all[i].cruiseSpeed <= 0.0f) {
                continue;
            }
            float gap = 0.0f;
            int b = ahead(spacing, all, i, gap);
            // Waiting for each other: the first listed goes on.
            float otherGap = 0.0f;
            // Only the lower index of a pair is let go. With 0 and 1 facing each other, 0 gets -1
            // and the full look-ahead, while 1 still has 0 as its blocker because this condition
            // fails for it. Rings of three or more are left as they are.
            if (b > static_cast<int>(i) && all[static_cast<size_t>(b)].cruiseSpeed > 0.0f &&
                ahead(spacing, all, static_cast<size_t>(b), otherGap) == static_cast<int>(i)) {
                b = -1;
                gap = spacing.lookAhead;
            }
            const int m = static_cast<int>(i);
            ASSERT_EQ(spacing.blocker(m), b) << "spread " << spread << ", driver " << i;
            // Compared exactly, without a tolerance, so a change to Solve that only rounds
            // differently fails here too.
            EXPECT_EQ(spacing.gap(m), gap);
            blocked += b >= 0;
        }
        // Makes sure the crowd holds real blockers; otherwise the comparison could pass with every
        // driver free.
        EXPECT_GT(blocked, 5) << "spread " << spread;
    }
}

// The hurt flash and the flight aids ------------------------------------------------------------

TEST_F(AiKitsTest, LosingHealthFlashesTheOverlay) {
    GameObject* overlay = runtime.CreateObject("BloodHit");
    overlay->AddComponent<CanvasGroup>();
    auto* screen = overlay->AddComponent<ScreenFlash>();
    // The overlay starts switched off, so the flash has to switch it on itself. The watcher sits
    // on an object of its own and does not depend on the overlay being active.
    overlay->SetActive(false);
    auto* flash = runtime.CreateObject("Watcher")->AddComponent<DamageFlash>();
    flash->characters.emplace_back(character);
    flash->flash = screen;
    // Seeing the character's health for the first time must not count as a loss.
    Frames(3);
    EXPECT_EQ(flash->flashes(), 0);
    character->TakeDamage(10.0f);
    Frames(1);
    EXPECT_EQ(flash->flashes(), 1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_GT(screen->opacity(), 0.5f);
    Frames(5);
    EXPECT_EQ(flash->flashes(), 1);  // once a hurt, not every frame after
}

TEST_F(AiKitsTest, AHelicopterClimbsClearOfARoofAndKeepsItsBodyLevel) {
    // 50 m high and centred at 25, so the roof is at 50, and it covers x from 20 to 40. With a
    // clearance of 10 the height to hold over it is 60.
    Box("Tower", {30, 25, 0}, {20, 50, 20});
    GameObject* heli = runtime.CreateObject("Helicopter");
    heli->transform()->SetPosition({0, 20, 0});
    auto* hold = heli->AddComponent<AltitudeHold>();
    hold->minHeight = 20.0f;
    hold->clearance = 10.0f;
    hold->climbSpeed = 10.0f;
    GameObject* body = runtime.CreateObject("Body", heli->transform());
    body->AddComponent<LevelFlight>()->maxPitch = 10.0f;
    Frames(20);
    EXPECT_NEAR(heli->transform()->position().y, 20.0f, 0.5f);
    // Flying over the tower: up to its roof plus the clearance.
    for (int i = 0; i < 400; ++i) {
        // Only x is moved, 40 m over the whole loop, which ends at the tower's far side. The
        // height is left to AltitudeHold.
        heli->transform()->SetPosition(heli->transform()->position() + Vector3(0.1f, 0, 0));
        // Looking along (1, -2) pitches the parent down by about 63 degrees, which leaves its up.y
        // near 0.45.
        heli->transform()->LookAt(heli->transform()->position() + Vector3(1, -2, 0));
        Frames(1);
    }
    EXPECT_NEAR(heli->transform()->position().y, 60.0f, 0.5f);
    EXPECT_NEAR(hold->desiredHeight(), 60.0f, 0.5f);
    // The parent points steeply down; the body only dips a little.
    EXPECT_LT(heli->transform()->up().y, 0.5f);
    // The body's pitch is cut to maxPitch, so its up.y is cos(10 degrees), about 0.985, however
    // steeply the parent points.
    EXPECT_NEAR(body->transform()->up().y, std::cos(10.0f * Mathf::Deg2Rad), 1e-3f);
}

}  // namespace
}  // namespace engine::test
