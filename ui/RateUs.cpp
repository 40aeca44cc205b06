/*
 * Runs a rating dialog that opens with its stars filled, repaints them for a chosen value and
 * offers either the submit or the thanks button. Submitting opens the store page and sets the
 * RateUs pref, and OpenRateUs reads that pref first and stays shut once it is nonzero. The
 * constructor binds four operations by name; Rate takes an argument and is not among them.
 */
#include "ui/RateUs.h"

#include "core/GameSettings.h"
#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Image.h"
#include "ui/HudTools.h"

namespace game {

RateUs* RateUs::instance = nullptr;

RateUs::RateUs() {
    Bind("OpenRateUs", &RateUs::OpenRateUs);
    Bind("Submit", &RateUs::Submit);
    Bind("Thanks", &RateUs::Thanks);
    Bind("Close", &RateUs::Close);
}

void RateUs::Awake() {
    instance = this;
}

// Cleared only while it still names this dialog, so nothing dangles once the scene is
// unloaded.
void RateUs::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void RateUs::OpenRateUs() {
    const engine::PlayerPrefs* prefs = hud::Prefs(runtime());
    // With no prefs service the dialog opens anyway, since no answer can be looked up.
    if (prefs != nullptr && prefs->GetInt(PrefKeys::RateUs, 0) != 0) {
        return;
    }
    hud::SetActive(MainPanel, true);
    for (engine::Ref<engine::Image>& shown : Stars) {
        if (engine::Image* image = shown.get()) {
            image->sprite = FilledStar;
        }
    }
    hud::SetActive(SubmitButton, true);
    hud::SetActive(ThanksButton, false);
}

void RateUs::Rate(int value) {
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (engine::Image* image = Stars[i].get()) {
            // Star i is filled while i is below value: a rating of 3 fills indexes 0 to 2 and
            // empties the rest, and 0 empties them all.
            image->sprite = static_cast<int>(i) >= value ? star : FilledStar;
        }
    }
    // A low rating is thanked for; a high one is asked to the store.
    const bool high = value >= 4;
    hud::SetActive(SubmitButton, high);
    hud::SetActive(ThanksButton, !high);
}

void RateUs::Submit() {
    engine::Runtime& rt = runtime();
    if (auto* device = rt.FindService<engine::DeviceServices>()) {
        device->OpenURL(GameSettings::Of(rt).storePageUrl);
    }
    if (engine::PlayerPrefs* prefs = hud::Prefs(rt)) {
        prefs->SetInt(PrefKeys::RateUs, 1);
        prefs->Save();
    }
}

void RateUs::Thanks() {
    hud::SetActive(MainPanel, false);
}

void RateUs::Close() {
    hud::SetActive(MainPanel, false);
}

}  // namespace game
