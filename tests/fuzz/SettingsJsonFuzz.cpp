// Fuzz target: "settings.json", read by the game's addresses and by the services' settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/GameSettings.h"
#include "platform/runtime/Log.h"
#include "platform/services/JsonText.h"
#include "platform/services/ServicesSettings.h"

namespace {

bool IsWebAddress(const std::string& text) {
    return text.starts_with("https://") || text.starts_with("http://");
}

bool Seconds(float value, float max) {
    return std::isfinite(value) && value >= 0.0f && value <= max;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Error);
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Whatever the file holds, every address stays a web address and every number in range.
    const game::GameSettings game = game::GameSettings::Parse(text, "settings.json");
    for (const std::string* address : {&game.privacyPolicyUrl, &game.storePageUrl,
                                       &game.developerPageUrl, &game.worldClockUrl}) {
        if (!IsWebAddress(*address)) {
            __builtin_trap();
        }
    }
    for (size_t i = 1; i < game.accountPrivacyUrls.size(); ++i) {
        if (!IsWebAddress(game.accountPrivacyUrls[i])) {
            __builtin_trap();
        }
    }
    const engine::ServicesSettings s = engine::ServicesSettings::Parse(text, "settings.json");
    for (float rate : s.fillRates) {
        if (!(rate >= 0.0f && rate <= 1.0f)) {
            __builtin_trap();
        }
    }
    if (!Seconds(s.adLoadSeconds, 600.0f) || !Seconds(s.adRetrySeconds, 3600.0f) ||
        !Seconds(s.interstitialSeconds, 600.0f) || !Seconds(s.rewardedSeconds, 600.0f) ||
        !Seconds(s.requestTimeoutSeconds, 120.0f) || s.requestTimeoutSeconds <= 0.0f ||
        s.platform.size() > 256 || s.worldClockFormat.size() > 256 ||
        (!s.remoteSettingsUrl.empty() && !IsWebAddress(s.remoteSettingsUrl))) {
        __builtin_trap();
    }

    // Taking out huge numbers changes nothing else: it leaves JSON as it was and is done
    // after one pass. A text with a NUL byte is never JSON.
    const std::string tamed = engine::JsonText::WithoutHugeNumbers(text);
    if (engine::JsonText::WithoutHugeNumbers(tamed) != tamed) {
        __builtin_trap();
    }
    const bool hasNul = text.find('\0') != std::string::npos;
    if (!hasNul && !nlohmann::json::parse(text, nullptr, false).is_discarded() && tamed != text) {
        __builtin_trap();
    }
    if (hasNul && !engine::JsonText::Parse(text).is_discarded()) {
        __builtin_trap();
    }
    return 0;
}
