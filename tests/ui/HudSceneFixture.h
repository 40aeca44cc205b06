/*
 * Builds a runtime with its services and a hand-made gameplay scene, so that tests can step the
 * mission flow frame by frame. The constructor boots it; a test then picks mission and mode, may
 * set `configure`, and calls Open, which creates the director and the interface, fills in their
 * references and runs the first frame. After that Frames and Run move time on, and Shown, Alpha
 * and Mission read the state. The game code is reached through static Instance pointers as well,
 * so these are cleared whenever the runtime goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Toast.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/OnRewardedComplete.h"
#include "tests/support/FrameDriver.h"
#include "ui/PlayUI.h"

namespace game::testing {

// A small gameplay scene: the catalogue (GameManager on an in-memory store), the director
// with thirty mission groups and five heroes, and the interface with the panels the mission
// flow writes to, wired the way the scene builder wires them. Tests choose the mission and
// mode, then Open() runs the scene's start.
class HudScene : public ::testing::Test {
protected:
    // The step of every frame run here, in Boot and Open as in Frames and Run, so a test's timing
    // does not depend on the machine's speed.
    static constexpr float kFrame = 1.0f / 60.0f;

    HudScene() { Boot(); }
    ~HudScene() override {
        // The runtime goes first, because components may still use the Instance pointers while
        // they are torn down; clearing them afterwards leaves none pointing at a destroyed object
        // for the next test.
        rt.reset();
        Reset();
    }

    // A fresh run: a new runtime with its store, services and catalogue.
    void Boot() {
        rt.reset();
        Reset();
        rt = std::make_unique<engine::Runtime>();
        // Back to doing nothing, so a test that boots again does not inherit the earlier setting.
        // A test sets `configure` after Boot and before Open.
        configure = [](LevelsData&) {};
        menuLoads = 0;
        gameplayLoads = 0;
        // The store lives in memory, so every boot starts without saved progress and leaves none
        // behind.
        prefs = &rt->AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        rt->AddService<engine::TweenService>();
        toast = &rt->AddService<engine::Toast>();
        device = &rt->AddService<engine::DeviceServices>(*rt, engine::UrlOpener::Mode::Record);
        // Created after the services, so that they are already there when the catalogue starts in
        // the frame at the end of Boot.
        gm = rt->CreateObject("GameManager")->AddComponent<GameManager>();
        rt->CreateObject("Payer")->AddComponent<OnRewardedComplete>();
        // Both scenes build nothing and only count, so a test can see that a load was asked for
        // while its own scene stays in place. The counters start at 0 with each Boot.
        rt->RegisterScene("MainMenu", 1, [this](engine::Runtime&) { ++menuLoads; });
        rt->RegisterScene("GamePlay", 2, [this](engine::Runtime&) { ++gameplayLoads; });
        rt->Frame(kFrame);  // the catalogue and the saved progress
    }

    static void Reset() {
        LevelsData::Instance = nullptr;
        LevelManager::Instance = nullptr;
        ArrowFollowTarget::Instance = nullptr;
        PlayUI::Instance = nullptr;
    }

    // Career mission `id` with hero `hero` (0-based), unlocked for the test.
    void Choose(int id, int hero = 0) {
        // Mission ids start at 1 and the lists at 0: Choose(5) unlocks and selects entry 4 and
        // sets selectedMission to 4. An id of 0 would become a huge index. The lists are filled by
        // Boot's frame, so Choose comes after it.
        gm->LevelsDataList[static_cast<size_t>(id - 1)]->IsLocked = false;
        gm->SelectedLevel = gm->LevelsDataList[static_cast<size_t>(id - 1)];
        gm->selectedMission = id - 1;
        gm->SelectedHero = gm->HerosDataList[static_cast<size_t>(hero)];
    }

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr,
                             bool active = true) {
        engine::GameObject* o =
            rt->CreateObject(name, parent != nullptr ? parent->transform() : nullptr);
        o->SetActive(active);
        return o;
    }
    engine::Text* MakeText(const std::string& name, engine::GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<engine::Text>();
    }
    // Active and visible are separate states: CarControls starts active at alpha 0, PlayerControls
    // inactive at alpha 1.
    engine::GameObject* Group(const std::string& name, float alpha, bool active) {
        engine::GameObject* o = Make(name);
        o->AddComponent<engine::CanvasGroup>()->alpha = alpha;
        o->SetActive(active);
        return o;
    }
    // A panel whose message is the first child of its first child, as the offers expect.
    engine::GameObject* Offer(const std::string& name) {
        engine::GameObject* panel = Make(name);
        MakeText("Message", Make("Window", panel));
        panel->SetActive(false);
        return panel;
    }

    // The mission groups, heroes, cameras and panels, then the first frames of the scene.
    void Open() {
        // All references are filled in between BeginBuild and EndBuild, before the first frame, so
        // the scene's start finds them set. Both components are created ahead of the two Build
        // methods because BuildInterface writes to the director as well as to the interface.
        rt->BeginBuild();
        director = Make("LevelManager")->AddComponent<LevelManager>();
        hud = Make("Canvas")->AddComponent<PlayUI>();
        BuildDirector();
        BuildInterface();
        rt->EndBuild();
        rt->Frame(kFrame);
    }

    void BuildDirector() {
        engine::GameObject* missions = Make("Missions");
        engine::GameObject* starts = Make("MissionStartPositions");
        // Missions and MissionStartPositions run in parallel: mission `id` has entry id - 1 in
        // both, which is what the Mission method relies on.
        for (int id = 1; id <= 30; ++id) {
            engine::GameObject* group = Make("Level" + std::to_string(id), missions);
            auto* data = group->AddComponent<LevelsData>();
            data->levelID = id;
            data->missionStart = Make("missionStart", group);
            data->missionReal = Make("missionReal", group, false);
            data->missionEnd = Make("missionEnd", group, false);
            data->StartCamera = Make("StartCamera", group);
            data->CameraPath = Make("CameraPath", group);
            data->carSpawnPoint = Make("carSpawnPoint", group);
            // Runs once the default parts are in place, so a test can replace or clear any of
            // them, and before the group is hidden.
            configure(*data);
            group->SetActive(false);
            director->Missions.emplace_back(group);
            engine::GameObject* start = Make("Start" + std::to_string(id), starts);
            // Each mission starts at a place of its own, so a test can tell from the position
            // which one was used: mission 5 lies at (50, 0.2, 5), turned 90 degrees about the
            // vertical axis.
            start->transform()->SetPositionAndRotation(
                {static_cast<float>(id) * 10.0f, 0.2f, 5.0f},
                engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
            director->MissionStartPositions.emplace_back(start);
        }
        for (int i = 0; i < 5; ++i) {
            // The names count from 1 and the list from 0: entry 0 is GlacivarPlayer1. All five
            // start inactive.
            director->GlacivarPlayers.emplace_back(
                Make("GlacivarPlayer" + std::to_string(i + 1), nullptr, false));
        }
        engine::GameObject* camera = Make("ThirdPersonCamera", nullptr, false);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ThirdPersonCamera>();
        director->ThirdPersonCamera = camera;
        director->BlackIn = Make("BlackIn", nullptr, false);
        director->BlackOut = Make("BlackOut", nullptr, false);
        engine::GameObject* arrow = Make("Arrow");
        arrow->AddComponent<ArrowFollowTarget>();
        arrow->SetActive(false);
        director->Arrow = arrow;
        director->carReady = Make("carReady", nullptr, false);
        director->bikeReady = Make("bikeReady", nullptr, false);
        director->HoverBoard = Make("HoverBoard", nullptr, false);
        director->tutorialMode = Make("tutorialMode", nullptr, false);
        director->openWorldMode = Make("openWorldMode", nullptr, false);
    }

    void BuildInterface() {
        PlayUI& h = *hud;
        h.PlayerControls = Group("PlayerControls", 1.0f, false);
        h.CarControls = Group("CarControls", 0.0f, true);
        // Director and interface hold the same object, so what one does to the controls the other
        // sees.
        director->PlayerControls = h.PlayerControls;
        h.MainPanel = Make("MainPanel", nullptr, false);
        h.extraCam = Make("extraCam");
        h.MissionDescriptionPanel = Make("MissionDescriptionPanel", nullptr, false);
        h.MissionDescriptionText = MakeText("MissionDescriptionText");
        h.callMissionText = MakeText("callMissionText");
        h.TimeImage = Make("TimeImage", nullptr, false);
        h.TimeText = MakeText("TimeText");
        h.TutorialPanel = Group("TutorialPanel", 0.0f, false);
        // The three arrays go together by index, so a new counter needs its entry at the same
        // place in each. For k = 2 the object named EnemiesHitImage goes into h.EnemiesHitImage,
        // and the text made under it into h.TotalEnemiesToHitText.
        const char* kinds[] = {"CheckPointImage", "CarsHitImage", "EnemiesHitImage",
                               "HeliopterHitImage", "CashCollectImage"};
        PlayUI::ObjectRef* images[] = {&h.CheckPointImage, &h.CarsHitImage, &h.EnemiesHitImage,
                                       &h.HeliopterHitImage, &h.CashCollectImage};
        PlayUI::TextRef* texts[] = {&h.TotalCheckPointsText, &h.TotalCarsToHitText,
                                    &h.TotalEnemiesToHitText, &h.TotalHelicopterToHitText,
                                    &h.TotalCashCollectedText};
        for (int k = 0; k < 5; ++k) {
            engine::GameObject* image = Make(kinds[k], nullptr, false);
            *images[k] = image;
            *texts[k] = MakeText("Text", image);
        }
        h.RopeBar = Make("RopeBar");
        h.RopeFillBar = Make("RopeFillBar", h.RopeBar.get())->AddComponent<engine::Image>();
        for (int i = 0; i < 8; ++i) {
            h.controlsImages.emplace_back(
                Make("Selector" + std::to_string(i))->AddComponent<engine::Image>());
        }
        // The two colours differ in red, green and blue, so a highlighted selector cannot be taken
        // for a normal one.
        h.normal = {0.2f, 0.2f, 0.2f, 1.0f};
        h.highlight = {1.0f, 0.5f, 0.0f, 1.0f};
        h.RightControls = Make("RightControls");
        h.leftControls = Make("leftControls", nullptr, false);
        engine::GameObject* stick = Make("Joystick");
        stick->AddComponent<engine::RectTransform>();
        h.JoyStick = stick->AddComponent<engine::Joystick>();
        h.joyStickObj = stick;
        // Results.
        h.LevelCompleteMainPanel = Make("LevelCompleteMainPanel", nullptr, false);
        h.LevelCompletePanel = Make("LevelCompletePanel", nullptr, false);
        h.LevelCompleteRateUsPopUp = Make("LevelCompleteRateUsPopUp", nullptr, false);
        h.missionAccomplished = Group("missionAccomplished", 1.0f, false);
        h.stars = Make("stars", nullptr, false);
        h.EarningText = MakeText("EarningText");
        h.totalEarningText = MakeText("totalEarningText");
        h.TotalTimeTakeText = MakeText("TotalTimeTakeText");
        // Hidden twice over, inactive and at alpha 0, so showing it takes both a change of state
        // and a change of alpha.
        h.LevelFailPanel = Group("LevelFailPanel", 0.0f, false);
        h.failedHeaderTxt1 = MakeText("failedHeaderTxt1");
        h.failedHeaderTxt2 = MakeText("failedHeaderTxt2");
        h.blastPanal = Make("blastPanal", nullptr, false);
        h.rewardTxt = MakeText("rewardTxt");
        h.timeTxt = MakeText("timeTxt");
        h.totalRewards = MakeText("totalRewards");
        h.totalEarnings = MakeText("totalEarnings");
        h.failrewardTxt = MakeText("failrewardTxt");
        h.failtimeTxt = MakeText("failtimeTxt");
        h.failtotalRewards = MakeText("failtotalRewards");
        h.failtotalEarnings = MakeText("failtotalEarnings");
        h.doubleRewardPanal = Offer("doubleRewardPanal");
        h.doubleRewardNotification = Offer("doubleRewardNotification");
        h.skipLevelPanal = Offer("skipLevelPanal");
        h.LevelPausePanel = Make("LevelPausePanel", nullptr, false);
        h.LoadingPanelSimple = Make("LoadingPanelSimple", nullptr, false);
        h.failNextButton = Make("failNextButton", nullptr, false);
    }

    void Frames(int n) { engine::testing::RunFrameSteps(*rt, n, kFrame); }
    void Run(double seconds) { engine::testing::RunSeconds(*rt, seconds, kFrame); }
    // Only for objects made by Group, such as LevelFailPanel; those made by Make alone carry no
    // CanvasGroup to read.
    static float Alpha(const PlayUI::ObjectRef& o) {
        return o->GetComponent<engine::CanvasGroup>()->alpha;
    }
    // An unset reference counts as not shown. Alpha is not looked at, so CarControls as built,
    // active at alpha 0, counts as shown.
    static bool Shown(const PlayUI::ObjectRef& o) { return o && o->activeSelf(); }
    // Valid after Open, for ids 1 to 30. The group may be inactive; its descriptor can still be
    // read and changed.
    LevelsData& Mission(int id) {
        return *director->Missions[static_cast<size_t>(id - 1)]->GetComponent<LevelsData>();
    }

    // Owns what the raw pointers below point at, so none of them outlives a Boot. Boot sets prefs,
    // toast, device and gm anew; director and hud are set by Open and must not be used between the
    // two.
    std::unique_ptr<engine::Runtime> rt;
    int menuLoads = 0;
    int gameplayLoads = 0;
    engine::PlayerPrefs* prefs = nullptr;
    engine::Toast* toast = nullptr;
    engine::DeviceServices* device = nullptr;
    GameManager* gm = nullptr;
    LevelManager* director = nullptr;
    PlayUI* hud = nullptr;
    // What a test sets on every mission's descriptor before the scene opens.
    std::function<void(LevelsData&)> configure = [](LevelsData&) {};
};

}  // namespace game::testing
