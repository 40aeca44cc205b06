#pragma once

#include <string>
#include <string_view>

namespace engine {

// The platforms the game knows; on the desktop a build may play as a phone build.
enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

// Which platform the game runs as and the application's own name. The desktop game passes
// its --platform setting here, so that a desktop run can behave as a phone build.
class PlatformInfo {
public:
    PlatformInfo() = default;
    explicit PlatformInfo(RuntimePlatform p) : platform(p) {}

    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string productName = "Glacivar";

    bool isPhone() const {
        return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
    }
    const char* name() const;

    // "desktop", "android" or "ios"; anything else is the desktop, with a log line.
    static RuntimePlatform FromName(std::string_view name);
};

}  // namespace engine
