// Pictures of the overlays that interrupt play in the real gameplay scene, for looking at
// them (not a test): the pause card, the settings with the language list and the privacy
// text, the gun shop buying and equipping and a shot, a call ringing, taken and won, and the
// tutorial's hints step by step to its end.
//
//   overlays_preview OUT_DIR [WIDTHxHEIGHT] [LANGUAGE_INDEX]
//
// Goes through the menu into free roaming, then into the tutorial, as a player would, and
// presses the overlays' operations between the pictures (run it under xvfb-run).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "core/GameManager.h"
#include "hero/GlacivarPlayer.h"
#include "menu/SetLanguage.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/MenuPath.h"
#include "ui/GameUI.h"
#include "ui/PlayUI.h"

namespace {

// Scripts, waits and pictures all advance by this fixed step, so game time depends on the number
// of frames run and not on how fast the machine draws them.
constexpr float kStep = 1.0f / 60.0f;

// From the first screen (the consent, then the menu) or back in the menu, into a mode.
std::string MenuTo(const char* mode, bool first) {
    // Back in the menu, the script first waits and the consent is left out, as it was given on the
    // first pass.
    return std::string(first ? "" : "wait 2\n") +
           game::testing::MenuPathScript({.consent = first, .mode = mode});
}

// Borrows the runtime and the window, so both must outlive it. Play has to return true before any
// of the picture methods run, because they go through hud().
class Preview {
public:
    Preview(engine::Runtime& rt, app::GameWindow& window, std::string dir)
        : rt_(rt), window_(window), dir_(std::move(dir)) {}

    bool Play(const std::string& text) {
        // The callback runs exactly one frame for each step of the script: Frames(kStep) works out
        // as int(1 + 0.5) = 1.
        const app::ScriptPlay played =
            app::PlayScript(rt_, text, "menu", kStep, [this] { Frames(kStep); });
        if (played.status == app::ScriptDriver::Status::Failed) {
            std::fprintf(stderr, "overlays_preview: %s\n", played.failure.c_str());
            return false;
        }
        // A script can end without failing and still not reach the gameplay scene; the HUD's
        // instance is the proof that it did. Only a script failure prints its reason here.
        return game::PlayUI::Instance != nullptr;
    }
    void Frames(float seconds) {
        // The added half rounds to the nearest frame: 0.3 s is 18 frames, even if the float
        // division lands just below 18 and would otherwise be cut to 17. Less than half a step
        // runs no frame.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            window_.PumpEvents();
            rt_.Frame(kStep);
            window_.Present();
        }
    }
    void Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + ".png";
        // A picture that can't be saved is only reported; the tour goes on and the exit code
        // doesn't change.
        std::printf("%s %s\n", window_.SaveScreenshot(path) ? "wrote" : "FAILED", path.c_str());
    }
    // Looked up on each call and not kept, since main leaves the gameplay scene and enters it
    // again between the pictures.
    game::PlayUI& hud() { return *game::PlayUI::Instance; }

    void Language(int index) {
        engine::GameObject* list = hud().LanguageSelectionPanel.get();
        // Without the panel or its SetLanguage component, the language stays as it is and the
        // pictures still follow.
        if (auto* languages = list != nullptr ? list->GetComponent<game::SetLanguage>() : nullptr) {
            languages->ChangeLanguage(index);
        }
        Frames(0.1f);
    }

    void PauseAndSettings() {
        hud().OnPauseClick();
        Frames(0.3f);
        Shot("pause");
        hud().OnSettingsButtonClicked();
        Frames(0.3f);
        Shot("settings");
        hud().OnSettingsPanelChangeLanguageClick();
        Frames(0.3f);
        Shot("settings-language");
        // The language list is closed before the privacy text opens, so each is pictured over the
        // settings alone; the calls after that close the layers from the inside out.
        hud().OnDisableLanguagePanal();
        hud().OnClickPrivacyPolicy();
        Frames(0.3f);
        Shot("settings-privacy");
        hud().OnClickBackPrivacyPolicy();
        hud().CancelSettings();
        hud().OnResumeClick();
        Frames(0.3f);
    }

    void Shop() {
        game::GameManager* gm = game::GameManager::Instance();
        hud().OnShopClick();
        Frames(1.2f);
        Shot("shop");
        hud().OnRightArrowButtonClicked();
        hud().OnBuyButtonYesClicked();
        Frames(0.6f);
        Shot("shop-not-enough");
        // Lets the refusal message shrink away, so that it isn't still on the picture of the
        // purchase.
        Frames(2.0f);
        gm->UpdateCurrencyStatus(5000);
        // The arrow isn't pressed again, so this buys the same gun that was refused above, now
        // with coins for it.
        hud().OnBuyButtonYesClicked();
        Frames(0.6f);
        Shot("shop-bought");
        Frames(1.6f);
        hud().OnEquipButtonClick();
        Frames(1.2f);
        Shot("shooting-controls");
        if (auto* hero = game::GlacivarPlayer::Instance) {
            if (auto* shooter = hero->GetComponent<engine::ShooterCombat>()) {
                shooter->Shoot();
                // Two frames, about 0.03 s, because the shot's tracer is visible for less than 0.2
                // s.
                Frames(kStep * 2);
                Shot("shooting-shot");
            }
        }
        Frames(0.5f);
    }

    // A call from the city's own templates (or, without them, one of a mission that counts
    // coins), rung, taken, briefed and won.
    void Call() {
        game::LevelManager* director = game::LevelManager::Instance;
        if (!director->missionPrefabs.empty()) {
            Ring();
            return;
        }
        engine::Prefab prefab;
        prefab.name = "PreviewCall";
        prefab.build = [](engine::GameObject& root) {
            auto* data = root.AddComponent<game::LevelsData>();
            data->levelID = 6;
            data->IsStuntLevel = true;
            data->StartCamera = root.runtime().CreateObject("StartCamera", root.transform());
            data->CameraPath = root.runtime().CreateObject("CameraPath", root.transform());
        };
        // The director's list holds names only, so the prefab behind the name has to be registered
        // before Ring lets a call pick it.
        engine::Resources::Of(rt_).Register(prefab);
        director->missionPrefabs = {prefab.name};
        Ring();
    }
    void Ring() {
        // A call comes after 30 s of roaming. Starting the count at 29.5 leaves half a second to
        // go, which the next second of frames covers; the three after it give the task text time
        // to be typed.
        hud().openWorldTimeCalculator = 29.5f;
        Frames(1.0f);
        Frames(3.0f);
        Shot("call-ringing");
        hud().AccpetCallMission();
        Frames(3.0f);
        Shot("call-briefing");
        // With the 3 s before the picture this makes 9 s since the call was taken, enough for the
        // briefing panel to close before the mission is won.
        Frames(6.0f);
        hud().LevelComplete();
        Frames(1.5f);
        Shot("call-reward");
        hud().CloseOpenWorldMission();
        Frames(0.3f);
    }

    void Tutorial() {
        game::PlayUI& h = hud();
        Shot("tutorial-0-start");
        Frames(2.5f);
        Shot("tutorial-1-map");
        game::GameUI* maps = h.MapUi.get();
        // Opening the map takes three calls: show it, hide the controls and tell the tutorial
        // through SetMapValue. The same three with the opposite sense close it below.
        maps->ShowBigMap(true);
        maps->HidePlayerControls();
        h.SetMapValue(true);
        Frames(0.5f);
        Shot("tutorial-2-bigmap");
        maps->ShowBigMap(false);
        maps->ShowPlayerControls();
        h.SetMapValue(false);
        Frames(0.5f);
        Shot("tutorial-3-rope");
        h.DecreaseRopeThrowCount();
        Frames(0.5f);
        Shot("tutorial-4-joystick");
        h.EnableEyeFireButton();
        Frames(0.5f);
        Shot("tutorial-5-eyefire");
        // The helicopter is removed directly instead of being fought; if it is already gone, the
        // tour simply goes on.
        if (engine::GameObject* heli = h.Heli.get()) {
            rt_.Destroy(heli);
        }
        Frames(0.5f);
        Shot("tutorial-6-ice");
        h.IsSnowUsed = true;
        h.EnableCarTutorial();
        Frames(0.6f);
        Shot("tutorial-7-car");
        Frames(3.0f);
        Shot("tutorial-8-carpick");
        // In the hover car, as its get-in button puts the hero (walked up to it).
        game::LevelManager* director = game::LevelManager::Instance;
        if (engine::GameObject* car = director->TutorialModeCar.get()) {
            if (auto* hero = game::GlacivarPlayer::Instance) {
                hero->transform()->SetPosition(car->transform()->position() +
                                               engine::Vector3(2.5f, 0.2f, 0));
            }
        }
        Frames(7.0f);
        h.GetInHoverCraft();
        Frames(2.5f);
        Shot("tutorial-9-driving-card");
        h.CloseCarTutorial();
        Frames(1.5f);
        Shot("tutorial-10-parking");
        h.SetTutorialComplete();
        Frames(0.6f);
        Shot("tutorial-11-complete");
    }

private:
    engine::Runtime& rt_;
    app::GameWindow& window_;
    std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: overlays_preview OUT_DIR [WIDTHxHEIGHT] [LANGUAGE]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    int width = 1280, height = 720;
    if (argc > 2) {
        // A size such as 1920x1080 sets both numbers. With 800 alone only the width changes and
        // the height stays 720; text that doesn't start with a number leaves both defaults.
        std::sscanf(argv[2], "%dx%d", &width, &height);
    }
    const int language = argc > 3 ? std::atoi(argv[3]) : 3;
    const std::string dataDir = dir + "/data";
    // Deletes OUT_DIR/data with everything in it, so each run starts with no saved progress and
    // the consent screen that the first menu script expects.
    std::filesystem::remove_all(dataDir);
    app::Options options;
    options.mode = app::RunMode::Screenshot;
    options.width = width;
    options.height = height;
    app::Game game(options, dataDir);
    engine::Runtime& rt = game.runtime();

    app::WindowOptions settings;
    settings.width = width;
    settings.height = height;
    settings.requireDisplay = false;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, settings, &error);
    if (!window) {
        std::fprintf(stderr, "overlays_preview: %s\n", error.c_str());
        return 1;
    }
    Preview preview(rt, *window, dir);
    if (!preview.Play(MenuTo("OnFreeModeButtonClicked", true))) {
        std::fprintf(stderr, "overlays_preview: free roaming did not start\n");
        return 1;
    }
    preview.Language(language);
    preview.PauseAndSettings();
    preview.Language(language);  // the settings' Cancel went back to the saved language
    preview.Shop();
    preview.Call();
    preview.hud().OnPauseClick();
    preview.hud().OnHomeClickFromPause();
    // The way home passes a screen that needs its SwitchScene operation clicked before the menu
    // script can start, so that click goes in front of it.
    if (!preview.Play("wait 3\nclick @SwitchScene\n" +
                      MenuTo("OnTutorialModeButtonClicked", false))) {
        std::fprintf(stderr, "overlays_preview: the tutorial did not start\n");
        return 1;
    }
    preview.Language(language);
    preview.Tutorial();
    game.Shutdown();
    return 0;
}
