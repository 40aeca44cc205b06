/*
 * Keeps a running clock, works out from the saved last claim which day can be claimed, and books
 * the claim. Start gets the time at once from the device, or sends a request that Update polls;
 * both ways end in FinishInitialisation, which moves state_ to Ready or Failed. CheckRewards then
 * sets availableReward, where 0 means nothing to claim, and ClaimPrize acts on that number and
 * runs CheckRewards again.
 */
#include "menu/DailyRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/ServicesSettings.h"

namespace game {

DailyRewards* DailyRewards::instance = nullptr;

void DailyRewards::Awake() {
    if (isSingleton) {
        // The first instance stays; a later one removes its whole game object.
        if (instance != nullptr && instance != this) {
            runtime().Destroy(gameObject());
            return;
        }
        instance = this;
    }
}

void DailyRewards::OnDestroy() {
    // A removed duplicate must not clear the pointer to the instance that stays.
    if (instance == this) {
        instance = nullptr;
    }
}

std::string DailyRewards::Key(const std::string& name) const {
    return instanceId == 0 ? name : name + "_" + std::to_string(instanceId);
}

void DailyRewards::Start() {
    // A duplicate stays Idle here, so its Update does nothing.
    if (isSingleton && instance != this) {
        return;
    }
    if (!useWorldClockApi) {
        const auto* device = runtime().FindService<engine::DeviceClock>();
        SetClock(device != nullptr ? device->Now() : engine::DeviceClock::SystemNow());
        FinishInitialisation(false, "");
        return;
    }
    engine::WorldClock::Settings settings;
    settings.url =
        worldClockUrl.empty() ? GameSettings::Of(runtime()).worldClockUrl : worldClockUrl;
    settings.format = worldClockFMT;
    settings.maxRetries = maxRetries;
    // A format from the services settings wins over the component's own; an empty one leaves it in
    // place.
    if (const auto* s = runtime().FindService<engine::ServicesSettings>()) {
        if (!s->worldClockFormat.empty()) {
            settings.format = s->worldClockFormat;
        }
        settings.field = s->worldClockField;
        settings.timeoutSeconds = s->requestTimeoutSeconds;
    }
    state_ = State::Pending;
    worldClock_.Request(settings);
    Update();  // an address refused at once fails at once
}

void DailyRewards::Update() {
    if (state_ == State::Pending) {
        switch (worldClock_.Poll()) {
            case engine::WorldClock::State::Ready:
                SetClock(worldClock_.time());
                FinishInitialisation(false, "");
                break;
            case engine::WorldClock::State::Failed:
                FinishInitialisation(true, worldClock_.error());
                break;
            default:
                break;
        }
        return;
    }
    if (state_ == State::Ready) {
        // The reward clock runs on in real time from the moment it was set.
        const double elapsed = runtime().time().unscaledTime - clockBaseRealTime_;
        now = clockBase_ + engine::TimeSpan::FromSeconds(elapsed);
    }
}

void DailyRewards::SetClock(const engine::DateTime& time) {
    now = time;
    clockBase_ = time;
    clockBaseRealTime_ = runtime().time().unscaledTime;
}

void DailyRewards::FinishInitialisation(bool error, const std::string& message) {
    // Set before CheckRewards, which offers nothing unless the state is Ready.
    state_ = error ? State::Failed : State::Ready;
    error_ = message;
    if (error) {
        // Without a trusted clock no claim is offered in this run.
        availableReward = 0;
        // The clock service already warned; the panel tells the player.
        engine::Log::Info("REWARD", "daily reward off: " + message);
    } else {
        const int hours =
            runtime().Service<engine::PlayerPrefs>().GetInt(Key(PrefKeys::DebugTime), 0);
        debugTime = engine::TimeSpan::FromHours(std::clamp(hours, -MaxDebugHours, MaxDebugHours));
        CheckRewards();
    }
    // Called last, so the handler already sees the final state and availableReward.
    if (onInitialize) {
        onInitialize(error, message);
    }
}

void DailyRewards::CheckRewards() {
    if (state_ != State::Ready) {
        availableReward = 0;
        return;
    }
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    const std::string saved = prefs.GetString(Key(PrefKeys::LastRewardTime), "");
    lastReward = prefs.GetInt(Key(PrefKeys::LastReward), 0);
    const int count = static_cast<int>(rewards.size());
    // The list may have become shorter than the saved day; equal to count is valid and means the
    // last day was claimed.
    if (lastReward < 0 || lastReward > count) {
        engine::Log::Warning("REWARD", "saved day " + std::to_string(lastReward) +
                                           " is outside the list of " + std::to_string(count) +
                                           "; the cycle starts again");
        lastReward = 0;
    }
    if (count == 0) {
        availableReward = 0;
        return;
    }
    if (saved.empty()) {
        availableReward = 1;  // first run
        return;
    }
    const std::optional<engine::DateTime> parsed = engine::DateTime::ParseRoundTrip(saved);
    if (!parsed) {
        engine::Log::Warning("REWARD", "saved claim time '" + saved.substr(0, 40) +
                                           "' is not a date-time; counted as no claim");
        lastRewardTime = engine::DateTime{};
        availableReward = 1;
        return;
    }
    lastRewardTime = *parsed;
    const engine::TimeSpan elapsed = (now + debugTime) - lastRewardTime;
    // Counts full 24-hour spans since the claim, not calendar dates: 23 hours give 0 and 47 hours
    // give 1.
    const auto days = static_cast<long long>(std::fabs(elapsed.TotalHours()) / 24.0);
    if (days == 0) {
        availableReward = 0;
    } else if (lastReward == count) {
        availableReward = 1;
        lastReward = 0;
    } else {
        availableReward = lastReward + 1;
    }
}

const Reward& DailyRewards::GetReward(int day) const {
    static const Reward kNothing;
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        return kNothing;
    }
    return rewards[static_cast<size_t>(day - 1)];
}

void DailyRewards::ClaimPrize() {
    if (availableReward > 0) {
        const int day = availableReward;
        if (onClaimPrize) {
            // The handler runs before any balance changes, and day is a copy, so the booking below
            // keeps to the same day.
            onClaimPrize(day);
        }
        const int amount = GetReward(day).reward;
        engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
        // The total, the coins and the claim record reach the store together or not at all,
        // so a crash between them neither pays a day twice nor loses it.
        engine::PlayerPrefs::Batch claim(prefs);
        // TotalEarning and DoubleR are stored without Key, so all instances share them, while the
        // claim record belongs to this instance.
        prefs.SetInt(PrefKeys::TotalEarning, prefs.GetInt(PrefKeys::TotalEarning, 0) + amount);
        prefs.Save();
        if (GameManager* gm = GameManager::Instance(runtime())) {
            gm->UpdateCurrencyStatus(amount);
        } else {
            engine::Log::Error("REWARD", "no GameManager to credit the daily reward");
        }
        prefs.SetInt(PrefKeys::DoubleR, amount);
        prefs.SetInt(Key(PrefKeys::LastReward), day);
        // Stored with the test offset included, because CheckRewards adds the offset to now before
        // comparing.
        prefs.SetString(Key(PrefKeys::LastRewardTime), (now + debugTime).ToRoundTrip());
        prefs.SetInt(Key(PrefKeys::DebugTime), static_cast<int>(debugTime.Hours()));
        prefs.Save();
    } else {
        engine::Log::Error("REWARD", "Error! The player is trying to claim the same reward twice.");
    }
    // Runs after the batch has gone out of scope and reads the new record; the claim time just
    // saved gives 0 days, so availableReward drops to 0.
    CheckRewards();
}

void DailyRewards::AddDebugTime(engine::TimeSpan span) {
    const int64_t limit = engine::TimeSpan::TicksPerHour * MaxDebugHours;
    // Changes only the offset in memory; ClaimPrize writes it to the store, and availableReward
    // follows at the next CheckRewards.
    debugTime.ticks = std::clamp(debugTime.ticks + span.ticks, -limit, limit);
}

void DailyRewards::ResetRewards() {
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    prefs.DeleteKey(Key(PrefKeys::LastReward));
    prefs.DeleteKey(Key(PrefKeys::LastRewardTime));
    prefs.DeleteKey(Key(PrefKeys::DebugTime));
    prefs.SetInt(PrefKeys::DayCounter, 0);
    prefs.Save();
    debugTime = {};
    lastRewardTime = {};
    // With the claim time deleted this offers day 1, provided the clock is Ready and the list is
    // not empty. Money already paid out stays.
    CheckRewards();
}

void DailyRewards::DumpState(engine::DumpWriter& out) const {
    out.Field("now", now.ToRoundTrip());
    out.Field("lastRewardTime", lastRewardTime.ToRoundTrip());
    out.Field("lastReward", lastReward);
    out.Field("availableReward", availableReward);
    out.Field("debugHours", static_cast<int>(debugTime.Hours()));
    // True after a failure as well, so the next field is needed to tell the two outcomes apart.
    out.Field("initialised", initialised());
    out.Field("initialisationFailed", initialisationFailed());
}

}  // namespace game
