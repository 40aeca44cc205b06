/*
 * Schedules the reminders in delayed stages: Start waits 3 seconds, the channels are described, 2
 * seconds later they are registered, and a coroutine then handles one reminder per second. With
 * those delays the first is handled about 6 seconds after Start and the seventh about 12. The
 * NotificationsSent preference is written only after the last one, so an interrupted run is taken
 * up again at the next start, and the scheduled channels show what is already done.
 */
#include "services/PushNotifications.h"

#include <algorithm>
#include <string>

#include "core/PrefKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceClock.h"
#include "platform/services/PlatformInfo.h"
#include "services/AdsLoader.h"

namespace game {
namespace {

// Matching by channel alone is enough because each reminder has a channel of its own.
bool IsScheduled(const engine::NotificationService& service, const std::string& channel) {
    return std::any_of(
        service.notifications().begin(), service.notifications().end(),
        [&](const engine::ScheduledNotification& s) { return s.channelId == channel; });
}

}  // namespace

// A fixed seed keeps headless runs reproducible; each notification still draws its own hours.
PushNotifications::PushNotifications() : random_(20240501u) {
    // Invoke and StartCoroutine find these methods by text, so the names bound here must match the
    // strings used in the calls below.
    Bind("IntilizeNotification", &PushNotifications::IntilizeNotification);
    Bind("RegisterChannels", &PushNotifications::RegisterChannels);
    Bind("SendNotifications", &PushNotifications::SendNotifications);
}

void PushNotifications::Start() {
    Invoke("IntilizeNotification", 3.0f);
}

void PushNotifications::IntilizeNotification() {
    const AdsLoader* ads = AdsLoader::instance;
    // The switch and the saved flag are read only at this stage; the later stages do not check
    // them again.
    if (ads == nullptr || !ads->SendNotifications ||
        runtime().Service<engine::PlayerPrefs>().GetInt(PrefKeys::NotificationsSent, 0) != 0) {
        return;
    }
    for (size_t i = 0; i < channels.size(); ++i) {
        // These ids are built again in SendNotifications from the same prefix and index; changing
        // one place alone would send reminders to channels that were never registered.
        channels[i] = {"channel_" + std::to_string(i), "Default Channel", engine::Importance::High,
                       "Generic notifications"};
    }
    Invoke("RegisterChannels", 2.0f);
}

void PushNotifications::RegisterChannels() {
    auto* service = runtime().FindService<engine::NotificationService>();
    if (service == nullptr) {
        engine::Log::Warning("NOTIFY", "no notification service; reminders are not scheduled");
        return;
    }
    for (const engine::NotificationChannel& c : channels) {
        service->RegisterNotificationChannel(c);
    }
    StartCoroutine("SendNotifications");
}

engine::Routine PushNotifications::SendNotifications() {
    // Both bounds are included, so 36 and 47 can be drawn themselves.
    std::uniform_int_distribution<int> hours(MinHours, MaxHours);
    for (int i = 0; i < Count; ++i) {
        co_await engine::Seconds(1.0);
        // The coroutine has been suspended for a second, so the service and the loader are fetched
        // afresh on each pass instead of being held across the wait. Leaving early keeps the
        // preference unset, and a later run can finish the set.
        auto* service = runtime().FindService<engine::NotificationService>();
        const AdsLoader* ads = AdsLoader::instance;
        if (service == nullptr || ads == nullptr) {
            co_return;
        }
        const auto* platform = runtime().FindService<engine::PlatformInfo>();
        const auto* clock = runtime().FindService<engine::DeviceClock>();
        engine::Notification n;
        n.title = platform != nullptr ? platform->productName : std::string("Glacivar");
        // The index stays in range because Count and the size of NotificationStrings are both 7;
        // they have to change together.
        n.text = ads->NotificationStrings[static_cast<size_t>(i)];
        n.largeIcon = "icon_0";
        n.smallIcon = "icon_1";
        const engine::DateTime now =
            clock != nullptr ? clock->Now() : engine::DeviceClock::SystemNow();
        // The hours are drawn before the duplicate check, so a skipped reminder uses up its draw
        // as well. With the fixed seed, reminder number i gets the same offset whether or not
        // earlier ones were skipped.
        n.fireTime = now + engine::TimeSpan::FromHours(hours(random_));
        const std::string channel = "channel_" + std::to_string(i);
        // A run that stopped before the set was complete already scheduled the first ones:
        // each reminder is scheduled once, however often the scheduling was interrupted.
        if (IsScheduled(*service, channel)) {
            continue;
        }
        service->SendNotification(n, channel);
    }
    engine::PlayerPrefs& prefs = runtime().Service<engine::PlayerPrefs>();
    // Reached only when the loop has gone through the whole set, including the reminders it
    // skipped as already scheduled.
    prefs.SetInt(PrefKeys::NotificationsSent, 1);
    prefs.Save();
}

}  // namespace game
