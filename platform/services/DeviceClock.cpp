/*
 * Gives the fixed moment while one is set, and otherwise the system clock converted to ticks and a
 * local offset.
 */
#include "platform/services/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime DeviceClock::Now() const {
    return isFixed_ ? fixed_ : SystemNow();
}

DateTime DeviceClock::SystemNow() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 nanoseconds.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    const int64_t seconds = ticks / TimeSpan::TicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so 7200 becomes 120 minutes.
    const int offset = static_cast<int>(local.tm_gmtoff / 60);
    return DateTime::FromUnix(seconds, ticks % TimeSpan::TicksPerSecond, offset);
}

}  // namespace engine
