/*
 * Sets up a runtime for service tests in two stages. The constructor adds in-memory preferences,
 * so a test can store values first; Start then writes the remote settings, installs the services,
 * creates the game objects and runs one frame. The ads pointer and the balance can be used only
 * after Start.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/ServicesSettings.h"
#include "services/AdsLoader.h"
#include "services/AdsObjects.h"
#include "services/InstallServices.h"
#include "tests/platform/services/TempDir.h"

namespace game {

constexpr float kFrame = 1.0f / 60.0f;

// A run with the game manager, the ad objects and the services in a fresh data directory.
// Adverts load at once; each network fills as asked.
class ServicesFixture : public ::testing::Test {
protected:
    ServicesFixture()
        : prefs(runtime.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory())) {}

    void Start(const std::string& platform = "android", const std::string& remote = "",
               std::array<float, 4> fill = {0.0f, 0.0f, 0.0f, 0.0f}) {
        if (!remote.empty()) {
            dir.Write("remote_settings.json", remote);
        }
        engine::ServicesSettings s;
        s.dataDir = dir.path();
        s.fillRates = fill;
        s.adLoadSeconds = 0.0f;
        // The video length is read here, so a test that changes it must do so before Start.
        s.rewardedSeconds = videoSeconds;
        s.interstitialSeconds = 1.0f;
        // Added before the install, so that the services are built with the test's fill rates and
        // durations.
        runtime.AddService<engine::ServicesSettings>(s);
        InstallServices(runtime, dir.path().string(), platform);
        runtime.CreateObject("GameManager")->AddComponent<GameManager>();
        CreateAdsObjects(runtime);
        runtime.Frame(kFrame);
        ads = AdsLoader::instance;
        ASSERT_NE(ads, nullptr);
    }

    engine::AdServices& services() { return runtime.Service<engine::AdServices>(); }
    engine::AdNetwork& network(int i) { return services().network(static_cast<size_t>(i)); }
    int balance() const { return GameManager::Instance()->Currency; }

    float videoSeconds = 1.0f;  // length of a rewarded house advert
    engine::TempDir dir;
    // Declared before prefs, which refers to a service it holds, and after dir, so the runtime is
    // destroyed before the directory object.
    engine::Runtime runtime;
    engine::PlayerPrefs& prefs;
    AdsLoader* ads = nullptr;
};

}  // namespace game
