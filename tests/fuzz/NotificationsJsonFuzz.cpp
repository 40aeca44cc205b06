// Fuzz target: "notifications.json", the reminders the game keeps between runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/DateTime.h"
#include "platform/services/NotificationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::NotificationChannel> channels;
    std::vector<engine::ScheduledNotification> scheduled;
    std::string error;
    if (!engine::NotificationService::Decode(text, channels, scheduled, error)) {
        if (error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    // What was read is what the game writes back: ids in range, times that round-trip.
    for (const engine::ScheduledNotification& s : scheduled) {
        if (s.id < 0 || s.id > 1'000'000'000) {
            __builtin_trap();
        }
        const auto back = engine::DateTime::ParseRoundTrip(s.notification.fireTime.ToRoundTrip());
        if (!back || back->ticks != s.notification.fireTime.ticks) {
            __builtin_trap();
        }
    }
    return 0;
}
