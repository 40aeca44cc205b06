/*
 * Runs cars, people, helicopters, props and signboards through freezing, shattering and removal in
 * a simulated world, and checks what each reports to the mission. A test usually picks a mission,
 * builds an object with Freezable or Car, calls FreezeThis or feeds it collisions, then moves the
 * clock with Seconds or Frames. Results are read from the director's totals, the HUD and the
 * hero's checkpoints, which the fixture shares. Timing matters throughout: with the two-second
 * wait set here, an object breaks at about 2.0 s and is gone about a quarter second later.
 */
#include <functional>
#include <memory>
#include <string>

#include "city/HelicopterMoving.h"
#include "city/Patrol.h"
#include "city/WayPointsMovement.h"
#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "freezing/PropsIce.h"
#include "hero/LookAt.h"
#include "missions/LevelsData.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "tests/hero/HeroFixture.h"

namespace game::testing {
namespace {

// Freezables in the hero's small world, with the mission's descriptor and the HUD's banner
// that a completed mission shows a second after its report.
class FreezablesTest : public HeroFixture {
protected:
    FreezablesTest() {
        GameObject* group = runtime.CreateObject("Level");
        mission = group->AddComponent<LevelsData>();
        mission->SetEnabled(false);
        banner = runtime.CreateObject("missionAccomplished");
        // The banner starts hidden, so finding it active later means the mission was completed.
        banner->SetActive(false);
        hud->missionAccomplished = banner;
        ice = engine::Material::Ice();
    }
    // Instance is static and outlives the fixture. Without this reset the next test could find a
    // pointer to a descriptor that died with this world.
    ~FreezablesTest() override { LevelsData::Instance = nullptr; }

    // The last two arguments are the targets: Mission(8, 2) completes at two cars, Mission(5, 0,
    // 2) at two people. The id goes to both the descriptor and SelectMission so that they agree.
    void Mission(int id, int cars = 5, int people = 5) {
        mission->levelID = id;
        SelectMission(id, cars, people);
    }
    // Asking moves the world on by 1.1 s, because the banner comes a second after the report.
    // Freeze timers run during that time too, so count it when adding further waits.
    bool Completed() {
        Seconds(1.1);
        return banner->activeSelf();
    }

    // An object with a two-slot renderer and the two effects as inactive children.
    template <class Ice>
    Ice* Freezable(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* o = runtime.CreateObject(name);
        o->tag = tag;
        o->transform()->SetPosition({0, 0, 10});
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        // Two different materials let a test see that every slot is replaced and not just the
        // first.
        renderer->materials = {engine::Material::Lit(engine::Color::white()),
                               engine::Material::Lit(engine::Color::black())};
        Ice* c = o->AddComponent<Ice>();
        c->frozenWaitTime = 2.0f;
        c->freezeMaterial = ice;
        c->freezeFX = runtime.CreateObject("freezeFX", o->transform());
        c->shatterFX = runtime.CreateObject("shatterFX", o->transform());
        // The fields must be filled before this first frame, in which the component starts up.
        // Nothing here switches the effects off, yet they are found inactive afterwards.
        Frames(1);
        return c;
    }
    static engine::MeshRenderer* RendererOf(const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::MeshRenderer>();
    }
    CarIce* Car(const std::string& name, const std::string& tag = "Car") {
        CarIce* car = Freezable<CarIce>(name, tag);
        car->carMesh = RendererOf(car);
        return car;
    }

    LevelsData* mission = nullptr;
    GameObject* banner = nullptr;
    std::shared_ptr<engine::Material> ice;
};

TEST_F(FreezablesTest, EveryKindFreezesOnceThenShattersAndIsRemovedLeavingItsEffects) {
    // Each case wraps the calls for its own kind. The casts are unchecked, so freeze and paintedBy
    // must be given the component that make of the same case returned.
    struct Case {
        const char* kind;
        std::function<engine::Component*()> make;
        std::function<void(engine::Component*)> freeze;
        std::function<void(engine::Component*)> paintedBy;  // hands the renderer to the component
    };
    const Case cases[] = {
        {"car", [&] { return Freezable<CarIce>("Sedan", "Car"); },
         [](engine::Component* c) { static_cast<CarIce*>(c)->FreezeThis(); },
         [](engine::Component* c) { static_cast<CarIce*>(c)->carMesh = RendererOf(c); }},
        {"person", [&] { return Freezable<CharacterIce>("Gangster", "Enemy"); },
         [](engine::Component* c) { static_cast<CharacterIce*>(c)->FreezeThis(); },
         [](engine::Component* c) {
             static_cast<CharacterIce*>(c)->childMeshes = {
                 engine::Ref<engine::Renderer>(RendererOf(c))};
         }},
        {"helicopter", [&] { return Freezable<HelicopterIce>("Helicopter", "Helicopter"); },
         [](engine::Component* c) { static_cast<HelicopterIce*>(c)->FreezeThis(); },
         [](engine::Component* c) { static_cast<HelicopterIce*>(c)->heliMesh = RendererOf(c); }},
        {"prop", [&] { return Freezable<PropsIce>("Bench", "Props"); },
         [](engine::Component* c) { static_cast<PropsIce*>(c)->FreezeThis(); },
         [](engine::Component* c) { static_cast<PropsIce*>(c)->propMesh = RendererOf(c); }},
        {"signboard", [&] { return Freezable<BigSignboardsIce>("BigBoard", "BigBoards"); },
         [](engine::Component* c) { static_cast<BigSignboardsIce*>(c)->FreezeThis(); },
         [](engine::Component* c) { static_cast<BigSignboardsIce*>(c)->propMesh = RendererOf(c); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::Component* frozen = c.make();
        // The renderer arrives after the component's first frame, so each kind has to use the one
        // it holds when it freezes, not one remembered from its start.
        c.paintedBy(frozen);
        GameObject* object = frozen->gameObject();
        const std::string name = object->name;  // read after it is gone
        // Both effects are looked up before the freeze, because freezing detaches them and a
        // search among the object's children would then miss them.
        engine::Transform* freezeFX = object->transform()->Find("freezeFX");
        engine::Transform* shatterFX = object->transform()->Find("shatterFX");
        ASSERT_NE(freezeFX, nullptr);
        EXPECT_FALSE(freezeFX->gameObject()->activeSelf()) << "effects wait switched off";
        EXPECT_FALSE(shatterFX->gameObject()->activeSelf());

        c.freeze(frozen);
        c.freeze(frozen);  // a second freeze does nothing
        EXPECT_EQ(freezeFX->parent(), nullptr) << "the effects outlive the object";
        EXPECT_EQ(shatterFX->parent(), nullptr);
        EXPECT_TRUE(freezeFX->gameObject()->activeSelf());
        EXPECT_FALSE(shatterFX->gameObject()->activeSelf());
        for (const auto& slot : RendererOf(frozen)->materials) {
            EXPECT_EQ(slot, ice) << "every slot turns to ice";
        }
        // The three waits bracket the two events: 1.95 s is just short of the 2.0 s wait, 2.05 s
        // is past it with the object still there, and 2.30 s is past its removal at about 2.25 s.
        Seconds(1.95);
        EXPECT_FALSE(shatterFX->gameObject()->activeSelf());
        Seconds(0.1);
        EXPECT_TRUE(shatterFX->gameObject()->activeSelf()) << "it breaks after the wait";
        EXPECT_NE(runtime.Find(name), nullptr);
        Seconds(0.25);
        EXPECT_EQ(runtime.Find(name), nullptr) << "gone a quarter second later";
        EXPECT_NE(runtime.Find("freezeFX"), nullptr);
        // Every case uses the same effect names. Leftovers would let the next case's search for
        // "freezeFX" succeed on an old object, so they are destroyed and a frame is run to clear
        // them.
        runtime.Destroy(freezeFX->gameObject());
        runtime.Destroy(shatterFX->gameObject());
        Frames(1);
    }
    EXPECT_EQ(director->TotalCarsHitted, 0) << "outside a car mission no car counts";
    EXPECT_EQ(director->TotalEnemiesKilled, 1) << "the person counted once";
}

TEST_F(FreezablesTest, AFrozenTrafficCarStopsButInTheTutorialItDrivesOn) {
    CarIce* car = Car("Sedan");
    GameObject* object = car->gameObject();
    auto* patrol = object->AddComponent<Patrol>();
    GameObject* boosters = runtime.CreateObject("Boosters", object->transform());
    patrol->Boosters = boosters;
    auto* sound = object->AddComponent<engine::AudioSource>();
    // Nobody hands the patrol or the sound to the car. The freeze has to find them on the car's
    // own object, and reach the boosters as well.
    car->FreezeThis();
    EXPECT_FALSE(patrol->enabled());
    EXPECT_FALSE(boosters->activeSelf());
    EXPECT_FALSE(sound->enabled());

    // Set after the first car has frozen, so each half of the test sees its own mode.
    game().IsTutorialMode = true;
    CarIce* second = Car("Sedan2");
    auto* driving = second->gameObject()->AddComponent<Patrol>();
    second->FreezeThis();
    EXPECT_TRUE(driving->enabled()) << "the tutorial's car keeps driving";
    EXPECT_TRUE(hud->IsSnowUsed);
}

TEST_F(FreezablesTest, InMissionThreeOnlyCarsNamedGangsterCarCount) {
    Mission(3, 2);
    CarIce* named = Car("GangsterCar", "GangsterCar");
    auto* route = named->gameObject()->AddComponent<WayPointsMovement>();
    // This car has the tag but not the name, which separates the two rules: stopping works for it,
    // counting goes by name. It is frozen first, while the total is still 0.
    CarIce* tagged = Car("Muscle", "GangsterCar");
    auto* taggedRoute = tagged->gameObject()->AddComponent<WayPointsMovement>();
    tagged->FreezeThis();
    EXPECT_EQ(director->TotalCarsHitted, 0) << "only tagged: it stops but counts nothing";
    EXPECT_TRUE(taggedRoute->IsFreezed);
    EXPECT_FALSE(taggedRoute->enabled());
    named->FreezeThis();
    EXPECT_EQ(director->TotalCarsHitted, 1);
    EXPECT_EQ(hud->CurrentCarHit, 1);
    EXPECT_FALSE(route->enabled());
    EXPECT_FALSE(Completed()) << "one of two";
}

TEST_F(FreezablesTest, InMissionEightEveryFrozenCarCountsAndTheTargetCompletes) {
    Mission(8, 2);
    Car("Sedan")->FreezeThis();
    CarIce* last = Car("Taxi");
    // These references turn false once their object is destroyed, so they can still be tested
    // after the effects are gone. Raw pointers would dangle.
    const engine::Ref<GameObject> freezeFX = last->freezeFX;
    const engine::Ref<GameObject> shatterFX = last->shatterFX;
    last->FreezeThis();
    EXPECT_EQ(director->TotalCarsHitted, 2);
    // Destruction shows after a frame has run. Elsewhere the effects outlive their object, but
    // here the freeze that reaches the target removes them.
    Frames(1);
    EXPECT_FALSE(freezeFX) << "the completing report takes its effects";
    EXPECT_FALSE(shatterFX);
    EXPECT_TRUE(Completed());
}

TEST_F(FreezablesTest, InMissionSevenAFrozenGangsterCarDrivesOnAndMovesTheCheckpointsOn) {
    Mission(7);
    for (int i = 0; i < 4; ++i) {
        GameObject* point = runtime.CreateObject("CheckPoint");
        hero->CheckPoints.emplace_back(point);
    }
    hero->TotalCheckPoints = 4;
    CarIce* first = Car("GangsterCar", "GangsterCar");
    auto* route = first->gameObject()->AddComponent<WayPointsMovement>();
    // The first freeze takes the hero from checkpoint 0 to 2 and the second from 2 to 3, the last
    // index of the four created above.
    first->FreezeThis();
    EXPECT_TRUE(route->enabled()) << "it keeps driving";
    EXPECT_FALSE(route->IsFreezed);
    EXPECT_EQ(hero->CurrentCheckPoint, 2) << "two steps from the first checkpoint";
    Car("GangsterCar2", "GangsterCar")->FreezeThis();
    EXPECT_EQ(hero->CurrentCheckPoint, 3) << "one step later";
}

TEST_F(FreezablesTest, AfterTheMissionEndsThingsStillGoButOnlyPropsShowTheirShatter) {
    CarIce* car = Car("Sedan");
    PropsIce* prop = Freezable<PropsIce>("Bench", "Props");
    // Taken now because the car and the bench, with the components that hold these references, no
    // longer exist after the wait below.
    GameObject* carShatter = car->shatterFX.get();
    GameObject* propShatter = prop->shatterFX.get();
    car->FreezeThis();
    prop->FreezeThis();
    // Both objects are already frozen when the mission ends, so the flag affects what happens when
    // their waits run out, not the freeze itself.
    game().IsGameEnded = true;
    Seconds(2.3);
    EXPECT_FALSE(carShatter->activeSelf());
    EXPECT_TRUE(propShatter->activeSelf());
    EXPECT_EQ(runtime.Find("Sedan"), nullptr);
    EXPECT_EQ(runtime.Find("Bench"), nullptr);
}

TEST_F(FreezablesTest, HoverCarRamsCostOneChargePerCoolDownAndThreeStopTheCar) {
    CarIce* car = Car("KidnapperCar");
    car->hitByCar = true;
    auto* route = car->gameObject()->AddComponent<WayPointsMovement>();
    GameObject* rammer = runtime.CreateObject("HoverCar");
    rammer->tag = "HoverCar";
    engine::Collision ram;
    ram.gameObject = rammer;

    car->OnCollisionEnter(ram);
    Seconds(1.0);
    car->OnCollisionEnter(ram);  // within the cool-down
    // Each ram that counts costs 35, so health goes 100, 65, 30, -5. It is not held at zero, and
    // the ram that takes it below zero stops the car.
    EXPECT_FLOAT_EQ(car->carHealth, 65.0f);
    Seconds(2.1);
    EXPECT_FALSE(car->coolDown);
    car->OnCollisionEnter(ram);
    Seconds(3.1);
    EXPECT_TRUE(route->enabled());
    car->OnCollisionEnter(ram);
    EXPECT_FLOAT_EQ(car->carHealth, -5.0f);
    EXPECT_TRUE(car->levelComplete);
    EXPECT_FALSE(route->enabled()) << "stopped";
    EXPECT_FALSE(car->canFreezeNow) << "but not frozen";
    EXPECT_EQ(director->TotalCarsHitted, 1);
    // Waiting out the cool-down makes sure the next ram is not ignored for that reason, so the
    // unchanged total shows that a finished car does not report again.
    Seconds(3.1);
    car->OnCollisionEnter(ram);
    EXPECT_EQ(director->TotalCarsHitted, 1) << "reported once";

    GameObject* stranger = runtime.CreateObject("Sedan");
    ram.gameObject = stranger;
    CarIce* other = Car("Other");
    // Ramming is switched on for this car as well, so the object that hits it is what makes the
    // difference.
    other->hitByCar = true;
    other->OnCollisionEnter(ram);
    EXPECT_FLOAT_EQ(other->carHealth, 100.0f) << "only the hover car rams";
}

TEST_F(FreezablesTest, SnowWearsACarDownUntilItFreezes) {
    CarIce* car = Car("Sedan");
    GameObject* bar = runtime.CreateObject("Health");
    bar->AddComponent<engine::RectTransform>();
    auto* slider = bar->AddComponent<engine::Slider>();
    // The range is widened first so that 100 fits in it when the value is set.
    slider->SetMaxValue(100.0f);
    slider->SetValue(100.0f);
    car->healthslider = slider;
    car->decreaseHealth = true;
    car->hitBySnow = true;
    Seconds(0.5);
    // Half a second takes about 50, so snow drains about 100 health a second. The tolerance leaves
    // room for a few frames of drift.
    EXPECT_NEAR(car->carHealth, 50.0f, 2.5f);
    EXPECT_NEAR(slider->value(), car->carHealth, 0.01f);
    EXPECT_FALSE(car->canFreezeNow);
    // This makes 1.1 s in all, just past the second that full health lasts. The car becomes frozen
    // without the test calling FreezeThis.
    Seconds(0.6);
    EXPECT_TRUE(car->canFreezeNow);
}

TEST_F(FreezablesTest, AFrozenPersonStopsFightingAndEveryOneCounts) {
    Mission(5, 0, 2);
    for (const bool shooter : {true, false}) {
        SCOPED_TRACE(shooter ? "shooter" : "brawler");
        CharacterIce* person = Freezable<CharacterIce>(shooter ? "Gunman" : "Brawler", "Enemy");
        GameObject* o = person->gameObject();
        person->isShooter = shooter;
        auto* body = o->AddComponent<engine::Rigidbody>();
        auto* agent = o->AddComponent<engine::NavMeshAgent>();
        auto* pose = o->AddComponent<engine::Animator>();
        GameObject* brains = runtime.CreateObject("Brains", o->transform());
        // LookAt is used here simply as a component whose enabled flag can be read; the three
        // fields need separate instances to be told apart.
        person->aiStateMachine = brains->AddComponent<LookAt>();
        person->shooterAI = brains->AddComponent<LookAt>();
        person->meleeAI = brains->AddComponent<LookAt>();
        person->FreezeThis();
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);
        EXPECT_FALSE(person->aiStateMachine->enabled());
        // isShooter chooses which of the two is switched off: a frozen shooter loses shooterAI and
        // keeps meleeAI enabled, a brawler the reverse. The state machine stops for both.
        EXPECT_EQ(person->shooterAI->enabled(), !shooter);
        EXPECT_EQ(person->meleeAI->enabled(), shooter);
        EXPECT_FALSE(agent->enabled());
        EXPECT_FALSE(pose->enabled());
    }
    EXPECT_EQ(director->TotalEnemiesKilled, 2);
    EXPECT_EQ(hud->CurrentEnemyHit, 2);
    EXPECT_TRUE(Completed());
}

TEST_F(FreezablesTest, AFrozenHelicopterWinsOnlyTheHelicopterMissions) {
    // Mission 14 has to come last: it shows the banner and nothing here hides it again, so a later
    // mission would look completed.
    for (const int id : {5, 14}) {
        SCOPED_TRACE(id);
        Mission(id);
        HelicopterIce* helicopter = Freezable<HelicopterIce>("Helicopter", "Helicopter");
        auto* flight = helicopter->gameObject()->AddComponent<HelicopterMoving>();
        helicopter->FreezeThis();
        EXPECT_FALSE(flight->enabled());
        EXPECT_EQ(Completed(), id == 14);
        // With the 1.1 s spent in Completed this makes 3.1 s, enough for the helicopter to break
        // and be removed before the next one of the same name is built.
        Seconds(2.0);
    }
}

}  // namespace
}  // namespace game::testing
