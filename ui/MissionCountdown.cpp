/*
 * Runs the mission clock, taking one off ui_.LevelTime each real second until it reaches zero.
 * Start loads the time and brings in the controls, Restart replaces the running TimeLeft
 * coroutine, and TimeLeft calls ShowTime at each tick and TimesUp at the end. The coroutines are
 * started by name on the PlayUI, which also holds the remaining seconds.
 */
#include "ui/MissionCountdown.h"

#include <algorithm>
#include <cstdio>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "ui/HudTools.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

constexpr engine::Color kWarning{1.0f, 0.25f, 0.2f, 1.0f};

}  // namespace

// 125 gives "02:05" and a negative value "00:00". Minutes are not capped, so 6000 gives "100:00".
std::string MissionCountdown::Format(int seconds) {
    const int left = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    return text;
}

void MissionCountdown::ShowTime() {
    engine::Text* text = ui_.TimeText.get();
    if (text == nullptr) {
        return;
    }
    text->text = Format(ui_.LevelTime);
    if (ui_.LevelTime > WarningSeconds) {
        return;
    }
    text->color = kWarning;
    // One shake for the whole warning: shakes piled on one scale would drift it.
    if (!shake_.IsActive()) {
        if (auto* tweens = ui_.runtime().FindService<engine::TweenService>()) {
            shake_ =
                tweens->DOShakeScale(text->transform(), 1.0f, 0.1f, 10, 45.0f, true).SetLoops(-1);
        }
    }
}

void MissionCountdown::Start() {
    const GameManager* gm = hud::Game();
    const bool career = !hud::FreeMode() && !hud::TutorialMode();
    if (career && gm != nullptr && gm->SelectedLevel) {
        ui_.LevelTime = gm->SelectedLevel->TimeSeconds;
        hud::SetActive(ui_.TimeImage, true);
        // The full time shows from the start, not only after the first tick.
        if (engine::Text* text = ui_.TimeText.get()) {
            text->text = Format(ui_.LevelTime);
        }
    }
    hud::SetActive(ui_.MainPanel, true);
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
    ui_.Invoke("ResetControlsPosition", 1.4f);
    GameManager* game = hud::Game();
    if (game != nullptr && game->SelectedLevel && game->SelectedLevel->Id == 1 &&
        !game->IsTutorialShown) {
        ui_.StartCoroutine("Tutorial");
        game->IsTutorialShown = true;
    }
    // No clock runs in free roaming or the tutorial: at 0 seconds it would end play at once.
    if (career) {
        Restart();
    }
}

void MissionCountdown::Restart() {
    // Two TimeLeft coroutines would each take seconds off the same LevelTime, so the old one is
    // stopped first.
    ui_.StopCoroutine("TimeLeft");
    ui_.StartCoroutine("TimeLeft");
}

engine::Routine MissionCountdown::TimeLeft() {
    bool first = true;
    while (true) {
        // The first pass only waits, so the starting value lasts a full second: a time of 3 runs
        // 3, 2, 1, 0 and ends after three seconds.
        if (!first) {
            ui_.LevelTime -= 1;
            ShowTime();
        }
        first = false;
        if (ui_.LevelTime > 0) {
            co_await engine::RealSeconds(1.0);
            continue;
        }
        const GameManager* gm = hud::Game();
        // A time below zero ends the count without TimesUp, and so does a game that has already
        // ended.
        if (ui_.LevelTime == 0 && (gm == nullptr || !gm->IsGameEnded)) {
            ui_.TimesUp();
        }
        co_return;
    }
}

engine::Routine MissionCountdown::Tutorial() {
    hud::SetActive(ui_.TutorialPanel, true);
    ui_.PopUpOnPanel(ui_.TutorialPanel.get());
    co_return;
}

void MissionCountdown::Skip() {
    hud::PlayClick();
    hud::SetActive(ui_.TutorialPanel, false);
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
    ui_.StopCoroutine("Tutorial");
    // LevelTime is left as it is, so the clock goes on from its current value, with that second
    // begun again.
    if (!hud::FreeMode() && !hud::TutorialMode()) {
        Restart();
    }
}

}  // namespace game
