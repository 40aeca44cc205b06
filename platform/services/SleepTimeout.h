#pragma once

namespace engine {

// Values of the screen's sleep time-out besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;     // the screen never dims while the game runs
    static constexpr int SystemSetting = -2;  // the device's own setting
};

}  // namespace engine
