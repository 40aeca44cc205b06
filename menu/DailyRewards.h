#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu/Reward.h"
#include "platform/runtime/Component.h"
#include "platform/services/DateTime.h"
#include "platform/services/WorldClock.h"

namespace game {

// The daily reward's rule and saved state: one day of the list can be claimed once a day,
// in order, starting again at day 1 after the last. The current time comes from a world-clock
// web service (the device clock is not trusted for it) or, with useWorldClockApi off, from
// the device; when the service cannot be reached nothing can be claimed in this run.
class DailyRewards : public engine::Component {
public:
    static constexpr const char* DefaultWorldClockFMT = "yyyy-MM-dd'T'HH:mmzzz";
    // Whole hours of the saved test offset are kept within a century either way.
    static constexpr int MaxDebugHours = 24 * 366 * 100;

    int instanceId = 0;
    bool isSingleton = true;
    bool useWorldClockApi = true;
    std::string worldClockUrl;  // "" takes the game settings' address
    std::string worldClockFMT = DefaultWorldClockFMT;
    int maxRetries = 3;
    engine::DateTime now;
    std::vector<Reward> rewards;
    engine::DateTime lastRewardTime;
    int lastReward = 0;
    int availableReward = 0;
    bool keepOpen = true;
    engine::TimeSpan debugTime;

    // The panel's handlers: a claim of that day, and the end of the clock's start-up.
    std::function<void(int day)> onClaimPrize;
    std::function<void(bool error, const std::string& errorMessage)> onInitialize;

    static DailyRewards* instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ClaimPrize();
    void CheckRewards();
    // The reward of a day of the list (a day outside the list pays nothing).
    const Reward& GetReward(int day) const;

    // The clock has answered: initialised() and whether it failed, with why.
    bool initialised() const { return state_ == State::Ready || state_ == State::Failed; }
    bool initialisationFailed() const { return state_ == State::Failed; }
    const std::string& initialisationError() const { return error_; }

    // The test block: moves the test offset and keeps it; and forgets every claim.
    void AddDebugTime(engine::TimeSpan span);
    void ResetRewards();

    // A saved key's name for this instance ("LastReward" or "LastReward_2").
    std::string Key(const std::string& name) const;

    const char* StateName() const override { return "DailyRewards"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    enum class State { Idle, Pending, Ready, Failed };

    void SetClock(const engine::DateTime& time);
    void FinishInitialisation(bool error, const std::string& message);

    State state_ = State::Idle;
    std::string error_;
    engine::WorldClock worldClock_;
    engine::DateTime clockBase_;
    double clockBaseRealTime_ = 0.0;
};

}  // namespace game
