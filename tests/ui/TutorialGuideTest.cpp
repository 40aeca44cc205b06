// The tutorial's guidance played through in order: the controls come one at a time, each
// with its hint, as the step before is done; and the steps that can come early or twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "tests/ui/OverlaySceneFixture.h"

namespace game {
namespace {

using testing::OverlayScene;
using ObjectRef = PlayUI::ObjectRef;

class TutorialGuideTest : public OverlayScene {
protected:
    void StartTutorial() {
        gm->IsTutorialMode = true;
        Choose(1);
        OpenOverlays();
    }
    // Which of the hints show, by name.
    std::vector<std::string> Hints() const {
        const struct {
            const char* name;
            ObjectRef PlayUI::*field;
        } kHints[] = {{"map", &PlayUI::UseMapImage},           {"rope", &PlayUI::UseRopeImage},
                      {"joystick", &PlayUI::UseJoystickImage}, {"eye", &PlayUI::UseEyeFireImage},
                      {"ice", &PlayUI::UseSnowBtnImage},       {"car", &PlayUI::UseCarImage},
                      {"parking", &PlayUI::UsecarCheckpoint2}};
        std::vector<std::string> shown;
        for (const auto& hint : kHints) {
            if (Shown(hud->*hint.field)) {
                shown.push_back(hint.name);
            }
        }
        return shown;
    }
    using Names = std::vector<std::string>;
    engine::GameObject* DragHint() const {
        return hud->joyStickObj->transform()->GetChild(1)->gameObject();
    }
    engine::GameObject* Arrow() const { return hud->myArrow->gameObject(); }
};

TEST_F(TutorialGuideTest, TheStepsRevealTheControlsOneAtATimeToTheEnd) {
    StartTutorial();
    // The start: nothing but the way to look around, then the map with its hint.
    for (const ObjectRef* hidden :
         {&hud->JumpButton, &hud->SprintButton, &hud->ConvertToHeroButton, &hud->EyeFireButton,
          &hud->snowThrowButton, &hud->AttackButton, &hud->MiniMap, &hud->joyStickObj,
          &hud->RopeButton, &hud->RopeBar}) {
        EXPECT_FALSE(Shown(*hidden));
    }
    EXPECT_TRUE(Shown(hud->TutorialPanelForTutorialMode));
    EXPECT_TRUE(Shown(hud->MainPanel));
    Run(2.1);
    EXPECT_TRUE(Shown(hud->MiniMap));
    EXPECT_EQ(Hints(), Names{"map"});

    // The map opened (the arrow shows the checkpoint) and closed (the rope comes).
    hud->EnableArrow();
    EXPECT_TRUE(Shown(director->TutorialMode));
    EXPECT_TRUE(Shown(director->Arrow));
    EXPECT_EQ(ArrowFollowTarget::Instance->Target.get(), director->TutorialModeCheckPoint.get());
    hud->EnableRopeButton();
    EXPECT_TRUE(Shown(hud->RopeButton));
    EXPECT_TRUE(Shown(hud->RopeBar));
    EXPECT_EQ(Hints(), Names{"rope"});

    // The first throw brings the stick and its drag hint.
    hud->DecreaseRopeThrowCount();
    Frames(1);
    EXPECT_TRUE(Shown(hud->joyStickObj));
    EXPECT_TRUE(DragHint()->activeSelf());
    EXPECT_EQ(Hints(), Names{"joystick"});
    hud->EnableRopeButton();  // the map closed once more
    EXPECT_EQ(Hints(), Names{"joystick"}) << "no rope hint again";

    // The checkpoint (as the hero reports it): the beam, and the arrow on the helicopter.
    hud->EnableEyeFireButton();
    Frames(1);
    EXPECT_TRUE(Shown(hud->EyeFireButton));
    EXPECT_FALSE(DragHint()->activeSelf());
    EXPECT_EQ(Hints(), Names{"eye"});
    EXPECT_TRUE(Arrow()->activeSelf());
    EXPECT_EQ(hud->myArrow->target.get(), hud->Heli.get());

    // The helicopter burnt: the ice, aimed at the car.
    rt->Destroy(hud->Heli.get());
    Frames(2);
    EXPECT_TRUE(Shown(hud->snowThrowButton));
    EXPECT_EQ(Hints(), Names{"ice"});
    EXPECT_EQ(hud->myArrow->target.get(), hud->Car.get());

    // The car frozen (as the car reports it): every control, the car's picture, then the walk.
    hud->IsSnowUsed = true;
    hud->EnableCarTutorial();
    for (const ObjectRef* shown :
         {&hud->JumpButton, &hud->SprintButton, &hud->AttackButton, &hud->MiniMap,
          &hud->joyStickObj, &hud->EyeFireButton, &hud->snowThrowButton}) {
        EXPECT_TRUE(Shown(*shown));
    }
    EXPECT_EQ(Hints(), Names{"car"});
    EXPECT_TRUE(Shown(hud->carCheckpoint));
    Run(2.1);
    EXPECT_EQ(Hints(), Names{});
    EXPECT_TRUE(Shown(director->TutorialModeCar));
    EXPECT_TRUE(Shown(director->TutorialModeCarPickPoint));
    EXPECT_EQ(ArrowFollowTarget::Instance->Target.get(), director->TutorialModeCar.get());
    EXPECT_TRUE(Shown(hud->TutorialDescriptionPanel));
    EXPECT_EQ(hud->TutorialDescriptionText->text, "Wal") << "a letter every 0.05 s";
    Run(1.0);
    EXPECT_EQ(hud->TutorialDescriptionText->text, "Walk to the car.");
    Run(6.1);
    EXPECT_FALSE(Shown(hud->TutorialDescriptionPanel));

    // In the car: the bay's beacon, then the driving card; closing it sends the car to park.
    hud->GetInHoverCraft();
    EXPECT_TRUE(hud->IsCarUsed);
    EXPECT_TRUE(Shown(hud->checkPoint2));
    EXPECT_FALSE(Arrow()->activeSelf());
    hud->SetCarParkingTutorial();  // the car's controls came in
    EXPECT_TRUE(Shown(hud->TutorialDescriptionPanel));
    Run(2.1);
    EXPECT_TRUE(Shown(hud->carTutorialPanal));
    EXPECT_FALSE(Shown(hud->TutorialDescriptionPanel)) << "the card in place of the words";
    hud->CloseCarTutorial();
    EXPECT_FALSE(Shown(hud->carTutorialPanal));
    EXPECT_TRUE(Shown(hud->TutorialDescriptionPanel)) << "and the words again after it";
    Run(1.0);
    EXPECT_EQ(hud->TutorialDescriptionText->text, "Park it.");
    EXPECT_EQ(Hints(), Names{"parking"});
    EXPECT_TRUE(Shown(director->TutorialModeParkingPoint));
    EXPECT_FALSE(Shown(director->TutorialModeCarPickPoint));
    EXPECT_EQ(ArrowFollowTarget::Instance->Target.get(), director->TutorialModeParkingPoint.get());
    Run(3.1);
    EXPECT_EQ(Hints(), Names{});

    // Parked: the end, with the rating offer for a game not rated yet, in slow motion.
    hud->SetTutorialComplete();
    EXPECT_TRUE(Shown(hud->TutorialCompleteMainPanel));
    EXPECT_TRUE(Shown(hud->RateUsOnTutorialPanel));
    EXPECT_FALSE(Shown(hud->TutorialCompletePanel));
    EXPECT_TRUE(gm->IsGameEnded);
    EXPECT_FLOAT_EQ(rt->time().timeScale, 0.5f);
}

TEST_F(TutorialGuideTest, ReachingTheCheckpointFirstStillBringsTheBeamAndTheStick) {
    StartTutorial();
    hud->EnableEyeFireButton();
    Frames(1);
    EXPECT_TRUE(Shown(hud->EyeFireButton));
    EXPECT_TRUE(Shown(hud->joyStickObj));
    EXPECT_EQ(Hints(), Names{"eye"});
}

TEST_F(TutorialGuideTest, ARatedGameEndsOnTheCompletionCard) {
    prefs->SetInt(PrefKeys::RateUs, 1);
    StartTutorial();
    hud->SetTutorialComplete();
    EXPECT_TRUE(Shown(hud->TutorialCompletePanel));
    EXPECT_FALSE(Shown(hud->RateUsOnTutorialPanel));
}

TEST_F(TutorialGuideTest, OutsideTheTutorialTheStepsDoNothing) {
    PlayCareer(2);
    hud->EnableRopeButton();
    hud->EnableEyeFireButton();
    hud->EnableCarTutorial();
    hud->SetCarPickTutorial();
    Run(3.0);
    EXPECT_FALSE(hud->IsRopeUsed);
    EXPECT_EQ(Hints(), Names{});
    EXPECT_FALSE(Shown(director->TutorialModeCar));
}

}  // namespace
}  // namespace game
