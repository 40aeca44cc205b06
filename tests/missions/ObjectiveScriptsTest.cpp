// The objective scripts on the small gameplay scene: vehicles collecting coins and walking
// checkpoints, wrecks, burns, fires, knock-outs, the tutorial car and timed removal, each
// reporting to the director's counters and the interface by the mission's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameLayers.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/CollectCoins.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/DestroyObject.h"
#include "missions/PlayerCar.h"
#include "missions/StopFire.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Resources.h"
#include "tests/ui/HudSceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class ObjectiveScriptsTest : public testing::HudScene {
protected:
    // Something a vehicle or the hero touches: tagged, with a trigger box.
    engine::Collider* Touchable(const std::string& name, const std::string& tag,
                                GameObject* parent = nullptr, bool active = true) {
        GameObject* o = Make(name, parent, active);
        o->tag = tag;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    CollectCoins* Vehicle() { return Make("HoverBoard")->AddComponent<CollectCoins>(); }
    // The interface was told the mission is won (the banner follows a second later).
    bool WinAsked() const { return hud->IsInvoking("ShowMissionAccomplished"); }
    std::string CounterText(const PlayUI::TextRef& text) const { return text->text; }

    // Wreck and burnt-body templates that count their copies.
    void RegisterRemains() {
        wrecks = 0;
        bodies = 0;
        engine::Resources& templates = engine::Resources::Of(*rt);
        templates.Register({"CarWreck", [this](GameObject&) { ++wrecks; }});
        templates.Register({"FiredBody", [this](GameObject&) { ++bodies; }});
    }
    DestroyGameObject* Destructible(const std::string& name) {
        auto* d = Make(name)->AddComponent<DestroyGameObject>();
        d->explodedBody = "CarWreck";
        return d;
    }

    int wrecks = 0;
    int bodies = 0;
};

TEST_F(ObjectiveScriptsTest, VehicleCoinsCompleteACoinMissionOnlyWhenTheTotalIsMetExactly) {
    // Mission 19 asks for 1500: the thirtieth coin a vehicle collects wins it, the
    // thirty-first does not win it again.
    Choose(19);
    Open();
    CollectCoins* board = Vehicle();
    for (int coin = 1; coin <= 31; ++coin) {
        engine::Collider* c = Touchable("Coin", "Coin");
        board->OnTriggerEnter(c);
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(WinAsked(), coin == 30) << coin;
        hud->CancelInvoke("ShowMissionAccomplished");
    }
    EXPECT_EQ(director->CashCollected, 1550);
    EXPECT_EQ(hud->CurrentCashCollected, 1550);
    // A coin already taken (by another of the vehicle's colliders in the same step) is not
    // counted twice, and what is neither coin nor checkpoint is ignored.
    engine::Collider* taken = Touchable("Coin", "Coin", nullptr, false);
    board->OnTriggerEnter(taken);
    board->OnTriggerEnter(Touchable("Lamp", "Props"));
    EXPECT_EQ(director->CashCollected, 1550);

    // Mission 14 asks for 700: a coin picked up on foot moves the total past the target
    // between two vehicle coins, so no vehicle coin ever equals it.
    Boot();
    Choose(14);
    Open();
    board = Vehicle();
    for (int coin = 1; coin <= 13; ++coin) {
        board->OnTriggerEnter(Touchable("Coin", "Coin"));
    }
    director->CashCollected += 50;  // the hero walked through one
    for (int coin = 0; coin < 3; ++coin) {
        board->OnTriggerEnter(Touchable("Coin", "Coin"));
        EXPECT_FALSE(WinAsked());
    }
}

TEST_F(ObjectiveScriptsTest, AVehicleWalksTheCheckpointsInOrderWithTheArrowAndTheRealSetUp) {
    std::vector<engine::Collider*> points;
    std::vector<GameObject*> targets;
    configure = [&](LevelsData& mission) {
        if (mission.levelID != 2) {
            return;
        }
        for (int k = 0; k < 3; ++k) {
            points.push_back(Touchable("CheckPoint" + std::to_string(k + 1), "CheckPoint",
                                       mission.gameObject(), k == 0));
            mission.CheckPoints.emplace_back(points.back()->gameObject());
            targets.push_back(Make("Target" + std::to_string(k + 1), mission.gameObject(), false));
            mission.ArrowTargets.emplace_back(targets.back());
        }
    };
    Choose(2);
    Open();
    CollectCoins* bike = Vehicle();
    bike->SetCheckPoints();
    EXPECT_EQ(bike->TotalCheckPoints, 3);
    Run(9.2);  // the arrow is shown at 8 s and points at its first target a second later
    ArrowFollowTarget* arrow = ArrowFollowTarget::Instance;
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Target.get(), targets[0]);

    bike->OnTriggerEnter(points[0]);
    EXPECT_EQ(bike->CurrentCheckPoint, 1);
    EXPECT_FALSE(points[0]->gameObject()->activeSelf());
    EXPECT_TRUE(points[1]->gameObject()->activeSelf());
    EXPECT_EQ(hud->CurrentCheckPoint, 1);
    EXPECT_EQ(arrow->Target.get(), targets[1]);
    EXPECT_TRUE(targets[1]->activeSelf());
    EXPECT_FALSE(Shown(Mission(2).missionReal));

    // One left: the mission shows its real set-up.
    bike->OnTriggerEnter(points[1]);
    EXPECT_TRUE(Shown(Mission(2).missionReal));
    EXPECT_FALSE(WinAsked());
    bike->OnTriggerEnter(points[2]);
    EXPECT_EQ(bike->CurrentCheckPoint, 3);
    EXPECT_TRUE(WinAsked());
    EXPECT_EQ(arrow->Target.get(), targets[2]);
}

TEST_F(ObjectiveScriptsTest, TheSpecialCheckpointWinsAtOnceAndTheTutorialsEndsItsWalk) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        Boot();
        Choose(4);
        gm->IsTutorialMode = tutorial;
        GameObject* special = nullptr;
        configure = [&](LevelsData& mission) {
            if (mission.levelID == 4) {
                special =
                    Touchable("CheckPoint212", "CheckPoint", mission.gameObject())->gameObject();
                mission.CheckPoints.emplace_back(special);
                mission.CheckPoints.emplace_back(Make("CheckPoint2", mission.gameObject()));
            }
        };
        Open();
        if (tutorial) {
            // The tutorial's checkpoint is its own object, with the arrow over the hero.
            special = Touchable("CheckPoint212", "CheckPoint")->gameObject();
            director->Arrow->SetActive(true);
        }
        CollectCoins* car = Vehicle();
        car->SetCheckPoints();
        const engine::Ref<GameObject> touched(special);
        car->OnTriggerEnter(special->GetComponent<engine::Collider>());
        EXPECT_TRUE(gm->IsGameEnded) << "the win sequence runs without the banner";
        EXPECT_EQ(car->CurrentCheckPoint, tutorial ? 0 : 1) << "and the walk still moves on";
        Frames(1);
        EXPECT_EQ(static_cast<bool>(touched), !tutorial) << "the tutorial's checkpoint goes";
        EXPECT_EQ(Shown(director->Arrow), false);
    }
}

TEST_F(ObjectiveScriptsTest, ADestructibleBlowsUpOnceWhicheverRequestComesFirst) {
    Choose(3);
    Open();
    RegisterRemains();
    DestroyGameObject* van = Destructible("Van");
    GameObject* body = van->gameObject();
    body->transform()->SetPositionAndRotation({4.0f, 0.5f, -2.0f},
                                              engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
    engine::Ref<GameObject> alive(body);
    van->DestroyCar();
    Run(0.3);
    van->DestroyWithMoreDelay();  // the rope's request, too late to change anything
    van->DestroyCar();
    Run(0.1);
    EXPECT_TRUE(alive);
    Run(0.2);  // 0.5 s after the first request
    EXPECT_FALSE(alive);
    EXPECT_EQ(wrecks, 1);
    Run(2.5);
    EXPECT_EQ(wrecks, 1);
    EXPECT_EQ(director->TotalCarsHitted, 1);
    // The wreck stands where the van stood (no ground under it in this scene).
    GameObject* wreck = rt->Find("CarWreck(Clone)");
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->transform()->position(), Vector3(4.0f, 0.5f, -2.0f));
    EXPECT_NEAR(wreck->transform()->eulerAngles().y, 30.0f, 1e-3f);

    // Blown up with the longer delay: still there at 1.9 s, gone at 2 s.
    DestroyGameObject* bomb = Destructible("Bomb");
    engine::Ref<GameObject> crate(bomb->gameObject());
    bomb->DestroyWithMoreDelay();
    Run(1.9);
    EXPECT_TRUE(crate);
    Run(0.15);
    EXPECT_FALSE(crate);
}

TEST_F(ObjectiveScriptsTest, AWreckLiesOnWhatIsUnderTheObjectLevel) {
    // A gangster car rides above the road and a helicopter flies: their wrecks lie on the road
    // and on the roof below, turned the way they were headed, not tilted.
    struct Case {
        Vector3 at;
        Vector3 angles;
        float ground;
    };
    for (const Case& c : {Case{{3.0f, 0.92f, 1.0f}, {0.0f, 80.0f, 0.0f}, 0.0f},
                          Case{{-2.0f, 30.0f, 4.0f}, {15.0f, 200.0f, -10.0f}, 12.0f}}) {
        SCOPED_TRACE(c.ground);
        Boot();
        rt->AddService<engine::PhysicsWorld>();
        Choose(3);
        Open();
        RegisterRemains();
        GameObject* road = Make("Road");
        road->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        road->AddComponent<engine::BoxCollider>()->size = {60.0f, 1.0f, 60.0f};
        GameObject* roof = Make("Roof");
        roof->layer = layers::RopeInteraction;
        roof->transform()->SetPosition({-2.0f, 6.0f, 4.0f});
        roof->AddComponent<engine::BoxCollider>()->size = {10.0f, 12.0f, 10.0f};
        DestroyGameObject* target = Destructible("GangsterCar");
        target->transform()->SetPositionAndRotation(c.at, engine::Quaternion::Euler(c.angles));
        // Its own body is looked through.
        target->gameObject()->AddComponent<engine::BoxCollider>()->size = {2.0f, 1.4f, 4.0f};
        Frames(2);
        target->DestroyCar();
        Run(0.6);
        GameObject* wreck = rt->Find("CarWreck(Clone)");
        ASSERT_NE(wreck, nullptr);
        const Vector3 p = wreck->transform()->position();
        EXPECT_NEAR(p.x, c.at.x, 1e-3f);
        EXPECT_NEAR(p.y, c.ground, 1e-3f);
        EXPECT_NEAR(p.z, c.at.z, 1e-3f);
        const Vector3 angles = wreck->transform()->eulerAngles();
        EXPECT_NEAR(angles.y, c.angles.y, 1e-2f);
        EXPECT_NEAR(std::fmod(angles.x + 180.0f, 360.0f), 180.0f, 1e-2f);
        EXPECT_NEAR(std::fmod(angles.z + 180.0f, 360.0f), 180.0f, 1e-2f);
    }
}

TEST_F(ObjectiveScriptsTest, BlownUpDestructiblesCountInTheMissionsThatCountThem) {
    struct Case {
        int mission;
        const char* name;
        bool counts;
    };
    const Case cases[] = {
        {3, "Van", true},          {3, "GangsterCar", true},  {17, "GangsterCar", true},
        {17, "Truck", false},      {4, "GangsterCar", true},  {21, "GangsterCar", true},
        {8, "GangsterCar", false}, {9, "GangsterCar", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " " + c.name);
        Boot();
        Choose(c.mission);
        Open();
        RegisterRemains();
        Destructible(c.name)->DestroyCar();
        Run(0.6);
        EXPECT_EQ(director->TotalCarsHitted, c.counts ? 1 : 0);
        EXPECT_EQ(hud->CurrentCarHit, c.counts ? 1 : 0);
    }
    // Mission 17 wants five: "at least", so every car beyond the fifth asks again.
    Boot();
    Choose(17);
    Open();
    RegisterRemains();
    for (int car = 1; car <= 6; ++car) {
        Destructible("GangsterCar")->DestroyCar();
        Run(0.6);
        EXPECT_EQ(WinAsked(), car >= 5) << car;
        hud->CancelInvoke("ShowMissionAccomplished");
    }
}

TEST_F(ObjectiveScriptsTest, MissionNineMovesTheArrowOnWithEveryWreck) {
    configure = [this](LevelsData& mission) {
        if (mission.levelID == 9) {
            for (int k = 0; k < 3; ++k) {
                mission.ArrowTargets.emplace_back(Make("Target", mission.gameObject(), false));
            }
        }
    };
    Choose(9);
    Open();
    RegisterRemains();
    director->Arrow->SetActive(true);
    Frames(1);
    ArrowFollowTarget* arrow = ArrowFollowTarget::Instance;
    ASSERT_NE(arrow, nullptr);
    arrow->UpdateArrowTarget();
    Destructible("Van")->DestroyCar();
    Run(0.6);
    EXPECT_EQ(arrow->TargetIndex, 2);
    EXPECT_EQ(director->TotalCarsHitted, 0);
}

TEST_F(ObjectiveScriptsTest, AScriptedBlowUpLeavesItsWreckAndReportsNothing) {
    Choose(3);
    Open();
    RegisterRemains();
    DestroyGameObject* van = Destructible("Van");
    van->destroyOnStart = true;
    engine::Ref<GameObject> alive(van->gameObject());
    Run(2.9);
    EXPECT_EQ(wrecks, 0);
    Run(0.2);
    EXPECT_EQ(wrecks, 1);
    EXPECT_TRUE(alive);
    Run(2.0);
    EXPECT_FALSE(alive);
    EXPECT_EQ(director->TotalCarsHitted, 0);
}

TEST_F(ObjectiveScriptsTest, TheFirstThingBlownUpInTheTutorialMovesItsGuidanceOn) {
    Choose(1);
    gm->IsTutorialMode = true;
    Open();
    RegisterRemains();
    Destructible("Target")->DestroyCar();
    EXPECT_FALSE(hud->IsEyeFireUsed);
    Run(0.6);
    EXPECT_TRUE(hud->IsEyeFireUsed);
    EXPECT_EQ(wrecks, 1);
}

TEST_F(ObjectiveScriptsTest, APersonBurnsOnceIntoABurntBody) {
    Choose(2);  // one person to deal with
    Open();
    RegisterRemains();
    GameObject* sniper = Make("Sniper");
    sniper->transform()->SetPositionAndRotation({1.0f, 20.0f, 3.0f},
                                                engine::Quaternion::Euler(0.0f, 120.0f, 0.0f));
    auto* human = sniper->AddComponent<DestroyHuman>();
    human->FiredBody = "FiredBody";
    engine::Ref<GameObject> alive(sniper);
    human->FireHuman();
    human->FireHuman();  // the beam stays on the person for another frame
    EXPECT_EQ(director->TotalEnemiesKilled, 1);
    EXPECT_EQ(hud->CurrentEnemyHit, 1);
    EXPECT_EQ(bodies, 1);
    EXPECT_TRUE(WinAsked());
    ASSERT_TRUE(human->FiredBodyInstance);
    EXPECT_EQ(human->FiredBodyInstance->transform()->position(), Vector3(1.0f, 20.0f, 3.0f));
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(ObjectiveScriptsTest, ADeathCountsOnlyEnemiesOfTheMissionsThatCountThem) {
    struct Case {
        int mission;
        int levelID;  // of the descriptor the mission activates
        const char* name;
        bool counts;
    };
    const Case cases[] = {
        {2, 2, "Enemy", true},          {13, 13, "EnemyWalking", true}, {2, 2, "Gangster", false},
        {20, 20, "Enemy", false},       {15, 20, "Enemy", true},        {20, 11, "Enemy", true},
        {15, 15, "EnemyWalking", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " " + c.name);
        Boot();
        configure = [c](LevelsData& mission) {
            if (mission.levelID == c.mission) {
                mission.levelID = c.levelID;
            }
        };
        Choose(c.mission);
        Open();
        Make(c.name)->AddComponent<DestroyHuman>()->CheckLevel();
        EXPECT_EQ(director->TotalEnemiesKilled, c.counts ? 1 : 0);
    }
}

TEST_F(ObjectiveScriptsTest, EveryFirePutOutCounts) {
    Choose(13);  // four fires
    Open();
    std::vector<StopFire*> fires;
    for (int k = 0; k < 4; ++k) {
        GameObject* spot = Make("FireSpot");
        auto* fire = spot->AddComponent<StopFire>();
        fire->fire = Make("fire", spot);
        fire->smoke = Make("smoke", spot, false);
        fires.push_back(fire);
    }
    for (int k = 0; k < 3; ++k) {
        fires[static_cast<size_t>(k)]->SetSmoke();
    }
    EXPECT_FALSE(fires[0]->fire->activeSelf());
    EXPECT_TRUE(fires[0]->smoke->activeSelf());
    EXPECT_FALSE(WinAsked());
    fires[3]->SetSmoke();
    EXPECT_TRUE(WinAsked());
    EXPECT_EQ(hud->CurrentEnemyHit, 4);
    // A fire has no guard of its own: reaching it again counts again (past the target now).
    hud->CancelInvoke("ShowMissionAccomplished");
    fires[0]->SetSmoke();
    EXPECT_EQ(director->TotalEnemiesKilled, 5);
    EXPECT_FALSE(WinAsked());
}

TEST_F(ObjectiveScriptsTest, AKnockOutCountsMovesTheArrowAndTheBodyGoesLater) {
    configure = [this](LevelsData& mission) {
        if (mission.levelID == 11) {
            for (int k = 0; k < 3; ++k) {
                mission.ArrowTargets.emplace_back(Make("Bomber", mission.gameObject(), false));
            }
        }
    };
    Choose(11);  // three bombers
    Open();
    director->Arrow->SetActive(true);
    Frames(1);
    std::vector<CheckLevelOnPunchingMission*> bombers;
    for (int k = 0; k < 3; ++k) {
        bombers.push_back(Make("Enemy")->AddComponent<CheckLevelOnPunchingMission>());
    }
    bombers[0]->ChecKLevel();
    bombers[1]->OnlyChecKLevel();
    EXPECT_EQ(director->TotalEnemiesKilled, 2);
    EXPECT_EQ(ArrowFollowTarget::Instance->TargetIndex, 1) << "only ChecKLevel moves the arrow";
    bombers[2]->ChecKLevel();
    EXPECT_TRUE(WinAsked());

    engine::Ref<GameObject> body(bombers[0]->gameObject());
    bombers[0]->DestroyMan();
    Run(1.9);
    EXPECT_TRUE(body);
    Run(0.2);
    EXPECT_FALSE(body);
}

TEST_F(ObjectiveScriptsTest, TheTutorialEndsWhenItsCarReachesTheParkingBay) {
    Choose(1);
    gm->IsTutorialMode = true;
    Open();
    auto* car = Make("PlayerCar")->AddComponent<PlayerCar>();
    car->OnTriggerEnter(Touchable("Kerb", "Untagged"));
    EXPECT_FALSE(car->parked());
    EXPECT_FALSE(gm->IsGameEnded);
    car->OnTriggerEnter(Touchable("ParkingBay", "Parking"));
    EXPECT_TRUE(car->parked());
    EXPECT_TRUE(gm->IsGameEnded);
}

TEST_F(ObjectiveScriptsTest, ATimedObjectGoesOnTime) {
    Choose(1);
    Open();
    GameObject* wreck = Make("Wreck");
    wreck->AddComponent<DestroyObject>()->WaitTimeBeforeDestroy = 3;
    engine::Ref<GameObject> alive(wreck);
    Run(2.9);
    EXPECT_TRUE(alive);
    Run(0.2);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace game
