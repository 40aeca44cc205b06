/*
 * Drives the settings panel, dialogs, back key and links of the main menu by clicking buttons by
 * operation name, then checks what the clicks left in the view's fields, the stored preferences,
 * the audio mixer and the recorded link openings. A test starts with OpenMenu, which builds a new
 * runtime on an in-memory store; values a test wants stored beforehand go in through its callback,
 * before the game boots. Click runs two frames, so plain state can be checked at once, while
 * pop-ups and typed text need a further Run. Tests that reopen the menu in a loop end each round
 * with TearDown.
 */
#include "menu/MainView.h"

#include <gtest/gtest.h>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/AdServices.h"
#include "platform/services/Localization.h"
#include "tests/menu/MenuSceneFixture.h"

namespace game {
namespace {

using MainViewSettingsTest = MenuSceneTest;

// The button argument is 1 to mute and 0 to unmute, and the same number is stored under SetSound
// or SetMusic. Reading the key with a default of -1 makes a key that was not written fail against
// both 0 and 1.
TEST_F(MainViewSettingsTest, MutingAndUnmutingGivesMinusEightyThenMinusOne) {
    OpenMenu();
    Click("OnSettingsButtonClicked");
    ASSERT_TRUE(view_->IsSettingsOn);
    struct Case {
        const char* operation;
        const char* parameter;
        const char* key;
        float level;
        int stored;
    };
    for (const Case c : {Case{"OnSoundOnOffButtonClick(1)", "gameSound", "SetSound", -80.0f, 1},
                         Case{"OnSoundOnOffButtonClick(0)", "gameSound", "SetSound", -1.0f, 0},
                         Case{"OnMusicOnOffButtonClick(1)", "musicVolume", "SetMusic", -80.0f, 1},
                         Case{"OnMusicOnOffButtonClick(0)", "musicVolume", "SetMusic", -1.0f, 0}}) {
        SCOPED_TRACE(c.operation);
        Click(c.operation);
        EXPECT_FLOAT_EQ(MixerLevel(c.parameter), c.level);
        EXPECT_EQ(prefs_->GetInt(c.key, -1), c.stored);
    }
    // The last sound click was the unmuting one, so the On glow must be lit. The two music clicks
    // after it must leave the sound glows alone.
    EXPECT_TRUE(view_->SoundOnGlow->activeSelf());
    EXPECT_FALSE(view_->SoundOffGlow->activeSelf());
    // Closing brings the saved mixer levels back.
    Click("OnSettingsButtonCloseClick");
    // That last sound click left the mixer at -1, so reading 0 shows that the panel's own level
    // was replaced on closing.
    EXPECT_FLOAT_EQ(MixerLevel("gameSound"), 0.0f);
    EXPECT_FALSE(view_->IsSettingsOn);
}

// SaveSettings stores each channel as a flag and a level. Muted music becomes _Music 0 with -80,
// and untouched sound becomes _Sound 1 with 0. The flag runs the other way round from SetMusic,
// where 1 means muted.
TEST_F(MainViewSettingsTest, SavingStoresTheChosenLevelsAndKeepsTheGraphicsLevel) {
    OpenMenu();
    Click("OnSettingsButtonClicked");
    Click("OnMusicOnOffButtonClick(1)");
    Click("OnClickLeftGraphics");  // high: engine level 2
    Click("SaveSettings");
    // Muted music is stored as off at once, and closing the panel keeps it silent.
    EXPECT_EQ(prefs_->GetInt("_Music", -1), 0);
    // The default of 1.0 matches neither of the expected levels, so a key that was not written
    // fails here too.
    EXPECT_FLOAT_EQ(prefs_->GetFloat("_bgMusicVolume", 1.0f), -80.0f);
    EXPECT_EQ(prefs_->GetInt("_Sound", -1), 1);
    EXPECT_FLOAT_EQ(prefs_->GetFloat("_soundVolume", 1.0f), 0.0f);
    // Opening the panel again must not put the quality back to medium, and closing it without a
    // second save must not bring the music back.
    Click("OnSettingsButtonClicked");
    EXPECT_EQ(engine::QualitySettings::Of(*runtime_).GetQualityLevel(), 2);
    Click("OnSettingsButtonCloseClick");
    EXPECT_FLOAT_EQ(MixerLevel("musicVolume"), -80.0f);
}

// Pages run from 0 for high to 2 for low, while the engine's levels run the opposite way. The
// engine level is therefore 2 minus the page: page 0 gives level 2 and page 2 gives level 0.
TEST_F(MainViewSettingsTest, TheGraphicsPagerStopsAtHighAndLow) {
    OpenMenu();
    Click("OnSettingsButtonClicked");
    EXPECT_EQ(view_->currentGraphics, 1) << "a new store starts on medium";
    struct Step {
        const char* operation;
        int level;
        int engineLevel;
        float shadow;
    };
    // Each step starts from the page the one before it reached, so the order matters: 1 to 2, held
    // at 2, back to 1, on to 0, held at 0. The repeated steps test the two ends.
    for (const Step s :
         {Step{"OnClickRightGraphics", 2, 0, 0.0f}, Step{"OnClickRightGraphics", 2, 0, 0.0f},
          Step{"OnClickLeftGraphics", 1, 1, 0.25f}, Step{"OnClickLeftGraphics", 0, 2, 0.5f},
          Step{"OnClickLeftGraphics", 0, 2, 0.5f}}) {
        SCOPED_TRACE(std::string(s.operation) + " to " + std::to_string(s.level));
        Click(s.operation);
        EXPECT_EQ(view_->currentGraphics, s.level);
        EXPECT_EQ(prefs_->GetInt("SelectedQuality", -1), s.level);
        EXPECT_EQ(engine::QualitySettings::Of(*runtime_).GetQualityLevel(), s.engineLevel);
        EXPECT_FLOAT_EQ(view_->realTimeLights->shadowStrength, s.shadow);
        // Of the three page objects just the one for the current page may be active.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view_->graphics[static_cast<size_t>(i)]->activeSelf(), i == s.level);
        }
    }
    EXPECT_EQ(view_->herosEffect, view_->highEffect);
    const auto* suit = view_->Heros[0]->GetComponentInChildren<engine::MeshRenderer>(true);
    EXPECT_FLOAT_EQ(suit->material()->smoothness, 0.6f) << "glossy heroes at the high level";
    // One step right from high lands on medium, which already uses the low effect and the 0.1
    // smoothness. The renderer was looked up once, but its material is read again after the step.
    Click("OnClickRightGraphics");
    EXPECT_FLOAT_EQ(suit->material()->smoothness, 0.1f);
    EXPECT_EQ(view_->herosEffect, view_->lowEffect);
}

// SelectControls writes UserControls at once, before any save, so cancelling has to undo a write.
// Here 1 is chosen and saved, then 2 is chosen and stored, and CancelSettings puts 1 back.
TEST_F(MainViewSettingsTest, CancelWritesBackTheLayoutOfTheLastSave) {
    OpenMenu();
    Click("OnSettingsButtonClicked");
    Click("OnClickRightControls");
    Click("SelectControls(1)");
    EXPECT_EQ(prefs_->GetInt("UserControls", -1), 1);
    Click("SaveSettings");
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));

    Click("OnSettingsButtonClicked");
    Click("OnClickRightControls");
    Click("OnClickRightControls");  // the last page: nothing more
    EXPECT_EQ(view_->currentControls, 2);
    Click("SelectControls(2)");
    EXPECT_EQ(prefs_->GetInt("UserControls", -1), 2);
    Click("CancelSettings");
    EXPECT_EQ(prefs_->GetInt("UserControls", -1), 1);
    // The highlight has to follow the restored layout, not the one clicked last.
    EXPECT_EQ(view_->controlsImages[1]->color, view_->highlight);
    EXPECT_EQ(view_->controlsImages[2]->color, view_->normal);
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
}

// Each round stores one bad value before boot and expects the menu to work in range: 0 to 2 for
// controls and graphics, 0 to 15 for the language. UserControls 7, for example, must read as 0, 1
// or 2 once the menu is open. The test fixes the range, not which value is picked.
TEST_F(MainViewSettingsTest, StoredChoicesOutsideTheirTablesOpenOnSafeValues) {
    struct Case {
        const char* key;
        int value;
    };
    for (const Case c : {Case{"UserControls", 7}, Case{"UserControls", -1},
                         Case{"SelectedQuality", 9}, Case{"SelectedLanguage", 40},
                         Case{"OldSelectedlang", 99}, Case{"SelectedLanguage", -5}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        OpenMenu([&](engine::PlayerPrefs& p) { p.SetInt(c.key, c.value); });
        // The default of 0 lies in range, so a key that had been removed would pass as well.
        EXPECT_GE(prefs_->GetInt("UserControls", 0), 0);
        EXPECT_LT(prefs_->GetInt("UserControls", 0), 3);
        EXPECT_GE(view_->currentGraphics, 0);
        EXPECT_LT(view_->currentGraphics, 3);
        // Saving and then cancelling takes the choices through the values remembered at the last
        // save, so those are tested for range too.
        Click("OnSettingsButtonClicked");
        Click("SaveSettings");
        Click("OnSettingsButtonClicked");
        Click("CancelSettings");
        EXPECT_GE(view_->selectedlanguage, 0);
        EXPECT_LT(view_->selectedlanguage, 16);
        EXPECT_GE(view_->seletedcontrols, 0);
        EXPECT_LT(view_->seletedcontrols, 3);
        // OpenMenu assigns a newly made runtime, so without this the old game would still exist
        // while the new Runtime is constructed. gtest calls TearDown once more after the test,
        // where resetting an empty pointer does nothing.
        TearDown();
    }
}

// CanQuitGame is the state between the two presses. The first press sets it and shows the note; a
// second press quits while it is set, and otherwise it falls back to false by itself.
TEST_F(MainViewSettingsTest, TheBackKeyQuitsOnASecondPressWithinThreeSeconds) {
    OpenMenu();
    Back();
    EXPECT_TRUE(view_->CanQuitGame);
    Run(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(view_->PressAgainMsg), 1.01f);
    // With the 0.5 s above this makes 3.7 s, past the window. The 2.5 s further down stays inside
    // it.
    Run(3.2);  // the note fades and the window closes
    EXPECT_FALSE(view_->CanQuitGame);
    EXPECT_FLOAT_EQ(ScaleOf(view_->PressAgainMsg), 0.0f);
    EXPECT_FALSE(runtime_->quitRequested());

    Back();  // the note again
    EXPECT_TRUE(view_->CanQuitGame);
    Run(2.5);
    Back();
    EXPECT_TRUE(runtime_->quitRequested());
}

// Each press undoes one layer, the topmost first: the language list before the settings, and the
// mission list before the mode selection. CanQuitGame must still be false after the first two
// presses, since both had something to close.
TEST_F(MainViewSettingsTest, TheBackKeyClosesWhatIsOpenFirst) {
    OpenMenu();
    Click("OnSettingsButtonClicked");
    Click("OnSettingsPanelChangeLanguageClick");
    EXPECT_TRUE(Shown("Canvas/LanguageSelectionPanel"));
    Back();
    EXPECT_FALSE(Shown("Canvas/LanguageSelectionPanel"));
    EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
    Back();
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
    EXPECT_FALSE(view_->CanQuitGame);

    Click("OnBackClicked(0)");  // the hero screen's quit button
    EXPECT_TRUE(view_->IsQuitOn);
    // Back answers the quit prompt with no: the prompt goes away and the game keeps running.
    Back();
    EXPECT_FALSE(view_->IsQuitOn);
    EXPECT_FALSE(runtime_->quitRequested());

    Click("OnHeroSelectionPlayButtonClicked");
    Click("OnModeSelectionPlayButtonClicked");
    Back();
    EXPECT_TRUE(view_->IsModeSelectionOn);
    Back();
    EXPECT_TRUE(view_->IsHeroSelectionOn);
    EXPECT_TRUE(Shown("Canvas/HeroSelectionPanel"));
}

// The menu keeps its own acceptance under Privacy, apart from the PrivacyPanel key that the
// fixture sets to 1. With Privacy at 0, closing the language list leads on to the privacy text;
// with 1 the list just closes.
TEST_F(MainViewSettingsTest, ClosingTheLanguageListBeforeAcceptingOpensThePrivacyText) {
    for (const int accepted : {0, 1}) {
        SCOPED_TRACE(accepted);
        OpenMenu([&](engine::PlayerPrefs& p) { p.SetInt("Privacy", accepted); });
        EXPECT_FALSE(Shown("Canvas/LanguageSelectionPanel"));
        Click("OnSettingsButtonClicked");
        Click("OnSettingsPanelChangeLanguageClick");
        Click("OnLanguageSelectionCloseClick");
        EXPECT_FALSE(Shown("Canvas/LanguageSelectionPanel"));
        EXPECT_EQ(Shown("Canvas/PrivacyPanel"), accepted == 0);
        if (accepted == 0) {
            Click("OnAcceptClick");
            EXPECT_EQ(prefs_->GetInt("Privacy", 0), 1);
            EXPECT_FALSE(Shown("Canvas/PrivacyPanel"));
        }
        TearDown();
    }
}

// ChangeLanguage takes effect at once: it stores the index, closes the list, swaps the flag and
// translates the settings panel that is still open. That is why cancelling has to write the old
// index, 3, back to the store.
TEST_F(MainViewSettingsTest, ChoosingALanguageClosesTheListAndSavesRemembersIt) {
    OpenMenu();
    Click("OnSettingsButtonClicked");
    Click("OnSettingsPanelChangeLanguageClick");
    Click("ChangeLanguage(0)");
    EXPECT_EQ(prefs_->GetInt("SelectedLanguage", -1), 0);
    EXPECT_FALSE(Shown("Canvas/LanguageSelectionPanel"));
    EXPECT_EQ(view_->flagbg->sprite, view_->flagSprites[0]);
    EXPECT_EQ(TextAt("Canvas/SettingsPanel/Window/SaveButton"), "ENREGISTRER");
    Click("CancelSettings");  // back to the language of the last save (the default)
    EXPECT_EQ(prefs_->GetInt("SelectedLanguage", -1), 3);
}

// The yes button has two outcomes. Without a network it closes the prompt, shows a toast and
// RewardIndex reads 0; with one it stores 2 and starts the video, and the coins follow once that
// is over.
TEST_F(MainViewSettingsTest, FreeCoinsNeedTheNetworkAndShowTheirNotice) {
    OpenMenu();
    Click("OnFreeCashClicked");
    EXPECT_TRUE(view_->IsWatchAdOn);
    EXPECT_TRUE(Shown("Canvas/Notifications"));
    Run(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(view_->WatchAdPopUp), 1.01f);
    device_->internetReachability = engine::NetworkReachability::NotReachable;
    Click("OnWatchAdYesClicked");
    EXPECT_FALSE(view_->IsWatchAdOn);
    EXPECT_FALSE(Shown("Canvas/Notifications"));
    EXPECT_EQ(toast_->text(), "No Internet Available");
    EXPECT_EQ(prefs_->GetInt("RewardIndex", -1), 0);

    device_->internetReachability = engine::NetworkReachability::ReachableViaLocalArea;
    Click("OnFreeCashClicked");
    Run(0.5);
    Click("OnWatchAdYesClicked");
    EXPECT_EQ(prefs_->GetInt("RewardIndex", -1), 2);
    // On the desktop the house advert plays the video; watched to its end and closed, it pays
    // 500 coins and shows the notice.
    engine::HouseAdScreen& video = runtime_->Service<engine::AdServices>().screen();
    ASSERT_TRUE(video.showing());
    // Takes the place of waiting, so the test need not run the whole countdown in frames.
    video.FinishCountdown();
    Frames(1);
    Click("CloseAd");
    // The store began without coins, so the 500 paid out is the whole balance, and both coin
    // labels must show it.
    EXPECT_EQ(TextAt("Canvas/CoinsText"), "500");
    EXPECT_EQ(view_->CashTextSetting->text, "500");
    EXPECT_TRUE(Shown("Canvas/FreeCashNotification"));
    Click("HideFreeCashNotification");
    EXPECT_FALSE(Shown("Canvas/FreeCashNotification"));
}

// Four clicks give three recorded openings, because the privacy policy button brings up a panel
// and the link on that panel opens the address.
TEST_F(MainViewSettingsTest, TheLinksOpenTheirAddresses) {
    OpenMenu();
    Click("OnRateUsButtonClicked");
    Click("OnMoreFunButtonClicked");
    Click("OnPrivacyPolicyButtonClicked");
    EXPECT_TRUE(view_->IsPrivacyOn);
    Click("OnPrivacyLinkClicked");
    const auto& opened = device_->urlOpener().recorded();
    ASSERT_EQ(opened.size(), 3u);
    for (const auto& command : opened) {
        // A recorded command has two parts, and the address is the second. Searching backwards
        // from position 0 can match at the start alone, so this tests for an http prefix, which
        // https has too.
        ASSERT_EQ(command.size(), 2u);
        EXPECT_EQ(command[1].rfind("http", 0), 0u) << command[1];
    }
    EXPECT_NE(opened[0][1], opened[1][1]);
}

// The argument is the answer: 0 closes the prompt, 1 asks the runtime to quit. The prompt is
// opened again in between because the first answer closed it.
TEST_F(MainViewSettingsTest, TheQuitPromptQuitsOnYes) {
    OpenMenu();
    Click("OnBackClicked(0)");
    Run(0.4);
    EXPECT_FLOAT_EQ(ScaleOf(view_->QuitPopUp), 1.01f);
    Click("OnExitYesNoClick(0)");
    EXPECT_FALSE(view_->IsQuitOn);
    EXPECT_FALSE(runtime_->quitRequested());
    Click("OnBackClicked(0)");
    Click("OnExitYesNoClick(1)");
    EXPECT_TRUE(runtime_->quitRequested());
}

// The text on screen is a typed-out copy of levelDescription, so a language change has to refresh
// the string and also type it again.
TEST_F(MainViewSettingsTest, TheModeDescriptionsFollowALanguageChosenInTheMenu) {
    OpenMenu();
    Click("OnHeroSelectionPlayButtonClicked");
    Run(4.0);
    const std::string english = view_->modeDescriptionText->text;
    // Career is the mode described before any choice is made. This confirms that its text was
    // typed to the end before the language changes.
    ASSERT_EQ(english, view_->levelDescription);
    Click("OnSettingsButtonClicked");
    Click("OnSettingsPanelChangeLanguageClick");
    Click("ChangeLanguage(0)");  // French
    Click("OnSettingsButtonCloseClick");
    Run(4.0);
    const std::string french =
        runtime_->Service<engine::Localization>().GetTranslation("career_description");
    // Guards the checks below: if both languages gave the same text, a description that was not
    // refreshed would pass them.
    EXPECT_NE(french, english);
    EXPECT_EQ(view_->levelDescription, french);
    EXPECT_EQ(view_->modeDescriptionText->text, french) << "typed again in the new language";
    // The free mode text must have been refreshed as well, though it was not on screen during the
    // change.
    Click("OnFreeModeButtonClicked");
    Run(4.0);
    EXPECT_EQ(view_->modeDescriptionText->text,
              runtime_->Service<engine::Localization>().GetTranslation("free_description"));
}

}  // namespace
}  // namespace game
