#pragma once

#include <string_view>

#include "platform/services/NetworkReachability.h"
#include "platform/services/SleepTimeout.h"
#include "platform/services/UrlOpener.h"

namespace engine {

class Runtime;

// What the game asks of the device: keep the screen awake, vibrate, report the network,
// open an address, quit. On the desktop the screen setting is applied by the window layer
// (it turns the screen saver off for NeverSleep), vibration is a log line, and the network
// state is a setting so that runs and tests can play without a network.
class DeviceServices {
public:
    explicit DeviceServices(Runtime& runtime, UrlOpener::Mode openerMode = UrlOpener::Mode::Launch);

    // Screen: a number of seconds, SleepTimeout::NeverSleep or SleepTimeout::SystemSetting.
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool keepsScreenOn() const { return sleepTimeout == SleepTimeout::NeverSleep; }

    // Network.
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalArea;

    void Vibrate();
    int vibrationCount() const { return vibrations_; }

    // See UrlOpener: web and mail addresses only, passed as one argument.
    bool OpenURL(std::string_view address) { return opener_.Open(address); }
    UrlOpener& urlOpener() { return opener_; }

    // Asks the loop to end after this frame (the app saves the preferences on the way out).
    void Quit();

private:
    Runtime& runtime_;
    UrlOpener opener_;
    int vibrations_ = 0;
};

}  // namespace engine
