/*
 * Checks which objects hear trigger events, how often and when contacts end silently. SetUp places
 * a static coin trigger and a kinematic hero apart from each other, both writing to the shared
 * log. Tests then move the hero, or put other objects in place, run frames and count the lines.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// A kinematic hero walking through a coin trigger, moved by its transform.
class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        coin = Box("Coin", {0, 0, 0}, {1, 1, 1}, 0, /*trigger=*/true);
        coin->AddComponent<ContactLog>(log);
        runtime.BeginBuild();
        hero = runtime.CreateObject("Hero");
        hero->transform()->SetPosition({-3, 0, 0});
        hero->AddComponent<CapsuleCollider>();
        // The coin has no body, so the hero needs one: two static colliders would not report to
        // each other.
        hero->AddComponent<Rigidbody>()->isKinematic = true;
        hero->AddComponent<ContactLog>(log);
        runtime.EndBuild();
    }
    // Walks the hero along x by dx per frame.
    void Walk(int frames, float dx) {
        for (int i = 0; i < frames; ++i) {
            // Runs a frame after every small move, so the simulation sees each position on the
            // way; one big jump could pass the coin unseen.
            hero->transform()->Translate({dx, 0, 0}, Space::World);
            Frames(1);
        }
    }
    GameObject* coin = nullptr;
    GameObject* hero = nullptr;
};

TEST_F(TriggerTest, EnterAndLeaveArriveOnceEachOnBothObjects) {
    Walk(15, 0.1f);  // x = -1.5: not there yet
    EXPECT_TRUE(log.empty());
    Walk(15, 0.1f);  // x = 0, right through the coin's edge
    EXPECT_EQ(Count("Coin.TriggerEnter(Hero)"), 1);
    EXPECT_EQ(Count("Hero.TriggerEnter(Coin)"), 1);
    // The total shows that staying inside for several frames adds no further lines.
    EXPECT_EQ(log.size(), 2u);
    Walk(30, 0.1f);  // x = 2: out the other side
    EXPECT_EQ(Count("Coin.TriggerExit(Hero)"), 1);
    EXPECT_EQ(Count("Hero.TriggerExit(Coin)"), 1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerTest, EnterFiresInTheStepTheOverlapBegins) {
    hero->transform()->SetPosition({0, 0, 0});
    runtime.Frame(kStep);
    // Two lines after a single frame: both sides hear the entry in the step that finds it.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, DisabledComponentsHearTheContactsToo) {
    // Only the listening component is switched off; the hero's object, body and collider stay in
    // play, so contacts still arise.
    hero->GetComponent<ContactLog>()->SetEnabled(false);
    // 60 steps of 0.1 carry the hero from x = -3 to x = 3, so it both enters and leaves.
    Walk(60, 0.1f);
    EXPECT_EQ(Count("Hero.TriggerEnter(Coin)"), 1);
    EXPECT_EQ(Count("Hero.TriggerExit(Coin)"), 1);
}

TEST_F(TriggerTest, NoLeaveWhenThePartnerIsDestroyedOrSwitchedOff) {
    struct Case {
        const char* what;
        void (*end)(Runtime&, GameObject* partner);
    };
    // Lambdas that capture nothing convert to plain function pointers, so the table can hold them;
    // the runtime is handed in for the case that needs it.
    const Case cases[] = {
        {"destroyed", [](Runtime& r, GameObject* o) { r.Destroy(o); }},
        {"deactivated", [](Runtime&, GameObject* o) { o->SetActive(false); }},
        {"collider disabled",
         [](Runtime&, GameObject* o) { o->GetComponent<Collider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        log.clear();
        // Each case has its own name, so a partner left in the world by an earlier case cannot add
        // to this one's counts.
        const std::string name = std::string("Other ") + c.what;  // outlives a destroyed partner
        GameObject* other = Box(name, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        // Box has already put the object in play; this second build sets the kinematic flag before
        // the new body joins.
        runtime.BeginBuild();
        other->AddComponent<Rigidbody>()->isKinematic = true;
        runtime.EndBuild();
        Frames(1);
        ASSERT_EQ(Count("Coin.TriggerEnter(" + name + ")"), 1) << c.what;
        c.end(runtime, other);
        // Several frames, so that an exit arriving late would be caught too.
        Frames(5);
        EXPECT_EQ(Count("Coin.TriggerExit(" + name + ")"), 0) << c.what;
    }
}

TEST_F(TriggerTest, AnObjectSwitchedOffByItsHandlerStillLetsThePartnerHear) {
    // The coin's own handler turns the coin off, as collecting one does.
    struct Collect : Component {
        void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
    };
    runtime.Destroy(coin->GetComponent<ContactLog>());
    // The coin's log goes first, so the lines counted below come from the hero alone.
    Frames(1);
    coin->AddComponent<Collect>();
    hero->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(coin->activeSelf());
    // The pair's entry must reach the hero even though the coin was switched off while the same
    // contact was being reported.
    EXPECT_EQ(Count("Hero.TriggerEnter(Coin)"), 1);
    Frames(3);
    EXPECT_EQ(Count("Hero.TriggerExit(Coin)"), 0) << "the coin left by being switched off";
}

TEST_F(TriggerTest, StaticTriggersIgnoreStaticColliders) {
    // The wall overlaps the coin from the start, but neither has a Rigidbody, so the overlap is
    // not reported.
    Box("Wall", {0, 0, 0}, {2, 2, 2})->AddComponent<ContactLog>(log);
    Frames(3);
    EXPECT_EQ(Count("Coin.TriggerEnter(Wall)"), 0);
}

TEST_F(TriggerTest, ATriggerOnABodysChildReportsToTheChildAndTheBody) {
    runtime.BeginBuild();
    GameObject* zone = runtime.CreateObject("Zone", hero->transform());
    // The hero stands at x = -3, so the zone lies at (-3, 0, 5), exactly where the post is put and
    // well away from the hero's own capsule.
    zone->transform()->SetLocalPosition({0, 0, 5});
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    zone->AddComponent<ContactLog>(log);
    runtime.EndBuild();
    GameObject* post = Box("Post", {-3, 0, 5}, {0.2f, 0.2f, 0.2f});
    runtime.BeginBuild();
    post->AddComponent<Rigidbody>()->isKinematic = true;
    runtime.EndBuild();
    Frames(1);
    EXPECT_EQ(Count("Zone.TriggerEnter(Post)"), 1);
    // One contact gives two lines here: the child holding the trigger hears it, and so does the
    // object with the Rigidbody above it.
    EXPECT_EQ(Count("Hero.TriggerEnter(Post)"), 1) << "the body's object hears its trigger";
    EXPECT_EQ(Count("Zone.TriggerEnter(Hero)"), 0) << "a body's own colliders never pair";
}

}  // namespace
}  // namespace engine::testing
