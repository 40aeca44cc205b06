/*
 * Gets the game from one screen to another by tapping whichever known button can be reached. Each
 * task is a loop against a real-time deadline: it looks at the screen, makes at most one tap,
 * waits kBetweenTaps after it (or a frame if nothing was tapped) and looks again. No step is
 * remembered between passes, so popups and screens that arrive late or out of order are handled
 * when they show. LeaveResults and QuitToMenu hand over to PassLoading once a tap has started a
 * change of scene.
 */
#include "autopilot/Menus.h"

#include <string>

#include "autopilot/Pilot.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/PlayUI.h"

namespace autopilot {
namespace {

constexpr double kBetweenTaps = 0.35;  // real seconds a screen gets to answer a tap

// Popups of the menu that a player closes without taking anything.
constexpr const char* kMenuNotices[] = {"CloseReward", "OnWatchAdNoClicked",
                                        "OnLanguageSelectionCloseClick"};
// Offers and notices of the results, closed in turn.
constexpr const char* kResultNotices[] = {"CloseDoubleRewardPanal", "CloseSkipLevel",
                                          "CloseRewardCompleteNotification", "Close"};

bool InScene(const Pilot& p, const char* name) {
    return p.eyes.SceneName() == name;
}

// The reachability test comes first so that a button that is not there fails silently, which is
// the normal case while polling. Only a reachable button whose click is refused leaves a note.
bool TapOne(Pilot& p, const char* op) {
    if (!p.hands.CanClick(op)) {
        return false;
    }
    if (!p.hands.Click(op)) {
        p.Note(std::string("menu: a tap on ") + op + " did not take");
        return false;
    }
    p.Note(std::string("menu: tapped ") + op);
    return true;
}

// The order of the list is the priority: the first button that takes a tap ends the search, so a
// call makes one tap at most.
bool TapFirst(Pilot& p, std::initializer_list<const char*> operations) {
    for (const char* op : operations) {
        if (TapOne(p, op)) {
            return true;
        }
    }
    return false;
}

template <size_t N>
bool TapAny(Pilot& p, const char* const (&operations)[N]) {
    for (const char* op : operations) {
        if (TapOne(p, op)) {
            return true;
        }
    }
    return false;
}

// Which way the mission row must scroll to bring a mission's button on screen: -1 left,
// 1 right, 0 when it is on screen (or not found).
int ScrollTowards(Pilot& p, const std::string& operation) {
    auto* ui = p.runtime.FindService<engine::UiSystem>();
    auto* input = p.runtime.FindService<engine::Input>();
    if (ui == nullptr || input == nullptr) {
        return 0;
    }
    // Only the horizontal centre matters. On a screen 1280 wide, a centre at -90 gives -1 and one
    // at 1400 gives 1; a button between the edges is passed over and the loop goes on to the next.
    for (const engine::Button* b : ui->FindButtonsByOperation(operation)) {
        if (const auto* rect = b->GetComponent<engine::RectTransform>()) {
            const float x = rect->screenRect().center().x;
            if (x < 0.0f) {
                return -1;
            }
            if (x > input->screenSize().x) {
                return 1;
            }
        }
    }
    return 0;
}

bool ModeIs(Mode mode) {
    const game::GameManager* gm = game::GameManager::Instance();
    if (gm == nullptr) {
        return false;
    }
    switch (mode) {
        case Mode::Career:
            // Career has no flag of its own: it is the mode when neither of the other two is set.
            return !gm->IsTutorialMode && !gm->IsFreeMode;
        case Mode::Tutorial:
            return gm->IsTutorialMode;
        case Mode::FreeRoaming:
            return gm->IsFreeMode;
    }
    return false;
}

const char* ModeButton(Mode mode) {
    switch (mode) {
        case Mode::Career:
            return "OnCareerModeButtonClicked";
        case Mode::Tutorial:
            return "OnTutorialModeButtonClicked";
        case Mode::FreeRoaming:
            return "OnFreeModeButtonClicked";
    }
    return "";
}

}  // namespace

bool DismissNotices(Pilot& p) {
    return TapFirst(p, {"OnSkipClick"});
}

Task ReachMainMenu(Pilot& p, double seconds) {
    const double deadline = p.RealTime() + seconds;
    while (p.RealTime() < deadline) {
        // Either play button will do, since the menu may open on the hero screen or on the mission
        // list.
        if (InScene(p, "MainMenu") && (p.hands.CanClick("OnHeroSelectionPlayButtonClicked") ||
                                       p.hands.CanClick("OnLevelSelectionPlayClicked"))) {
            co_return true;
        }
        if (TapFirst(p, {"AcceptPrivacy"})) {
            co_await WaitReal(p, kBetweenTaps);
            continue;
        }
        co_await NextFrame();
    }
    p.Note("menu: the main menu did not come");
    co_return false;
}

Task PassLoading(Pilot& p, double seconds) {
    const double deadline = p.RealTime() + seconds;
    // The scene and its HUD are recorded on entry, so this has to be called while the old screen
    // is still up; a change that happened earlier would go unseen.
    const std::string from = p.eyes.SceneName();
    const game::PlayUI* hud = p.eyes.Hud();
    const engine::Ref<engine::GameObject> old = hud != nullptr ? hud->gameObject() : nullptr;
    while (p.RealTime() < deadline) {
        // Going from one mission to the next keeps the scene name "GamePlay", so there the change
        // is seen by the old HUD object being gone.
        const bool moved = p.eyes.SceneName() != from || (from == "GamePlay" && !old);
        // "FirstScene" does not count as an arrival: going from "MainMenu" through "FirstScene" to
        // "GamePlay", the task ends only at the last.
        if (moved && p.eyes.SceneName() != "FirstScene") {
            co_return true;
        }
        if (TapFirst(p, {"SwitchScene"})) {
            co_await WaitReal(p, kBetweenTaps);
            continue;
        }
        co_await NextFrame();
    }
    p.Note("loading: the next screen did not open");
    co_return false;
}

Task StartFromMenu(Pilot& p, Mode mode, int mission, double seconds) {
    const double deadline = p.RealTime() + seconds;
    const std::string level = "OnLevelButtonClick(" + std::to_string(mission) + ")";
    while (p.RealTime() < deadline) {
        // Success is judged by the scene alone, so the loop also carries the loading window, whose
        // "SwitchScene" button is tapped below.
        if (p.eyes.InGamePlay()) {
            co_return true;
        }
        if (!InScene(p, "MainMenu")) {
            co_await NextFrame();
            continue;
        }
        // Loading and popups come before the menu's own buttons. A tap here skips the rest of the
        // pass, because the screen may have changed under it.
        bool tapped = TapFirst(p, {"SwitchScene"}) || TapAny(p, kMenuNotices);
        const game::GameManager* gm = game::GameManager::Instance();
        // The screens are told apart by which play button can be reached, tried from the last
        // screen back to the first.
        if (!tapped && p.hands.CanClick("OnLevelSelectionPlayClicked")) {
            // The mission list.
            if (mode != Mode::Career) {
                // The mission list is for career only, so for another mode it goes back and lets a
                // later pass choose the mode.
                tapped = TapOne(p, "OnBackClicked(2)");
            } else if (gm != nullptr && gm->selectedMission + 1 != mission) {
                if (p.hands.CanClick(level)) {
                    tapped = TapOne(p, level.c_str());
                } else if (const int way = ScrollTowards(p, level); way != 0) {
                    tapped = TapOne(p, way > 0 ? "ScrollRight" : "ScrollLeft");
                } else {
                    // The button is neither reachable nor off to a side, so scrolling cannot help
                    // and waiting out the deadline is pointless.
                    p.Note("menu: mission " + std::to_string(mission) + " cannot be chosen");
                    co_return false;
                }
            } else {
                tapped = TapOne(p, "OnLevelSelectionPlayClicked");
            }
        } else if (!tapped && p.hands.CanClick("OnModeSelectionPlayButtonClicked")) {
            // Takes two passes when the mode is wrong: the first taps the mode's button, the next
            // finds ModeIs true and taps play.
            tapped = ModeIs(mode) ? TapOne(p, "OnModeSelectionPlayButtonClicked")
                                  : TapOne(p, ModeButton(mode));
        } else if (!tapped) {
            tapped = TapFirst(p, {"OnHeroSelectionPlayButtonClicked"});
        }
        if (tapped) {
            co_await WaitReal(p, kBetweenTaps);
        } else {
            co_await NextFrame();
        }
    }
    // WhyNot gives an empty string for a button that could be tapped, so a gap in this line means
    // that button was not the obstacle.
    p.Note("menu: the game did not start; in the " + p.eyes.SceneName() + " scene play is " +
           p.hands.WhyNot("OnLevelSelectionPlayClicked") + ", the mode's play " +
           p.hands.WhyNot("OnModeSelectionPlayButtonClicked") + ", the hero's play " +
           p.hands.WhyNot("OnHeroSelectionPlayButtonClicked") + ", mission " +
           std::to_string(mission) + " " + p.hands.WhyNot(level) + ", the row's arrows " +
           p.hands.WhyNot("ScrollRight") + " and " + p.hands.WhyNot("ScrollLeft"));
    co_return false;
}

Task LeaveResults(Pilot& p, Leave how, double seconds) {
    const double deadline = p.RealTime() + seconds;
    // With the default 60 seconds, Next is tried for the first 30 and Home after that. With
    // Leave::Home this time plays no part.
    const double fallBack = p.RealTime() + seconds * 0.5;  // no Next by then: go home
    while (p.RealTime() < deadline) {
        if (TapAny(p, kResultNotices)) {
            co_await WaitReal(p, kBetweenTaps);
            continue;
        }
        const bool next = how == Leave::Next && p.RealTime() < fallBack;
        if (TapFirst(p, {next ? "OnNextLevelClick" : "OnHomeClick"})) {
            // Loading runs on PassLoading's own default time, not on what is left of this
            // deadline.
            co_return co_await PassLoading(p);
        }
        co_await NextFrame();
    }
    p.Note("results: no way out");
    co_return false;
}

Task QuitToMenu(Pilot& p, double seconds) {
    const double deadline = p.RealTime() + seconds;
    while (p.RealTime() < deadline) {
        if (!p.eyes.InGamePlay()) {
            co_return true;
        }
        // Home is tried before pause: on the first pass it is usually out of reach, the pause tap
        // opens the panel, and a later pass finds the home button there.
        if (TapFirst(p, {"OnHomeClickFromPause", "OnHomeClick"})) {
            co_return co_await PassLoading(p);
        }
        if (TapFirst(p, {"OnPauseClick"})) {
            co_await WaitReal(p, kBetweenTaps);
            continue;
        }
        co_await NextFrame();
    }
    co_return false;
}

}  // namespace autopilot
