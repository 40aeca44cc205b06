// The main menu's services beside the screens: the privacy text, free coins by a rewarded
// video, the rating and more-games links, the quit prompt and the back key.
#include <string>

#include "core/GameSettings.h"
#include "core/PrefKeys.h"
#include "menu/MainView.h"
#include "menu/ObjectSwitch.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/tween/TweenService.h"
#include "ui/RewardedVideo.h"

namespace game {
namespace {

// Runs the menu's pop-ups and outgoing links and steps the back key through whatever is open. The
// button handlers show or hide a panel and set a matching Is...On flag; OnHardBackButtonClick
// decides from those flags, not from the panels, what a single press closes. Links and quitting
// look up the device services at the moment of the call and have a fallback when there are none.
// CanQuitGame and the PressBackWait coroutine together make the double press that leaves the game.
constexpr float kPressAgainSeconds = 3.0f;

}  // namespace

void MainView::OpenAddress(const std::string& address) {
    if (auto* device = runtime().FindService<engine::DeviceServices>()) {
        device->OpenURL(address);
    } else {
        engine::Log::Warning("MENU", "no device services to open " + address);
    }
}

void MainView::QuitGame() {
    if (auto* device = runtime().FindService<engine::DeviceServices>()) {
        device->Quit();
    } else {
        // Without device services the runtime itself is asked to stop, so quitting works either
        // way.
        runtime().Quit();
    }
}

// Privacy ---------------------------------------------------------------------------------

void MainView::OnPrivacyPolicyButtonClicked() {
    PlayClick();
    IsPrivacyOn = true;
    SetActive(PrivacyPanel, true);
}

void MainView::OnPrivacyLinkClicked() {
    OpenAddress(GameSettings::Of(runtime()).privacyPolicyUrl);
}

// Acceptance is saved at once as 1. OnLanguageSelectionCloseClick reads the same key and brings
// the privacy panel up only while it is 0.
void MainView::OnAcceptClick() {
    PlayClick();
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    prefs.SetInt(PrefKeys::Privacy, 1);
    prefs.Save();
    SetActive(PrivacyPanel, false);
    IsPrivacyOn = false;
}

// Free coins ------------------------------------------------------------------------------

void MainView::OnFreeCashClicked() {
    PlayClick();
    PopUpOnPanel(WatchAdPopUp.get());
    SetActive(Notifications, true);
    IsWatchAdOn = true;
}

void MainView::OnWatchAdNoClicked() {
    PlayClick();
    PopUpOffPanel(WatchAdPopUp.get());
    IsWatchAdOn = false;
}

void MainView::OnWatchAdYesClicked() {
    PlayClick();
    // The pop-up is closed and its flag cleared before the video is requested, so a later back
    // press does not try to dismiss it again.
    IsWatchAdOn = false;
    PopUpOffPanel(WatchAdPopUp.get());
    WatchVideo();
}

void MainView::WatchVideo() {
    // Kind 2: the payment credits the coins and calls ShowRewardedNotification. On the desktop
    // the house advert stands in for the networks' video; with none a toast says so.
    RewardedVideo::Request(runtime(), 2);
}

void MainView::ShowRewardedNotification() {
    if (freeCashNotification) {
        // An active object left at scale zero would stay invisible, so the full scale is set along
        // with the active state.
        freeCashNotification->transform()->SetLocalScale(engine::Vector3::one());
        freeCashNotification->SetActive(true);
    }
}

// Links -----------------------------------------------------------------------------------

void MainView::OnRateUsButtonClicked() {
    PlayClick();
    OpenAddress(GameSettings::Of(runtime()).storePageUrl);
}

void MainView::OnMoreFunButtonClicked() {
    PlayClick();
    OpenAddress(GameSettings::Of(runtime()).developerPageUrl);
}

// Quitting --------------------------------------------------------------------------------

void MainView::OnExitClick() {
    SetActive(Notifications, true);
    PopUpOnPanel(QuitPopUp.get());
    IsQuitOn = true;
}

void MainView::OnExitYesNoClick(int i) {
    PlayClick();
    // 1 quits and 0 closes the prompt; another value only plays the click.
    if (i == 1) {
        QuitGame();
    } else if (i == 0) {
        PopUpOffPanel(QuitPopUp.get());
        IsQuitOn = false;
    }
}

// The back key walks back through whatever is open.
void MainView::OnHardBackButtonClick() {
    const bool onScreen = IsHeroSelectionOn || IsModeSelectionOn || IsMissionSelectionOn;
    // 1.
    if (IsSettingsOn && onScreen) {
        // The language list closes first and leaves the settings open; the next press then closes
        // the settings.
        if (IsLangaugeSelectionOn) {
            SetActive(LanguageSelectionPanel, false);
            IsLangaugeSelectionOn = false;
        } else {
            OnSettingsButtonCloseClick();
        }
        return;
    }
    // 2.
    if (IsHeroSelectionOn) {
        // One press handles one case, in this order. The quit branches are reached only when no
        // pop-up flag is set.
        if (IsWatchAdOn) {
            OnWatchAdNoClicked();
        } else if (IsQuitOn) {
            PopUpOffPanel(QuitPopUp.get());
            IsQuitOn = false;
        } else if (IsPrivacyOn) {
            SetActive(PrivacyPanel, false);
            IsPrivacyOn = false;
        } else if (CanQuitGame) {
            QuitGame();
        } else {
            // The first press only arms the flag and starts the wait. A second press one second
            // later finds it set and quits; one after four seconds arms it again.
            CanQuitGame = true;
            StartCoroutine("PressBackWait");
        }
        return;
    }
    // 3., 4.
    if (IsModeSelectionOn || IsMissionSelectionOn) {
        if (IsWatchAdOn) {
            OnWatchAdNoClicked();
        } else if (IsPrivacyOn) {
            SetActive(PrivacyPanel, false);
        } else {
            // Mode selection passes 1 and the mission list 2; if both flags were set, mode
            // selection would win.
            OnBackClicked(IsModeSelectionOn ? 1 : 2);
        }
    }
    // 5. Nothing else is open: nothing to do.
}

engine::Routine MainView::PressBackWait() {
    PopUpOnPanel(PressAgainMsg.get());
    co_await engine::Seconds(kPressAgainSeconds);
    ScaleTo(PressAgainMsg.get(), 0.0f, 0.5f, EaseOut);
    // The shrink is started but not awaited, so the flag drops as the message begins to vanish,
    // not half a second later.
    CanQuitGame = false;
}

}  // namespace game
