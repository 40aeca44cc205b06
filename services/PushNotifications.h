#pragma once

#include <array>
#include <random>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "platform/services/NotificationService.h"

namespace game {

// Schedules the reminder notifications once per installation: seven, each on its own
// channel, each firing a whole number of hours from 36 to 47 after the scheduling. The texts
// and the on/off switch are those of the AdsLoader. A channel that already holds a reminder
// (from a run that stopped halfway) is not given a second one.
class PushNotifications : public engine::Component {
public:
    static constexpr int Count = 7;
    static constexpr int MinHours = 36;
    static constexpr int MaxHours = 47;

    std::array<engine::NotificationChannel, Count> channels;

    PushNotifications();

    void Start() override;

    void IntilizeNotification();
    void RegisterChannels();
    engine::Routine SendNotifications();

private:
    std::mt19937 random_;
};

}  // namespace game
