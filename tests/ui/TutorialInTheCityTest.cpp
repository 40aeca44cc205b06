// The tutorial played through in the real gameplay scene with the player's controls: the map
// key opens and closes the big map, the look axes turn the camera, the rope, beam, ice and
// get-in keys press the HUD's buttons, the movement axes walk and drive. The game runs as the
// program runs it (headless, fixed 1/60 s frames) and goes through the menu into the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameScriptTarget.h"
#include "app/KeyBindings.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "core/GameManager.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "missions/MyArrowLookAt.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"
#include "ui/PlayUI.h"
#include "vehicles/HoverCarPlayer.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

constexpr const char* kMenuToTutorial = R"(wait 1
click @AcceptPrivacy
wait 4
click @OnHeroSelectionPlayButtonClicked
wait 1
click @OnTutorialModeButtonClicked
wait 1
click @OnModeSelectionPlayButtonClicked
wait 3
click @SwitchScene
wait 3
)";

class TutorialInTheCityTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / "tutorial-in-the-city";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Nothing reaches out to the internet.
        std::ofstream(dir_ / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
        app::Options options;
        options.mode = app::RunMode::Headless;
        game_ = std::make_unique<app::Game>(options, dir_.string());
        target_ = std::make_unique<app::GameScriptTarget>(rt(), nullptr);
        presser_ = std::make_unique<app::ActionPresser>(rt(), input());
        app::Script script;
        std::string error;
        ASSERT_TRUE(app::ParseScript(kMenuToTutorial, script, error)) << error;
        app::ScriptDriver driver(std::move(script), "menu", *target_);
        double realTime = 0.0;
        while (driver.Step(realTime) == app::ScriptDriver::Status::Running) {
            rt().Frame(kFrame);
            realTime += kFrame;
        }
        ASSERT_NE(PlayUI::Instance, nullptr) << "the gameplay scene is open";
        ASSERT_TRUE(GameManager::Instance()->IsTutorialMode);
        GameObject* camera = rt().Find("ThirdPersonCamera");
        ASSERT_NE(camera, nullptr);
        orbit_ = camera->GetComponent<engine::ThirdPersonCamera>();
    }
    void TearDown() override {
        presser_.reset();
        target_.reset();
        game_.reset();
        fs::remove_all(dir_);
    }

    engine::Runtime& rt() { return game_->runtime(); }
    engine::Input& input() { return rt().Service<engine::Input>(); }
    PlayUI& hud() { return *PlayUI::Instance; }
    GlacivarPlayer& hero() { return *GlacivarPlayer::Instance; }
    Vector3 HeroAt() { return hero().transform()->position(); }
    void Run(double seconds) { engine::testing::RunSeconds(rt(), seconds, kFrame); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return engine::testing::RunUntil(rt(), kFrame, done, static_cast<float>(seconds));
    }
    static bool Shown(const PlayUI::ObjectRef& o) { return o && o->activeInHierarchy(); }
    // A key of the keyboard's action table: it presses the control of that action that shows
    // on screen with nothing over it, as a finger would.
    bool Showing(const char* action) {
        engine::Vector2 centre;
        return presser_->FindShowing(action, &centre) != nullptr;
    }
    void Hold(const char* action) { presser_->Down(action, engine::InputSource::Script); }
    void Let(const char* action) { presser_->Up(action, engine::InputSource::Script); }
    void Tap(const char* action) {
        ASSERT_TRUE(Showing(action)) << action << " shows";
        Hold(action);
        rt().Frame(kFrame);
        Let(action);
        Run(0.1);
    }
    void Axis(const char* name, float value) {
        input().SetAxis(name, value, engine::InputSource::Script);
    }

    // One frame of the look axes towards `target`, as the mouse or the right stick turns the
    // view; `level` keeps the view's tilt (for walking).
    void TurnTowards(const Vector3& target, bool level = false) {
        const Vector3 d = (target - orbit_->transform()->position()).normalized();
        const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        const float pitch = level ? 10.0f : -std::asin(d.y) * engine::Mathf::Rad2Deg;
        const float turn = std::fmod(yaw - orbit_->yaw() + 540.0f, 360.0f) - 180.0f;
        Axis("Mouse X", turn * 0.85f / orbit_->sensitivity);
        Axis("Mouse Y", (orbit_->pitch() - pitch) * 0.85f / orbit_->sensitivity);
        rt().Frame(kFrame);
        Axis("Mouse X", 0.0f);
        Axis("Mouse Y", 0.0f);
    }
    void LookAt(const Vector3& target) {
        for (int i = 0; i < 12; ++i) {
            TurnTowards(target);
        }
        rt().Frame(kFrame);
    }
    // Walks forward with the view turned towards `target` until `done` or `seconds` pass.
    bool WalkTowards(const std::function<Vector3()>& target, const std::function<bool()>& done,
                     double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                Axis("Vertical", 0.0f);
                return true;
            }
            Axis("Vertical", 1.0f);
            TurnTowards(target(), true);
        }
        Axis("Vertical", 0.0f);
        return done();
    }

    fs::path dir_;
    std::unique_ptr<app::Game> game_;
    std::unique_ptr<app::GameScriptTarget> target_;
    std::unique_ptr<app::ActionPresser> presser_;
    engine::ThirdPersonCamera* orbit_ = nullptr;
};

// The hints that show, by name.
std::vector<std::string> Hints(const PlayUI& h) {
    const struct {
        const char* name;
        PlayUI::ObjectRef PlayUI::*field;
    } kHints[] = {{"map", &PlayUI::UseMapImage},           {"rope", &PlayUI::UseRopeImage},
                  {"joystick", &PlayUI::UseJoystickImage}, {"eye", &PlayUI::UseEyeFireImage},
                  {"ice", &PlayUI::UseSnowBtnImage},       {"car", &PlayUI::UseCarImage},
                  {"parking", &PlayUI::UsecarCheckpoint2}};
    std::vector<std::string> shown;
    for (const auto& hint : kHints) {
        if ((h.*hint.field) && (h.*hint.field)->activeInHierarchy()) {
            shown.push_back(hint.name);
        }
    }
    return shown;
}
using Names = std::vector<std::string>;

TEST_F(TutorialInTheCityTest, APlayerPlaysItFromTheMapToTheParkingBay) {
    PlayUI& h = hud();
    LevelManager& director = *LevelManager::Instance;
    const content::CityLayout* city = content::CityData::Find(rt());
    ASSERT_NE(city, nullptr);

    // 1. The map key, shown with its hint once the controls are in, opens the big map (the
    //    checkpoint is put out) and closes it (the rope comes).
    ASSERT_TRUE(RunUntil([&] { return Showing("BigMap"); }, 8.0));
    EXPECT_EQ(Hints(h), Names{"map"});
    EXPECT_FALSE(Showing("Rope"));
    Tap("BigMap");
    EXPECT_TRUE(h.isMapShown);
    EXPECT_TRUE(Shown(director.TutorialModeCheckPoint));
    Tap("BigMap");
    EXPECT_FALSE(h.isMapShown);
    EXPECT_EQ(Hints(h), Names{"rope"});

    // 2. The rope to the wall below the roof of the checkpoint, and a climb over its edge.
    const Vector3 checkPoint = director.TutorialModeCheckPoint->transform()->position();
    const content::Building* building = nullptr;
    for (const content::Building& b : city->buildings) {
        if (b.footprint.Contains(checkPoint.x, checkPoint.z)) {
            building = &b;
        }
    }
    ASSERT_NE(building, nullptr) << "the checkpoint stands on a roof";
    const content::Rect& roof = building->footprint;
    const Vector3 from = HeroAt();
    EXPECT_LT(Vector3::Distance(from, checkPoint), 60.0f) << "near the start";
    LookAt({std::clamp(from.x, roof.minX, roof.maxX), building->roofHeight - 1.5f,
            std::clamp(from.z, roof.minZ, roof.maxZ)});
    Tap("Rope");
    ASSERT_TRUE(RunUntil([] { return Player::Instance->SetRope; }, 1.0)) << "the rope caught";
    ASSERT_TRUE(RunUntil([] { return !Player::Instance->SetRope; }, 4.0));
    EXPECT_EQ(Hints(h), Names{"joystick"}) << "the first throw brings the stick";
    Axis("Vertical", 1.0f);
    Run(3.0);
    Axis("Vertical", 0.0f);
    Run(0.5);
    EXPECT_NEAR(HeroAt().y, building->roofHeight, 0.3f) << "on the roof";

    // 3. A walk to the checkpoint brings the beam and the pointer at the helicopter.
    ASSERT_TRUE(WalkTowards([&] { return checkPoint; }, [&] { return h.IsEyeFireUsed; }, 10.0));
    Run(0.2);
    EXPECT_TRUE(Showing("EyeBeam"));
    EXPECT_EQ(Hints(h), Names{"eye"});
    ASSERT_TRUE(h.myArrow && h.myArrow->gameObject()->activeInHierarchy());
    EXPECT_EQ(h.myArrow->target.get(), h.Heli.get());

    // 4. The beam held on the helicopter burns it; the ice comes, pointed at the car.
    ASSERT_TRUE(h.Heli);
    const Vector3 heli = h.Heli->transform()->position() + Vector3(0, 1.0f, 0);
    LookAt(heli);
    Hold("EyeBeam");
    const bool burnt = RunUntil(
        [&] {
            TurnTowards(heli);
            return Showing("IceThrow");
        },
        15.0);
    Let("EyeBeam");
    ASSERT_TRUE(burnt) << "the helicopter burns";
    EXPECT_EQ(Hints(h), Names{"ice"});
    EXPECT_EQ(h.myArrow->target.get(), h.Car.get());

    // 5. From the roof's edge, ice on the car in the street below: every control comes, and
    //    the walk to the hover car.
    ASSERT_TRUE(h.Car);
    const Vector3 car = h.Car->transform()->position() + Vector3(0, 0.8f, 0);
    WalkTowards([&] { return car; },
                [&] {
                    const Vector3 at = HeroAt();
                    return at.x < roof.minX + 2.0f || at.x > roof.maxX - 2.0f ||
                           at.z < roof.minZ + 2.0f || at.z > roof.maxZ - 2.0f;
                },
                6.0);
    LookAt(car);
    Tap("IceThrow");
    const bool frozen = RunUntil(
        [&] {
            TurnTowards(car);
            return h.IsSnowUsed;
        },
        4.0);
    ASSERT_TRUE(frozen) << "the car freezes";
    EXPECT_EQ(Hints(h), Names{"car"});
    for (const char* action : {"Jump", "Sprint", "Punch", "Rope", "EyeBeam", "IceThrow"}) {
        EXPECT_TRUE(Showing(action)) << action;
    }
    ASSERT_TRUE(RunUntil([&] { return Shown(director.TutorialModeCar); }, 3.0));
    EXPECT_EQ(Hints(h), Names{});
    EXPECT_TRUE(Shown(h.TutorialDescriptionPanel));

    // 6. Down from the roof, into the hover car: the driving card; closed, the bay's hint.
    const engine::Ref<GameObject> hoverCar = director.TutorialModeCar;
    ASSERT_TRUE(WalkTowards([&] { return hoverCar->transform()->position(); },
                            [&] { return Showing("GetOnOff"); }, 25.0))
        << "the get-in button shows by the car";
    Tap("GetOnOff");
    ASSERT_TRUE(h.IsCarUsed);
    ASSERT_TRUE(RunUntil([&] { return Shown(h.carTutorialPanal); }, 3.0));
    ASSERT_TRUE(
        engine::testing::ClickOperation(rt().Service<engine::UiSystem>(), "CloseCarTutorial"));
    Run(0.2);
    EXPECT_EQ(Hints(h), Names{"parking"});
    EXPECT_TRUE(Shown(director.TutorialModeParkingPoint));

    // 7. Driven into the bay (down its street, then along the next), the tutorial ends.
    const Vector3 bay = director.TutorialModeParkingPoint->transform()->position();
    const engine::Transform* driven = HoverCarPlayer::Instance->transform();
    auto driveTo = [&](const Vector3& to, float within) {
        for (int i = 0; i < static_cast<int>(20.0f / kFrame); ++i) {
            const Vector3 d = to - driven->position();
            if (std::hypot(d.x, d.z) < within || Shown(h.TutorialCompleteMainPanel)) {
                break;
            }
            const Vector3 ahead = driven->forward();
            const float error =
                std::fmod(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg -
                              std::atan2(ahead.x, ahead.z) * engine::Mathf::Rad2Deg + 540.0f,
                          360.0f) -
                180.0f;
            Axis("Horizontal", std::clamp(error / 25.0f, -1.0f, 1.0f));
            Axis("Vertical", std::abs(error) > 120.0f ? 0.6f : 1.0f);
            rt().Frame(kFrame);
        }
        Axis("Horizontal", 0.0f);
        Axis("Vertical", 0.0f);
    };
    driveTo({driven->position().x, 0, bay.z}, 6.0f);
    driveTo(bay, 1.0f);
    Run(0.5);
    EXPECT_TRUE(Shown(h.TutorialCompleteMainPanel));
    EXPECT_TRUE(Shown(h.RateUsOnTutorialPanel)) << "not rated yet";
    EXPECT_TRUE(GameManager::Instance()->IsGameEnded);
}

}  // namespace
}  // namespace game
