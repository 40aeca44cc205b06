/*
 * Pays out a finished rewarded video from markers kept in the player preferences. Whoever offers
 * the video leaves a pending flag and a reward kind there; GiveReward clears the flag and then
 * credits coins or calls the screen found in the scene. The doubled daily reward has its own flag
 * and amount and is handled separately in the same call. One instance is reachable through the
 * static pointer, which Awake claims and OnDestroy releases.
 */
#include "services/OnRewardedComplete.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "services/MenuRewardScreen.h"
#include "services/MissionRewardScreen.h"

namespace game {
namespace {

constexpr int kMainMenuBuildIndex = 1;

void Credit(engine::Runtime& runtime, int amount) {
    if (GameManager* gm = GameManager::Instance(runtime)) {
        gm->UpdateCurrencyStatus(amount);
    } else {
        engine::Log::Error("ADS", "no GameManager to credit " + std::to_string(amount));
    }
}

}  // namespace

OnRewardedComplete* OnRewardedComplete::instance = nullptr;

void OnRewardedComplete::Awake() {
    // The first instance keeps the role; a later one removes its entire game object, not just this
    // component.
    if (instance != nullptr && instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    instance = this;
}

void OnRewardedComplete::OnDestroy() {
    // A destroyed duplicate must not clear the pointer, which still belongs to the first instance.
    if (instance == this) {
        instance = nullptr;
    }
}

void OnRewardedComplete::GiveReward() {
    engine::Runtime& rt = runtime();
    engine::PlayerPrefs& prefs = rt.Service<engine::PlayerPrefs>();
    // A paid marker and its payment reach the store together, so a crash between them
    // neither loses the reward nor pays it again with the next video.
    engine::PlayerPrefs::Batch payment(prefs);
    if (prefs.GetInt(PrefKeys::PendingReward, 0) == 1) {
        // Clearing the flag before paying means that a second report for the same video finds 0
        // and pays nothing from this block.
        prefs.SetInt(PrefKeys::PendingReward, 0);
        prefs.Save();
        const int kind = prefs.GetInt(PrefKeys::RewardIndex, 0);
        switch (kind) {
            case 0:
                Credit(rt, FreeCoins);
                break;
            case 1:
                if (auto* screen = rt.FindObjectOfType<MissionRewardScreen>()) {
                    screen->DoubleRewardNotification();
                } else {
                    engine::Log::Warning("ADS", "doubled reward paid with no results screen");
                }
                break;
            case 2:
                // This kind depends on the active scene: the coins are credited only in the main
                // menu, and the notice is optional, so a missing menu component does not hold back
                // the credit.
                if (rt.activeScene() != nullptr &&
                    rt.activeScene()->buildIndex == kMainMenuBuildIndex) {
                    Credit(rt, FreeCoins);
                    if (auto* menu = rt.FindObjectOfType<MenuRewardScreen>()) {
                        menu->ShowRewardedNotification();
                    }
                }
                break;
            case 3:
                if (auto* screen = rt.FindObjectOfType<MissionRewardScreen>()) {
                    screen->SkipLevelNow();
                } else {
                    engine::Log::Warning("ADS", "mission skip paid with no results screen");
                }
                break;
            default:
                engine::Log::Warning("ADS", "unknown reward kind " + std::to_string(kind));
                break;
        }
    }
    // Not an alternative to the block above: with both flags set, kind 0 and a stored DoubleR of
    // 200, one call credits 500 and then 200. With its flag at 0 this part does nothing.
    if (prefs.GetInt(PrefKeys::DoubleDailyReward, 0) == 1) {
        Credit(rt, prefs.GetInt(PrefKeys::DoubleR, 0));
        prefs.SetInt(PrefKeys::DoubleDailyReward, 0);
        prefs.Save();
    }
}

}  // namespace game
