#pragma once

#include <string>

namespace engine {
class AdServices;
class Runtime;
}  // namespace engine

namespace game {

// Adds the services behind advertising, analytics, remote settings, notifications and the
// reward clock that are not there yet: the services settings (from <dataDir>/settings.json),
// the platform (`platform` is the command line's --platform; "" takes the settings file's),
// the remote settings (from <dataDir>/remote_settings.json and the settings' address), the
// analytics sink (<dataDir>/analytics.jsonl), the notification service
// (<dataDir>/notifications.json), the device clock and the four ad networks with their
// reward events bound to OnRewardedComplete. dataDir "" keeps everything in memory.
void InstallServices(engine::Runtime& runtime, const std::string& dataDir,
                     const std::string& platform);

// Binds each network's own reward event to GiveReward() of OnRewardedComplete::instance:
// network 0 and 3 their rewarded event, network 1 an event text holding
// "REWARDAPPROVEDINFO", network 2 a finished show of the "rewardedVideo" placement.
void BindRewardEvents(engine::AdServices& ads);

}  // namespace game
