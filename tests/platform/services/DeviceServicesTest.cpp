/*
 * Checks DeviceServices through what it leaves behind: a count and log lines for vibration, a quit
 * request on the runtime, plain settings, and a list of opened addresses.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(DeviceServicesTest, VibrationIsCountedAndLogged) {
    Runtime runtime;
    DeviceServices& device = runtime.AddService<DeviceServices>(runtime, UrlOpener::Mode::Record);
    // Starts after the service is made, so the exact comparison below sees just the lines of the
    // two calls.
    LogCapture log;
    device.Vibrate();
    device.Vibrate();
    EXPECT_EQ(device.vibrationCount(), 2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"DEVICE: vibrate", "DEVICE: vibrate"}));
}

TEST(DeviceServicesTest, QuitAsksTheLoopToEnd) {
    Runtime runtime;
    DeviceServices& device = runtime.AddService<DeviceServices>(runtime, UrlOpener::Mode::Record);
    EXPECT_FALSE(runtime.quitRequested());
    device.Quit();
    EXPECT_TRUE(runtime.quitRequested());
}

TEST(DeviceServicesTest, ScreenSleepAndNetworkAreSettings) {
    Runtime runtime;
    DeviceServices device(runtime, UrlOpener::Mode::Record);
    EXPECT_FALSE(device.keepsScreenOn());
    // NeverSleep keeps the screen on; an ordinary timeout such as 30 does not.
    device.sleepTimeout = SleepTimeout::NeverSleep;
    EXPECT_TRUE(device.keepsScreenOn());
    device.sleepTimeout = 30;
    EXPECT_FALSE(device.keepsScreenOn());

    EXPECT_EQ(device.internetReachability, NetworkReachability::ReachableViaLocalArea);
    device.internetReachability = NetworkReachability::NotReachable;
    EXPECT_EQ(device.internetReachability, NetworkReachability::NotReachable);

    EXPECT_TRUE(device.OpenURL("https://example.com/privacy"));
    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    // Two addresses were tried, but the refused file address must not be recorded.
    EXPECT_EQ(device.urlOpener().recorded().size(), 1u);
}

}  // namespace
}  // namespace engine
