// The overlays that interrupt play: the pause menu holding the countdown and the time scale,
// the gun shop buying at the price and one coin below it, equipping and shooting, and what
// the back key closes first.
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/OverlaySceneFixture.h"
#include "ui/OverlayBackKey.h"

namespace game {
namespace {

using testing::OverlayScene;

class PauseTest : public OverlayScene {
protected:
    // Read from the runtime at each call, so it shows the scale as the last operation or frame
    // left it.
    float TimeScale() const { return rt->time().timeScale; }
};

TEST_F(PauseTest, PausingStopsTheClockWhereItStandsAndResumingWaitsAFullSecond) {
    PlayCareer(5);  // 150 s
    Run(3.0);
    const int left = hud->LevelTime;
    EXPECT_LT(left, 150);
    hud->OnPauseClick();
    EXPECT_TRUE(Shown(hud->LevelPausePanel));
    EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(hud->totalEarningTextOnPause->text, std::to_string(gm->Currency));
    Run(5.0);
    EXPECT_EQ(hud->LevelTime, left) << "no tick while paused";

    hud->OnResumeClick();
    EXPECT_FALSE(Shown(hud->LevelPausePanel));
    // 0.9 s brings no tick and 1.1 s brings the first, so a resume starts a whole new second and
    // doesn't use up the fraction left from before the pause.
    Run(0.9);
    EXPECT_EQ(hud->LevelTime, left);
    Run(0.2);
    EXPECT_EQ(hud->LevelTime, left - 1);
    // 4.1 s after the resume make four ticks. A second countdown left running by the pause would
    // have taken about twice as many.
    Run(3.0);
    EXPECT_EQ(hud->LevelTime, left - 4) << "one countdown, one tick a second";
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

// Presses in any order and twice in a frame: still exactly one clock, play goes on.
TEST_F(PauseTest, DoublePressesAndAnyOrderOfPauseAndShopKeepOneClockAndLeavePlayRunning) {
    PlayCareer(5);
    const auto ticksOverFiveSeconds = [this] {
        const int before = hud->LevelTime;
        // The extra 0.05 s lets the fifth tick fall inside the window even after frame rounding,
        // and is far too short for a sixth. Two clocks would give about 10.
        Run(5.05);
        return before - hud->LevelTime;
    };
    hud->OnPauseClick();
    hud->OnPauseClick();
    hud->OnResumeClick();
    hud->OnResumeClick();  // a resume with nothing paused starts nothing
    EXPECT_EQ(ticksOverFiveSeconds(), 5);

    hud->OnShopClick();
    hud->OnShopClick();
    // The pause and the shop each hold the clock. Resuming gives back only the pause's hold, so
    // the time scale returns to 1 while the countdown still stands.
    hud->OnPauseClick();
    hud->OnResumeClick();
    EXPECT_EQ(ticksOverFiveSeconds(), 0) << "the shop still holds the clock";
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    hud->OnShopBackClick();
    hud->OnShopBackClick();
    EXPECT_EQ(ticksOverFiveSeconds(), 5);
    EXPECT_TRUE(Shown(hud->MainPanel));
    EXPECT_FLOAT_EQ(Alpha(hud->PlayerControls), 1.0f);

    hud->OnShopClick();
    Run(0.5);  // the controls half faded out
    hud->OnShopBackClick();
    // Together with the half-finished fade above, this asks for fades in both directions within
    // one frame; an earlier one that kept running could leave the controls faint or hidden.
    hud->OnShopClick();
    hud->OnShopBackClick();  // and in one frame
    Run(1.5);
    EXPECT_FLOAT_EQ(Alpha(hud->PlayerControls), 1.0f) << "the last fade wins";
    EXPECT_EQ(ticksOverFiveSeconds(), 5);
}

TEST_F(PauseTest, ResumingDuringTheBriefingStartsNoClockThatWouldRunOutAtOnce) {
    Choose(5);
    OpenOverlays();
    Run(2.0);  // the intro: no clock yet
    hud->OnPauseClick();
    Run(1.0);
    hud->OnResumeClick();
    // The paused second doesn't count as play, so this is 3 s into the briefing. A countdown
    // started here, before the director has started its own, could end the mission as failed.
    Run(1.0);
    EXPECT_FALSE(gm->IsGameEnded);
    EXPECT_FALSE(Shown(hud->LevelFailPanel));
    // Play now stands at 2 + 1 + 6 = 9 s, one second past the start of the clock, so the 150 s
    // have hardly begun to run down.
    Run(6.0);  // the director starts the clock at 8 s of play
    EXPECT_GT(hud->LevelTime, 140);
}

TEST_F(PauseTest, HomeFromThePauseRestoresTheTimeScaleAndGoesToTheMenu) {
    PlayCareer(2);
    hud->OnPauseClick();
    hud->OnHomeClickFromPause();
    // The time scale belongs to the runtime and not to the scene, so a 0 left behind would freeze
    // the menu too.
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

class ShopTest : public OverlayScene {
protected:
    void OpenShop() {
        hud->OnShopClick();
        Run(0.4);  // the guns are put out 0.3 s later
    }
    const GunItem& Gun(int index) const { return *gm->GunsDataList[static_cast<size_t>(index)]; }
};

TEST_F(ShopTest, OpeningShowsTheSavedGunTurningOnItsStandAndHoldsTheHero) {
    PlayCareer(3);
    Pay(1234);
    OpenShop();
    EXPECT_TRUE(Shown(hud->ShopPanel));
    EXPECT_FALSE(Shown(hud->MainPanel));
    EXPECT_TRUE(Shown(hud->GunsAndCamera));
    EXPECT_EQ(hud->CashTextShopPanel->text, "1234");
    // A kinematic body isn't moved by forces or gravity, which keeps the hero in place while the
    // shop is open; closing has to undo it.
    EXPECT_TRUE(
        director->ThirdPersonHeroCombatAndShooter->GetComponent<engine::Rigidbody>()->isKinematic);
    ASSERT_TRUE(hud->RealGuns);
    ASSERT_EQ(hud->GunsReal.size(), 3u);
    // The display stands at the scene root and not under its position object, so it can't inherit
    // anything from there and closing the shop has to remove it separately.
    EXPECT_EQ(hud->RealGuns->transform()->parent(), nullptr);
    EXPECT_EQ(hud->RealGuns->layer, hud->GunsInstantiatePosition->layer);
    EXPECT_TRUE(hud->GunsReal[0]->activeSelf());
    EXPECT_FALSE(hud->GunsReal[1]->activeSelf());
    EXPECT_TRUE(Shown(hud->GunsInShopPanel[0]));
    EXPECT_EQ(hud->GunTypeText->text, "Type: ShotGun");
    EXPECT_FLOAT_EQ(hud->DamageFillBar->fillAmount(), Gun(0).Damage);
    // Locked: the price and the buy button.
    EXPECT_TRUE(Shown(hud->PriceObject));
    EXPECT_TRUE(Shown(hud->BuyButton));
    EXPECT_FALSE(Shown(hud->GunEquipButton));
    EXPECT_EQ(hud->GunPriceText->text, "2000");

    hud->OnShopBackClick();
    Frames(1);
    EXPECT_FALSE(hud->RealGuns);
    EXPECT_FALSE(Shown(hud->GunsAndCamera));
    EXPECT_FALSE(
        director->ThirdPersonHeroCombatAndShooter->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(ShopTest, TheArrowsWrapRoundTheThreeGuns) {
    PlayCareer(3);
    OpenShop();
    // From gun 0 the left arrow goes to 2, the right one back to 0 and then on to 1, so both ends
    // of the list are crossed.
    hud->OnLeftArrowButtonClicked();
    EXPECT_EQ(hud->SelectedGunIndex, 2);
    EXPECT_EQ(gm->SelectedGun->Name, "Type: Rifle");
    EXPECT_TRUE(hud->GunsReal[2]->activeSelf());
    EXPECT_FALSE(hud->GunsReal[0]->activeSelf());
    EXPECT_TRUE(Shown(hud->GunsInShopPanel[2]));
    EXPECT_FALSE(Shown(hud->GunsInShopPanel[0]));
    hud->OnRightArrowButtonClicked();
    EXPECT_EQ(hud->SelectedGunIndex, 0);
    hud->OnRightArrowButtonClicked();
    EXPECT_EQ(hud->GunTypeText->text, "Type: Sniper");
}

// The price exactly, and one coin short: one store commit or nothing at all.
TEST_F(ShopTest, BuyingTakesThePriceOnceAndOneCoinShortIsRefusedWithAMessage) {
    PlayCareer(3);
    Pay(1999);
    OpenShop();
    hud->OnBuyButtonYesClicked();
    EXPECT_EQ(gm->Currency, 1999);
    EXPECT_TRUE(Gun(0).IsLocked);
    // A missing key also reads as 1 here, so the check holds whether the refusal stored nothing or
    // left the gun stored as locked.
    EXPECT_EQ(prefs->GetInt("Type: ShotGun_isLocked", 1), 1);
    Run(0.6);
    EXPECT_GT(hud->NoCashAvailableMsg->transform()->localScale().x, 0.9f) << "not enough coins";
    Run(2.0);
    EXPECT_FLOAT_EQ(hud->NoCashAvailableMsg->transform()->localScale().x, 0.0f);

    // Pay sets the balance and doesn't add to it: after 1999 and then 2000, a gun at 2000 leaves
    // exactly 0.
    Pay(2000);
    hud->OnBuyButtonYesClicked();
    EXPECT_EQ(gm->Currency, 0);
    EXPECT_FALSE(Gun(0).IsLocked);
    // The defaults, 1 here and -1 below, differ from the expected 0, so both checks fail if the
    // purchase changed only memory and wrote nothing to the store.
    EXPECT_EQ(prefs->GetInt("Type: ShotGun_isLocked", 1), 0);
    EXPECT_EQ(prefs->GetInt(PrefKeys::FreeCash, -1), 0);
    EXPECT_TRUE(Shown(hud->GunEquipButton));
    EXPECT_FALSE(Shown(hud->BuyButton));
    EXPECT_TRUE(Shown(hud->OwnedText));
    EXPECT_EQ(hud->CashTextShopPanel->text, "0");
    Run(0.6);
    EXPECT_GT(hud->NewGunUnlockedMsg->transform()->localScale().x, 0.9f);

    Pay(5000);
    hud->OnBuyButtonYesClicked();  // owned now: nothing more
    EXPECT_EQ(gm->Currency, 5000);
}

TEST_F(ShopTest, ABadStoredBalanceOrGunIndexIsReadSafely) {
    PlayCareer(3);
    engine::LogCapture log;
    gm->UpdatedGunIndex = 7;  // past the list
    OpenShop();
    EXPECT_EQ(hud->SelectedGunIndex, 0);
    // A negative balance buys nothing, and it isn't corrected either: the -500 is still there
    // afterwards.
    Pay(-500);
    hud->OnBuyButtonYesClicked();
    EXPECT_EQ(gm->Currency, -500);
    EXPECT_TRUE(Gun(0).IsLocked);
    int lines = 0;
    for (const std::string& line : log.lines) {
        // Finding the prefix at position 0 means the line starts with it, so lines from other
        // parts of the game aren't counted.
        lines += line.rfind("HUD: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(lines, 2) << "the index and the balance, one line each";
}

TEST_F(ShopTest, EquippingPutsTheGunInTheHandAndTheShootingButtonFiresIt) {
    PlayCareer(3);
    Pay(9000);
    OpenShop();
    hud->OnRightArrowButtonClicked();  // the sniper
    hud->OnBuyButtonYesClicked();
    hud->OnEquipButtonClick();
    EXPECT_FALSE(Shown(hud->AttackButton));
    EXPECT_TRUE(Shown(hud->ShootingButton));
    EXPECT_EQ(gm->UpdatedGunIndex, 1);
    EXPECT_EQ(prefs->GetInt("_UpdatedGun", -1), 1);
    ASSERT_EQ(hand->transform()->childCount(), 1);
    // The gun in the hand is found as the hand's only child, which is why the count is asserted
    // first.
    engine::GameObject* held = hand->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(held->name, "Type: Sniper");
    EXPECT_TRUE(held->activeSelf());
    Run(0.6);
    EXPECT_FALSE(hud->RealGuns) << "the rest of the display goes";
    EXPECT_TRUE(Shown(hud->MainPanel));

    ASSERT_TRUE(shooter->Shoot());
    auto* flash =
        held->transform()->Find("muzzle")->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(flash->isPlaying());
    EXPECT_TRUE(tracer->enabled());
    EXPECT_EQ(tracer->positionCount(), 2);
    // The tracer is a brief flash: on right after the shot, off again within 0.2 s without another
    // call.
    Run(0.2);
    EXPECT_FALSE(tracer->enabled());
    EXPECT_STREQ(GunShotEffects::ClipFor("Type: ShotGun"), "shotgun");
    EXPECT_STREQ(GunShotEffects::ClipFor("Type: Sniper"), "sniper");
    EXPECT_STREQ(GunShotEffects::ClipFor("Type: Rifle"), "rifle");

    // A second purchase in shooting mode swaps the gun in the hand.
    OpenShop();
    hud->OnRightArrowButtonClicked();  // the rifle
    hud->OnBuyButtonYesClicked();
    hud->OnEquipButtonClick();
    Frames(1);
    // Still one child: the sniper has to leave the hand when the rifle arrives, or each purchase
    // would add another gun to it.
    ASSERT_EQ(hand->transform()->childCount(), 1);
    EXPECT_EQ(hand->transform()->GetChild(0)->gameObject()->name, "Type: Rifle");
}

TEST_F(ShopTest, ClosingBeforeTheGunsArePutOutLeavesNoDisplayBehind) {
    PlayCareer(3);
    hud->OnShopClick();
    Run(0.1);
    hud->OnShopBackClick();
    // This runs to 0.6 s after opening, past the 0.3 s at which the guns would be put out. If
    // closing didn't call that off, a display would appear with no shop open to remove it.
    Run(0.5);
    EXPECT_FALSE(hud->RealGuns);
    EXPECT_FALSE(Shown(hud->GunsAndCamera));
}

class BackKeyTest : public OverlayScene {};

TEST_F(BackKeyTest, EscapeClosesTheInnermostOverlayFirstAndPausesOnlyWhenNothingIsOpen) {
    PlayCareer(3);
    hud->OnPauseClick();
    hud->OnSettingsButtonClicked();
    hud->OnSettingsPanelChangeLanguageClick();
    // Three layers are open, the language list over the settings over the pause, and each press
    // takes off just one. Only the last brings the time scale back.
    hud->backKey().Press();
    EXPECT_FALSE(Shown(hud->LanguageSelectionPanel));
    EXPECT_TRUE(Shown(hud->SettingsPanel));
    hud->backKey().Press();
    EXPECT_FALSE(Shown(hud->SettingsPanel));
    EXPECT_TRUE(Shown(hud->LevelPausePanel));
    hud->backKey().Press();
    EXPECT_FALSE(Shown(hud->LevelPausePanel));
    EXPECT_FLOAT_EQ(rt->time().timeScale, 1.0f);

    hud->OnShopClick();
    hud->backKey().Press();
    EXPECT_FALSE(Shown(hud->ShopPanel));
    // The press that closes the shop must not also count as one with nothing open, or a pause
    // would follow in its place.
    EXPECT_FALSE(Shown(hud->LevelPausePanel));

    input->Tap("Escape");
    // Press acts at once, but a tapped key is seen only when a frame reads the input, so frames
    // have to run before the check.
    Frames(2);
    EXPECT_TRUE(Shown(hud->LevelPausePanel)) << "the key itself, read in the frame";
    EXPECT_FLOAT_EQ(rt->time().timeScale, 0.0f);
}

TEST_F(BackKeyTest, EscapeDeclinesARingingCallAndClosesTheRewardBeforeItPauses) {
    Choose(1);
    // Set before the overlays open, so that they start in free roaming, where calls come.
    gm->IsFreeMode = true;
    OpenOverlays();
    engine::Prefab call;
    call.name = "Call";
    call.build = [](engine::GameObject& root) { root.AddComponent<LevelsData>()->levelID = 6; };
    engine::Resources::Of(*rt).Register(call);
    director->missionPrefabs = {call.name};
    Run(30.1);
    ASSERT_TRUE(Shown(hud->callMissionPanal));
    hud->backKey().Press();
    EXPECT_FALSE(Shown(hud->callMissionPanal));
    EXPECT_FALSE(hud->callMissionIsActive) << "declined";
    EXPECT_FALSE(Shown(hud->LevelPausePanel));

    // Declining starts the wait over: another 30.1 s, just past the 30 s a call takes, brings the
    // next one, which is accepted and won this time.
    Run(30.1);
    hud->AccpetCallMission();
    hud->LevelComplete();
    ASSERT_TRUE(Shown(hud->completeTaskReward));
    hud->backKey().Press();
    EXPECT_FALSE(Shown(hud->completeTaskReward));
    // Closing the reward with the back key also ends the call, so the next press finds nothing
    // open and pauses.
    EXPECT_FALSE(hud->callMissionIsActive);
    EXPECT_FALSE(Shown(hud->LevelPausePanel));
    hud->backKey().Press();
    EXPECT_TRUE(Shown(hud->LevelPausePanel)) << "nothing open: a pause";
}

}  // namespace
}  // namespace game
