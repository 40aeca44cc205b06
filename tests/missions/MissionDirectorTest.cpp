// The mission director's start-up and hand-over, the descriptor's opening timers, riding and
// walking, a selection the menu should never have made, and the open city's call missions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/MissionSelection.h"
#include "platform/runtime/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/HudSceneFixture.h"
#include "ui/GameUI.h"

namespace game {
namespace {

using testing::HudScene;

// Hero() and Orbit() look things up without a check, so they belong after Open() and need an
// index, or a camera component, that exists.
class MissionDirectorTest : public HudScene {
protected:
    // Asks activeInHierarchy(), so an object that is itself on under a switched-off parent counts
    // as not active, and so does an empty reference.
    bool Active(const engine::Ref<engine::GameObject>& o) const {
        return o && o->activeInHierarchy();
    }
    engine::GameObject* Hero(int index) const {
        return director->GlacivarPlayers[static_cast<size_t>(index)].get();
    }
    const engine::ThirdPersonCamera& Orbit() const {
        return *director->ThirdPersonCamera->GetComponent<engine::ThirdPersonCamera>();
    }
};

// Mission numbers count from 1 and the lists from 0, so mission 11 is found at index 10. The Run()
// calls add up to 5.2 s, 7.2 s and 8.2 s, each landing just past the step it checks.
TEST_F(MissionDirectorTest, ACareerMissionStartsItsGroupHeroAndHandOverOnTime) {
    Choose(11, 2);
    Open();
    EXPECT_EQ(director->SelectedMission, 11);
    EXPECT_EQ(LevelsData::Instance, &Mission(11));
    EXPECT_TRUE(Active(director->Missions[10]));
    // Mission 11 announces five checkpoints; from its start, for the run, three.
    EXPECT_EQ(gm->LevelsDataList[10]->TotalCheckPoints, 3);
    // The chosen hero at the mission's start, the orbit camera behind it.
    EXPECT_EQ(director->SelectedHero, 2);
    EXPECT_TRUE(Hero(2)->activeSelf());
    EXPECT_FALSE(Hero(0)->activeSelf());
    EXPECT_EQ(Hero(2)->transform()->position(),
              director->MissionStartPositions[10]->transform()->position());
    EXPECT_EQ(Orbit().target.get(), Hero(2));
    EXPECT_EQ(director->ThirdPersonHeroCombatAndShooter.get(), Hero(2));
    EXPECT_TRUE(Shown(hud->MissionDescriptionPanel));
    // The intro flight is the only view until the hand-over.
    EXPECT_TRUE(Shown(Mission(11).StartCamera));
    EXPECT_FALSE(Shown(hud->extraCam)) << "nothing drawn under the intro";

    Run(5.2);  // the fade to black comes at 5 s
    EXPECT_TRUE(Shown(director->BlackIn));
    EXPECT_FALSE(Shown(director->ThirdPersonCamera));
    EXPECT_FALSE(Shown(hud->extraCam));
    Run(2.0);  // control at 7 s
    EXPECT_TRUE(Shown(director->ThirdPersonCamera));
    EXPECT_TRUE(Shown(hud->PlayerControls));
    EXPECT_FALSE(Shown(hud->extraCam));
    EXPECT_FALSE(Shown(Mission(11).StartCamera));
    EXPECT_EQ(hud->LevelTime, 0);
    Run(1.0);  // the clock and the arrow at 8 s
    EXPECT_EQ(hud->LevelTime, 350);
    EXPECT_TRUE(Shown(director->Arrow));
    EXPECT_FALSE(Shown(director->BlackOut));
}

// handOver says whether the opening timers switch to the orbit camera by themselves, and arrow
// whether the mission shows the arrow once they have. Missions 6 and 8 hand over without an arrow,
// 9 does both, and 17 waits for its intro to end.
TEST_F(MissionDirectorTest, TheArrowAndTheHandOverFollowTheMission) {
    struct Case {
        int mission;
        bool arrow;
        bool handOver;
    };
    for (const Case c :
         {Case{6, false, true}, Case{8, false, true}, Case{9, true, true}, Case{17, true, false}}) {
        SCOPED_TRACE(c.mission);
        Boot();
        Choose(c.mission);
        Open();
        Run(8.1);
        EXPECT_EQ(Shown(director->ThirdPersonCamera), c.handOver);
        // The arrow needs the hand-over first. Mission 17 has arrow true but handOver false, so
        // none is expected at 8.1 s, only after DisableAnimatedCamera() and 3.1 s more.
        EXPECT_EQ(Shown(director->Arrow), c.handOver && c.arrow);
        if (!c.handOver) {
            // Mission 17's own intro hands over when it ends.
            director->DisableAnimatedCamera();
            Run(3.1);
            EXPECT_TRUE(Shown(director->ThirdPersonCamera));
            EXPECT_TRUE(Shown(director->Arrow));
        }
    }
}

// Missions 7 and 8 take opposite paths: StartMissionNow() shows missionReal for 8 but not for 7,
// and so do the opening timers, while missionStart ends up off for both.
TEST_F(MissionDirectorTest, TheOpeningSetUpMakesWayForTheRealOneInSomeMissions) {
    for (const int id : {7, 8}) {
        SCOPED_TRACE(id);
        Boot();
        Choose(id);
        Open();
        LevelsData& mission = Mission(id);
        mission.StartMissionNow();  // near the last checkpoint
        EXPECT_EQ(Shown(mission.missionReal), id != 7);
        // Switched off by hand so that the check after 8.1 s cannot pass on what StartMissionNow()
        // left behind: for mission 8 the opening has to turn it on again.
        mission.missionReal->SetActive(false);
        Run(8.1);
        EXPECT_FALSE(Shown(mission.missionStart));
        EXPECT_EQ(Shown(mission.missionReal), id == 8);
    }
    // The group activated last is the one that counts.
    Mission(3).gameObject()->SetActive(true);
    EXPECT_EQ(LevelsData::Instance, &Mission(3));
}

TEST_F(MissionDirectorTest, AMissionThatStartsRidingSeatsTheHeroInTheReadyVehicle) {
    configure = [](LevelsData& mission) {
        mission.UseHoverCar = mission.levelID == 10;
        // Both set: the board comes, and the hero still starts seated.
        mission.UseHoverBoard = mission.levelID == 12;
        // The "or" keeps what the first assignment gave: mission 10 stays true through the left
        // half, mission 12 becomes true through the right, and the others stay false.
        mission.UseHoverCar = mission.UseHoverCar || mission.levelID == 12;
    };
    Choose(10);
    Open();
    EXPECT_FALSE(Hero(0)->activeSelf());
    EXPECT_TRUE(hud->IsDriving);
    // The spawn point moves after Open() and the car must still turn up there, so its place has to
    // be read when the vehicle is made ready, not at start-up.
    Mission(10).carSpawnPoint->transform()->SetLocalPosition({5.0f, 1.0f, 9.0f});
    // 7.3 s is past the hand-over at 7 s but short of the 8 s at which mission 11, on foot, gets
    // its clock.
    Run(7.3);
    EXPECT_TRUE(Shown(director->carReady));
    EXPECT_EQ(director->carReady->transform()->localPosition(), engine::Vector3(5.0f, 1.0f, 9.0f));
    EXPECT_TRUE(hud->IsCarControlsOn);
    EXPECT_TRUE(Shown(hud->MainPanel));
    EXPECT_FALSE(Shown(hud->PlayerControls));
    EXPECT_EQ(hud->LevelTime, 150) << "the ready vehicle starts the clock";

    Boot();
    configure = [](LevelsData& mission) {
        mission.UseHoverBoard = mission.levelID == 12;
        mission.UseHoverCar = mission.levelID == 12;
    };
    Choose(12);
    Open();
    EXPECT_TRUE(Shown(director->HoverBoard));
    // The board is there right after Open(), 1 up and 2 along the world's z axis from the hero,
    // whose transform keeps its place while he is switched off.
    EXPECT_EQ(director->HoverBoard->transform()->position(),
              Hero(0)->transform()->position() + engine::Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_FALSE(Hero(0)->activeSelf());
    EXPECT_FALSE(hud->IsDriving) << "the board was tested first";
}

TEST_F(MissionDirectorTest, FreeRoamingPutsTheHeroAtTheFirstStartWithNoClockOrArrow) {
    gm->IsFreeMode = true;
    gm->SelectedHero = gm->HerosDataList[2];
    Open();
    EXPECT_TRUE(Hero(2)->activeSelf());
    EXPECT_EQ(Hero(2)->transform()->position(),
              director->MissionStartPositions[0]->transform()->position());
    EXPECT_TRUE(Shown(director->openWorldMode));
    EXPECT_TRUE(Shown(hud->MainPanel));
    // Ten seconds is past the 8 s at which a career mission starts its clock and arrow, so their
    // absence means they were not started, rather than not yet due.
    Run(10.0);
    EXPECT_TRUE(Shown(hud->PlayerControls));
    EXPECT_FALSE(Shown(director->Arrow));
    EXPECT_EQ(hud->LevelTime, 0);
    EXPECT_FALSE(Shown(hud->TimeImage));
}

TEST_F(MissionDirectorTest, GettingOffKeepsTheHeadingButNotTheTilt) {
    Choose(4);
    Open();
    engine::GameObject* rider = Make("BoardRider", nullptr, false);
    engine::GameObject* camera = Make("HoverBoardCamera", nullptr, false);
    // One rider fills all five slots, so the test can watch a single object whichever slot the
    // hero's index picks.
    for (int i = 0; i < 5; ++i) {
        director->HoverBoardPlayers.emplace_back(rider);
    }
    director->HoverBoardCamera = camera;
    director->ActivateHoverBoardAndPlayer();
    EXPECT_TRUE(rider->activeSelf());
    EXPECT_FALSE(Hero(0)->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    // The pitch of 12 and the roll of -8 must be dropped and the heading of 75 kept, so that the
    // hero stands upright where the rider was.
    rider->transform()->SetPositionAndRotation({3.0f, 1.0f, 4.0f},
                                               engine::Quaternion::Euler(12.0f, 75.0f, -8.0f));
    director->SetGlacivarPlayerOnExitFromHoverBoard();
    EXPECT_TRUE(Hero(0)->activeSelf());
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    const engine::Vector3 angles = Hero(0)->transform()->rotation().eulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 75.0f, 1e-3f);
    EXPECT_EQ(Hero(0)->transform()->position(), engine::Vector3(3.0f, 1.0f, 4.0f));
    EXPECT_EQ(Orbit().target.get(), Hero(0));
}

TEST_F(MissionDirectorTest, ASelectionTheMenuShouldNeverHaveMadeStartsASafeMission) {
    struct Case {
        const char* what;
        std::function<void(GameManager&)> spoil;
        int mission;
        int hero;
    };
    // With missions 2 and 3 unlocked, an unusable mission falls back to 3, not to the 2 that
    // Choose() picked. A bad hero alone leaves mission 2 in place and falls back to hero 0.
    const std::vector<Case> cases = {
        {"nothing chosen", [](GameManager& g) { g.SelectedLevel = nullptr; }, 3, 0},
        {"a locked mission", [](GameManager& g) { g.SelectedLevel = g.LevelsDataList[20]; }, 3, 0},
        {"a mission from no catalogue",
         [](GameManager& g) {
             // The copy has the same contents as mission 2's entry but is another object, so
             // comparing level numbers would let it through; the entry has to be recognised by
             // identity.
             g.SelectedLevel = std::make_shared<LevelItem>(*g.LevelsDataList[1]);
         },
         3, 0},
        {"a hero from no list",
         [](GameManager& g) {
             g.SelectedLevel = g.LevelsDataList[1];
             g.SelectedHero =
                 std::make_shared<HeroItem>(9, "Glacivar9", false, 0, 0.0f, 0.0f, 0.0f);
         },
         2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        gm->LevelsDataList[1]->IsLocked = false;
        gm->LevelsDataList[2]->IsLocked = false;
        Choose(2);
        c.spoil(*gm);
        engine::LogCapture log;
        Open();
        EXPECT_EQ(director->SelectedMission, c.mission);
        // The game manager's number counts from 0, so mission 3 is stored as 2.
        EXPECT_EQ(gm->selectedMission, c.mission - 1);
        EXPECT_EQ(director->SelectedHero, c.hero);
        EXPECT_TRUE(Hero(c.hero)->activeSelf());
        EXPECT_FALSE(log.lines.empty());
    }
    // With five models the valid indices are 0 to 4: 7 falls back to 0, and 4, the last, is kept.
    EXPECT_EQ(MissionSelection::HeroModelIndex(7, 5), 0);
    EXPECT_EQ(MissionSelection::HeroModelIndex(4, 5), 4);
}

// The open city's call missions, with three small templates of the test's own.
class CallMissionTest : public MissionDirectorTest {
protected:
    // Registers prefabs named Call0, Call1 and so on, and gives the director their names. The ids
    // go round through i % 3, so a fourth template would be mission 3 again. It needs the running
    // director, so call it after Open().
    void Templates(int count) {
        const int ids[] = {3, 14, 22};
        for (int i = 0; i < count; ++i) {
            const int id = ids[i % 3];
            engine::Prefab prefab;
            prefab.name = "Call" + std::to_string(i);
            // The id is captured by value because the function is stored in the prefab and can run
            // after this loop's variable is gone.
            prefab.build = [id](engine::GameObject& root) {
                root.transform()->SetPosition({100.0f, 0.0f, static_cast<float>(id)});
                // The z position carries the id and the root is turned by 40 degrees, so a test
                // can see that a copy keeps the template's position and drops its rotation.
                root.transform()->SetRotation(engine::Quaternion::Euler(0.0f, 40.0f, 0.0f));
                auto* data = root.AddComponent<LevelsData>();
                data->levelID = id;
                data->IsCarsHitLevel = id == 3;
                data->IsStuntLevel = id == 14;
                data->IsEnemyHitLevel = id == 22;
                engine::GameObject* camera =
                    root.runtime().CreateObject("StartCamera", root.transform());
                data->StartCamera = camera;
                data->CameraPath = root.runtime().CreateObject("CameraPath", root.transform());
            };
            engine::Resources::Of(*rt).Register(prefab);
            director->missionPrefabs.push_back(prefab.name);
        }
    }
    // Makes n offers and turns each one down, returning the missions in the order offered.
    // SelectedMission is read before the decline, while the offer still stands.
    std::vector<int> Offers(int n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            director->SetOpenWorldChallenge();
            ids.push_back(director->SelectedMission);
            director->DestroyOnDecline();
            Frames(1);
        }
        return ids;
    }
};

TEST_F(CallMissionTest, AnOfferCopiesATemplateSwitchedOffAndMakesItsMissionTheSelectedOne) {
    gm->IsFreeMode = true;
    Open();
    Templates(3);
    gm->LevelsDataList[2]->TotalCarsToHit = 0;
    // The test cannot choose the draw, so it draws again until mission 3 comes up, at most 20
    // times. Declining before drawing leaves the wanted offer in place when the loop ends; the
    // first decline happens with nothing on offer.
    for (int tries = 0; tries < 20 && director->SelectedMission != 3; ++tries) {
        director->DestroyOnDecline();
        director->SetOpenWorldChallenge();
    }
    ASSERT_EQ(director->SelectedMission, 3);
    engine::GameObject* copy = director->currentLevelObj.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(LevelsData::Instance, copy->GetComponent<LevelsData>()) << "not started yet";
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(100.0f, 0.0f, 3.0f));
    EXPECT_EQ(copy->transform()->rotation(), engine::Quaternion::identity());
    EXPECT_EQ(gm->SelectedLevel, gm->LevelsDataList[2]);
    EXPECT_EQ(gm->LevelsDataList[2]->TotalCarsToHit, 1);

    director->StarOpenWorldLevel();
    director->DisableCutSceneCamera();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(LevelsData::Instance, copy->GetComponent<LevelsData>());
    Run(7.1);
    EXPECT_FALSE(Shown(copy->GetComponent<LevelsData>()->StartCamera));
    EXPECT_TRUE(hud->IsDriving) << "mission 3 is driven";

    // The two counters belong to one call and go back to 0 when it is completed, while the cash
    // stays at 150.
    director->TotalCarsHitted = 1;
    director->TotalEnemiesKilled = 2;
    director->CashCollected = 150;
    director->CompleteOpenWorldLevel();
    Frames(1);
    EXPECT_EQ(director->currentLevelObj.get(), nullptr);
    EXPECT_EQ(director->TotalCarsHitted, 0);
    EXPECT_EQ(director->TotalEnemiesKilled, 0);
    EXPECT_EQ(director->CashCollected, 150);
    EXPECT_FALSE(hud->IsDriving);
    EXPECT_TRUE(Shown(hud->PlayerControls));
    // The vehicle panel is off after the call; getting on a vehicle brings it back.
    EXPECT_FALSE(Shown(hud->CarControls));
    hud->GetOnHoverBoard();
    EXPECT_TRUE(Shown(hud->CarControls));
}

// After a fresh Boot() the same twelve offers must come in the same order, so the draw may not
// depend on the time of day or on anything that outlives the scene.
TEST_F(CallMissionTest, FewerThanTwelveTemplatesAreDrawnFromAndTheSameRunOffersTheSameCalls) {
    gm->IsFreeMode = true;
    Open();
    Templates(3);
    const std::vector<int> first = Offers(12);
    for (const int id : first) {
        EXPECT_TRUE(id == 3 || id == 14 || id == 22) << id;
    }
    Boot();
    gm->IsFreeMode = true;
    Open();
    Templates(3);
    EXPECT_EQ(Offers(12), first);
}

TEST_F(CallMissionTest, WithNoTemplatesNothingIsOffered) {
    gm->IsFreeMode = true;
    Open();
    engine::LogCapture log;
    director->SetOpenWorldChallenge();
    EXPECT_EQ(director->currentLevelObj.get(), nullptr);
    EXPECT_EQ(director->SelectedMission, 0);
    // Exactly one line: the empty list is reported once, and neither the copy nor the selected
    // mission changes.
    ASSERT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace game
