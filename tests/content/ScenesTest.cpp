/*
 * Plays the game in process, without a window, by stepping frames and clicking buttons through the
 * operation they carry. The fixture's Start builds a runtime with its services on a store in the
 * test's own folder, and Stop saves and destroys it, so a second Start behaves like the next
 * launch of an installed game. The tests follow that path from the consent panel through the
 * splash, menu and loading screen into a mission and back, reading scene names, texts, saved keys
 * and the game's singletons.
 */
#include "content/Scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "missions/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"
#include "ui/LoadingManager.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

namespace fs = std::filesystem;
// Fixed steps make the timings below repeatable: 60 frames are one second, whatever the machine's
// speed.
constexpr float kFrame = 1.0f / 60.0f;

// The game as the app runs it, on a store file that outlives each run.
class ScenesTest : public ::testing::Test {
protected:
    static constexpr const char* kOfflineSettings = R"({"worldClockUrl": "http://127.0.0.1:9/"})";

    void SetUp() override {
        // Naming the folder after the test keeps one test's store out of another's.
        dir_ = fs::path(::testing::TempDir()) /
               ("scenes-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left a store here, and its saved consent would hide
        // the first start.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The menu's daily reward asks a closed local port, never the internet.
        std::ofstream(dir_ / "settings.json") << kOfflineSettings;
    }
    // The runtime goes first, since it works on the store inside the folder being removed.
    void TearDown() override {
        Stop();
        fs::remove_all(dir_);
    }

    // Builds a whole new runtime on the existing store, so prefs_ and ui_ are replaced and
    // pointers taken from an earlier run are dead. Input is added before UiSystem, which takes a
    // reference to it, and the scenes are registered before the game starts. The closing three
    // frames let the first scene settle before a test looks at it.
    void Start() {
        runtime_ = std::make_unique<engine::Runtime>();
        engine::Runtime& rt = *runtime_;
        prefs_ = &rt.AddService<engine::PlayerPrefs>((dir_ / "prefs.sqlite3").string());
        auto& input = rt.AddService<engine::Input>();
        input.SetScreenSize(1920, 1080);
        ui_ = &rt.AddService<engine::UiSystem>(rt, input);
        rt.AddService<engine::AudioSystem>();
        // In Record mode the opened addresses can be read back from the opener, which the policy
        // link test does.
        rt.AddService<engine::DeviceServices>(rt, engine::UrlOpener::Mode::Record);
        // The short clips only: the music loops take long to make in a debug build.
        engine::ClipLibrary clips;
        clips.Add(engine::ClipSynthesizer().Click());
        rt.AddService<engine::ClipLibrary>(std::move(clips));
        RegisterScenes(rt);
        StartGame(rt);
        Frames(3);
    }
    // Saves while the service behind prefs_ still exists, then destroys the runtime. The check
    // allows a second call, as when TearDown follows a test's own Stop.
    void Stop() {
        if (runtime_) {
            prefs_->Save();
            runtime_.reset();
        }
    }

    void Frames(int n) { engine::testing::RunFrameSteps(*runtime_, n, kFrame); }
    void Run(double seconds) { engine::testing::RunSeconds(*runtime_, seconds, kFrame); }
    // Fails when no button can be clicked for the operation. The assertion leaves this helper
    // alone, so the calling test continues with its next line. Two frames follow the click so that
    // its effects are in place.
    void Click(const std::string& operation) {
        ASSERT_TRUE(engine::testing::ClickOperation(*ui_, operation));
        Frames(2);
    }

    std::string Scene() const { return runtime_->activeScene()->name; }
    std::string TextAt(const std::string& path) const {
        return engine::testing::TextAt(*runtime_, path);
    }

    fs::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::PlayerPrefs* prefs_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
};

TEST_F(ScenesTest, TheFirstStartWaitsForConsentThenOpensTheMenu) {
    Start();
    EXPECT_EQ(Scene(), "FirstScene");
    EXPECT_FLOAT_EQ(runtime_->timeScale(), 0.0f);
    EXPECT_NE(runtime_->Find("Canvas/PrivacyPanel"), nullptr);
    EXPECT_NE(runtime_->Find("Canvas/LanguagePanel"), nullptr);
    EXPECT_EQ(TextAt("Canvas/PrivacyPanel/AcceptButton"), "ACCEPT");
    EXPECT_EQ(prefs_->GetInt("SelectedLanguage"), 3);
    // The default of 1 makes an absent key fail, so the unlocked state must really have been
    // stored.
    EXPECT_EQ(prefs_->GetInt("Level1_isLocked", 1), 0);
    ASSERT_NE(game::GameManager::Instance(), nullptr);
    ASSERT_NE(game::SoundManager::Instance(), nullptr);

    // Ten seconds is over three times the splash's length, so a splash timer running behind the
    // panel would show up here.
    Run(10.0);
    EXPECT_EQ(Scene(), "FirstScene");
    // Kept across the click and read again afterwards, so the language panel has to outlive the
    // consent panel.
    const auto* language =
        runtime_->Find("Canvas/LanguagePanel")->GetComponent<engine::RectTransform>();
    EXPECT_GT(language->anchoredPosition().x, 100.0f) << "beside the consent panel";
    Click("AcceptPrivacy");
    EXPECT_FLOAT_EQ(runtime_->timeScale(), 1.0f);
    EXPECT_EQ(runtime_->Find("Canvas/PrivacyPanel"), nullptr);
    Run(0.5);
    EXPECT_FLOAT_EQ(language->anchoredPosition().x, 0.0f) << "alone, in the middle";
    Run(3.1);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(TextAt("Canvas/CoinsText"), "0");
    EXPECT_EQ(TextAt("Canvas/HeroSelectionPanel/PlayButton"), "PLAY");
    // Living in the persistent scene is what carries the manager over a change of scene.
    EXPECT_EQ(game::GameManager::Instance()->gameObject()->scene(), &runtime_->persistentScene());
}

TEST_F(ScenesTest, ThePolicyLinkOpensTheAddressOfTheSettingsFile) {
    // Replaces the file from SetUp before Start reads it, and so has to repeat the clock address.
    std::ofstream(dir_ / "settings.json")
        << R"({"accountPrivacyUrls": {"1": "https://example.org/policy-one"},
              "worldClockUrl": "http://127.0.0.1:9/"})";
    Start();
    Click("VisitWeb");
    const auto& opened = runtime_->Service<engine::DeviceServices>().urlOpener().recorded();
    ASSERT_EQ(opened.size(), 1u);
    // A record is a list of strings, with the address as its last entry.
    EXPECT_EQ(opened[0].back(), "https://example.org/policy-one");
}

TEST_F(ScenesTest, ALaterStartShowsTheSplashForThreeSeconds) {
    Start();
    Click("AcceptPrivacy");
    Stop();

    Start();
    EXPECT_EQ(Scene(), "FirstScene");
    EXPECT_FLOAT_EQ(runtime_->timeScale(), 1.0f);
    EXPECT_EQ(runtime_->Find("Canvas/PrivacyPanel"), nullptr);
    EXPECT_EQ(runtime_->Find("Canvas/LanguagePanel"), nullptr);
    EXPECT_NE(runtime_->Find("Canvas/Splash"), nullptr);
    // With the three frames of Start this is about 2.85 s, and the next run takes it to about 3.15
    // s, so the change falls around the third second.
    Run(2.8);
    EXPECT_EQ(Scene(), "FirstScene");
    Run(0.3);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ScenesTest, TheChosenLanguageNamesTheMenuButtons) {
    struct Case {
        const char* choice;
        const char* play;
        const char* accept;
    };
    // Every language of the list has a table.
    for (const Case c : {Case{"ChangeLanguage(0)", "JOUER", "ACCEPTER"},
                         Case{"ChangeLanguage(2)", "JUGAR", "ACEPTAR"},
                         Case{"ChangeLanguage(1)", "SPIELEN", "AKZEPTIEREN"},
                         Case{"ChangeLanguage(11)", "プレイ", "同意する"}}) {
        SCOPED_TRACE(c.choice);
        // Emptying the store makes this a first start again. Consent kept from the previous case
        // would leave no language list to click.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Start();
        Click(c.choice);
        EXPECT_EQ(TextAt("Canvas/PrivacyPanel/AcceptButton"), c.accept);
        Click("AcceptPrivacy");
        Run(3.1);
        ASSERT_EQ(Scene(), "MainMenu");
        EXPECT_EQ(TextAt("Canvas/HeroSelectionPanel/PlayButton"), c.play);
        Stop();

        // The next start keeps the choice and no longer shows the list.
        Start();
        Run(3.1);
        ASSERT_EQ(Scene(), "MainMenu");
        EXPECT_EQ(TextAt("Canvas/HeroSelectionPanel/PlayButton"), c.play);
        Stop();
    }
}

TEST_F(ScenesTest, TheLoadingScreenLeadsToTheGameAndBack) {
    Start();
    Click("AcceptPrivacy");
    Run(3.1);
    ASSERT_EQ(Scene(), "MainMenu");
    // Kept to show at the end that the return to the menu still uses this same manager.
    game::GameManager* gm = game::GameManager::Instance();

    // Hero, career, the preselected first mission.
    Click("OnHeroSelectionPlayButtonClicked");
    Click("OnModeSelectionPlayButtonClicked");
    Click("OnLevelSelectionPlayClicked");
    Frames(6);
    EXPECT_NE(runtime_->Find("Canvas/LoadingWindow"), nullptr);
    EXPECT_EQ(gm->SelectedLevel, gm->LevelsDataList[0]);
    EXPECT_TRUE(ui_->FindButtonsByOperation("SwitchScene").empty()) << "refused before 90 %";
    Run(2.0);
    // Loading has finished by now, yet the scene stays until the player clicks.
    EXPECT_EQ(Scene(), "MainMenu");
    Click("SwitchScene");
    Frames(2);
    ASSERT_EQ(Scene(), "GamePlay");
    ASSERT_NE(game::PlayUI::Instance, nullptr);
    ASSERT_NE(game::LevelManager::Instance, nullptr);
    EXPECT_NE(runtime_->Find("City"), nullptr);
    EXPECT_EQ(game::LevelManager::Instance->GlacivarPlayers.size(), 5u);

    // Once the hero has control, home from the pause menu, then cancel: the gameplay scene
    // comes back from its start.
    Run(8.0);
    Click("OnPauseClick");
    EXPECT_FLOAT_EQ(runtime_->timeScale(), 0.0f);
    Click("OnHomeClickFromPause");
    Run(2.0);
    Click("CancelOperation");
    Frames(2);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(runtime_->Find("Canvas/LoadingWindow"), nullptr);

    Run(8.0);
    Click("OnPauseClick");
    Click("OnHomeClickFromPause");
    Run(2.0);
    Click("SwitchScene");
    Frames(2);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(game::GameManager::Instance(), gm);
    // Going through the menu a second time must not leave a duplicate manager beside the
    // persistent one.
    EXPECT_EQ(runtime_->FindObjectsOfType<game::GameManager>().size(), 1u);
    EXPECT_EQ(runtime_->FindObjectsOfType<game::SoundManager>().size(), 1u);
}

TEST_F(ScenesTest, TheFirstMissionLeftAloneRunsOutOfTimeAndPaysForTheSecondsUsed) {
    Start();
    Click("AcceptPrivacy");
    Run(3.1);
    ASSERT_EQ(Scene(), "MainMenu");
    Click("OnHeroSelectionPlayButtonClicked");
    Click("OnModeSelectionPlayButtonClicked");
    Click("OnLevelSelectionPlayClicked");
    Run(2.0);
    Click("SwitchScene");
    Frames(1);
    ASSERT_EQ(Scene(), "GamePlay");
    game::GameManager* gm = game::GameManager::Instance();
    game::PlayUI* hud = game::PlayUI::Instance;
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(game::LevelManager::Instance->SelectedMission, 1);
    // The briefing, letter by letter.
    const std::string story = gm->SelectedLevel->Description;
    const std::string typed = TextAt("Canvas/MissionDescriptionPanel/Card/MissionDescriptionText");
    ASSERT_FALSE(typed.empty());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // typed text is a prefix of the story.
    EXPECT_EQ(story.rfind(typed, 0), 0u) << typed;
    Frames(5);
    // One letter appears per frame. The sizes count bytes, so the sum holds while these letters
    // take one byte each.
    EXPECT_EQ(TextAt("Canvas/MissionDescriptionPanel/Card/MissionDescriptionText").size(),
              typed.size() + 5);
    // The clock from 8 s, at 02:30 less the seconds since.
    Run(8.2);
    // About 8.3 s into the scene no full second has been counted, so 150 still stands. Ten seconds
    // later 140 are left, shown as 02:20.
    EXPECT_EQ(hud->LevelTime, 150);
    EXPECT_EQ(TextAt("Canvas/MainPanel/TimeImage"), "02:30");
    Run(10.0);
    EXPECT_EQ(TextAt("Canvas/MainPanel/TimeImage"), "02:20");

    // Left alone until the time is up: the failure pays 10 and the 150 seconds used.
    Run(141.0);
    // The runs now add up to roughly 159 s, past the 8 s lead-in plus 150 s of clock.
    EXPECT_EQ(hud->LevelTime, 0);
    EXPECT_TRUE(gm->IsGameEnded);
    EXPECT_EQ(gm->Currency, 10 + 150);
    // A default of -1 tells an absent key from a stored amount, and likewise for "Won" below,
    // where 0 is the expected value.
    EXPECT_EQ(prefs_->GetInt("FreeCash", -1), 160);
    EXPECT_EQ(prefs_->GetInt("Level2_isLocked", 1), 1);
    EXPECT_TRUE(gm->LevelsDataList[1]->IsLocked);
    EXPECT_EQ(prefs_->GetInt("Won", -1), 0);
    Run(2.0);
    EXPECT_EQ(TextAt("Canvas/LevelFailPanel/Card/failedHeaderTxt1"), "TIME'S UP");

    // Again: the mission starts over.
    Click("OnRestartClick");
    ASSERT_EQ(Scene(), "GamePlay");
    EXPECT_NE(game::PlayUI::Instance, hud);
    EXPECT_FALSE(gm->IsGameEnded);
    Run(9.5);
    // 9.5 s less the 8 s lead-in is 1.5 s, so one whole second has gone from 150.
    EXPECT_EQ(game::PlayUI::Instance->LevelTime, 149);

    // Home, through the pause menu and the loading screen.
    Click("OnPauseClick");
    Click("OnHomeClickFromPause");
    Run(2.0);
    Click("SwitchScene");
    Frames(2);
    EXPECT_EQ(Scene(), "MainMenu");
    // Still the 160 of the failed mission: leaving the second attempt through the pause menu paid
    // nothing.
    EXPECT_EQ(TextAt("Canvas/CoinsText"), "160");
}

}  // namespace
}  // namespace content
