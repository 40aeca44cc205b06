/*
 * Gates the start of the game on a stored consent flag. Awake creates the loader object and either
 * attaches the splash to it at once or stops time and shows the panel. In the second case
 * AcceptPrivacy does the rest: it restarts time, stores the flag and attaches the splash.
 */
#include "menu/PrivacyWork.h"

#include "core/GameSettings.h"
#include "core/PrefKeys.h"
#include "menu/LoadingSplashPrivacy.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"

namespace game {

PrivacyWork::PrivacyWork() {
    Bind("AcceptPrivacy", &PrivacyWork::AcceptPrivacy);
    Bind("VisitWeb", &PrivacyWork::VisitWeb);
}

void PrivacyWork::Awake() {
    // 1. The loader object that will carry the splash.
    EmptyObj = runtime().CreateObject(LoaderObjectName);
    PrivacyPannel = gameObject();
    // Only a stored 1 counts as consent; a missing key reads as 0 and brings up the panel.
    if (runtime().Service<engine::PlayerPrefs>().GetInt(PrefKeys::PrivacyPanel, 0) == 1) {
        // 2. Consent given on an earlier start.
        EmptyObj->AddComponent<LoadingSplashPrivacy>();
        PrivacyPannel->SetActive(false);
    } else {
        // 3. Hold the game until the player answers.
        runtime().SetTimeScale(0.0f);
        PrivacyPannel->SetActive(true);
    }
}

void PrivacyWork::Start() {
    const GameSettings& settings = GameSettings::Of(runtime());
    const auto account = static_cast<size_t>(SelectedAccountName);
    // With no account chosen, or one past the end of the list, PrivacyURL keeps the value it
    // already had.
    if (SelectedAccountName != AccountName::None && account < settings.accountPrivacyUrls.size()) {
        PrivacyURL = settings.accountPrivacyUrls[account];
    }
}

void PrivacyWork::AcceptPrivacy() {
    runtime().SetTimeScale(1.0f);
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    prefs.SetInt(PrefKeys::PrivacyPanel, 1);
    prefs.Save();
    if (EmptyObj) {
        EmptyObj->AddComponent<LoadingSplashPrivacy>();
    }
    if (PrivacyPannel) {
        PrivacyPannel->SetActive(false);
    }
}

// Opening the page leaves the flag and the time scale alone, so the panel still waits for an
// answer.
void PrivacyWork::VisitWeb() {
    if (auto* device = runtime().FindService<engine::DeviceServices>()) {
        device->OpenURL(PrivacyURL);
    } else {
        engine::Log::Warning("MENU", "no device services to open " + PrivacyURL);
    }
}

}  // namespace game
