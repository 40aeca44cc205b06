// The tutorial played through in the real gameplay scene with the player's controls: the map
// key opens and closes the big map, the look axes turn the camera, the rope, beam, ice and
// get-in keys press the HUD's buttons, the movement axes walk and drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "core/GameManager.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "missions/MyArrowLookAt.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/UiDriver.h"
#include "tests/ui/PlaySceneFixture.h"
#include "vehicles/HoverCarPlayer.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

class TutorialInTheCityTest : public testing::PlayScene {
protected:
    void SetUp() override {
        Open("OnTutorialModeButtonClicked");
        ASSERT_TRUE(GameManager::Instance()->IsTutorialMode);
    }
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

    // 6. Down from the roof to the hover car: by it the hero's actions make way for the
    //    get-in button, and come back a step away; in the car, the driving card; closed, the
    //    bay's hint.
    const engine::Ref<GameObject> hoverCar = director.TutorialModeCar;
    auto toCar = [&] { return hoverCar->transform()->position(); };
    const char* kActions[] = {"Rope", "EyeBeam", "Punch", "Sprint", "Jump", "IceThrow"};
    ASSERT_TRUE(WalkTowards(
        toCar, [&] { return Showing("GetOnOff"); }, 25.0))
        << "the get-in button shows by the car";
    for (const char* action : kActions) {
        EXPECT_FALSE(Showing(action)) << action;
    }
    Axis("Vertical", -1.0f);
    EXPECT_TRUE(RunUntil([&] { return !Showing("GetOnOff"); }, 3.0));
    Axis("Vertical", 0.0f);
    Run(0.2);
    for (const char* action : kActions) {
        EXPECT_TRUE(Showing(action)) << action;
    }
    ASSERT_TRUE(WalkTowards(
        toCar, [&] { return Showing("GetOnOff"); }, 5.0));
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
