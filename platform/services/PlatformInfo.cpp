/*
 * Maps the runtime platform to its lower-case name and back, with the desktop as the fallback for
 * a name it does not recognise.
 */
#include "platform/services/PlatformInfo.h"

#include "platform/runtime/Log.h"

namespace engine {

const char* PlatformInfo::name() const {
    switch (platform) {
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::IPhonePlayer:
            return "ios";
        case RuntimePlatform::Desktop:
            break;
    }
    return "desktop";
}

RuntimePlatform PlatformInfo::FromName(std::string_view name) {
    if (name == "android") {
        return RuntimePlatform::Android;
    }
    if (name == "ios") {
        return RuntimePlatform::IPhonePlayer;
    }
    if (name != "desktop") {
        // The unknown name is cut to 40 characters, so a long setting cannot flood the log.
        Log::Warning("PLATFORM", "unknown platform '" + std::string(name.substr(0, 40)) +
                                     "'; running as the desktop");
    }
    return RuntimePlatform::Desktop;
}

}  // namespace engine
