/*
 * Runs the service installation against two settings files in a temporary directory and reads back
 * what each service was given. The platform argument overrides the file's platform when it is not
 * empty.
 */
#include "services/InstallServices.h"

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/NotificationService.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/RemoteSettings.h"
#include "tests/platform/services/TempDir.h"

namespace game {
namespace {

TEST(InstallServicesTest, TheSettingsFileShapesTheServicesAndTheCommandLineChoosesThePlatform) {
    engine::TempDir dir;
    dir.Write("settings.json", R"({"platform": "ios", "adFillRates": {"Merrow": 0.0}})");
    dir.Write("remote_settings.json", R"({"AdsAmount": 1})");
    const struct {
        const char* argument;
        engine::RuntimePlatform platform;
    } cases[] = {{"", engine::RuntimePlatform::IPhonePlayer},
                 {"desktop", engine::RuntimePlatform::Desktop},
                 {"android", engine::RuntimePlatform::Android}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        // Each case needs a fresh runtime: a repeated install adds nothing, so the first case's
        // platform would stay.
        engine::Runtime runtime;
        InstallServices(runtime, dir.path().string(), c.argument);
        InstallServices(runtime, dir.path().string(), c.argument);  // a second call adds nothing
        EXPECT_EQ(runtime.Service<engine::PlatformInfo>().platform, c.platform);
        // The rate set by name lands on network 1, while network 0, absent from the file, keeps
        // 1.0.
        EXPECT_FLOAT_EQ(runtime.Service<engine::AdServices>().network(1).config().fillRate, 0.0f);
        EXPECT_FLOAT_EQ(runtime.Service<engine::AdServices>().network(0).config().fillRate, 1.0f);
        // The fallback is 0, so a 1 can only come from the file.
        EXPECT_EQ(runtime.Service<engine::RemoteSettings>().GetInt("AdsAmount", 0), 1);
        EXPECT_EQ(runtime.Service<engine::AnalyticsSink>().path(), dir.path() / "analytics.jsonl");
        EXPECT_NE(runtime.FindService<engine::NotificationService>(), nullptr);
    }
}

}  // namespace
}  // namespace game
