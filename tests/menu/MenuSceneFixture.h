#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameServices.h"
#include "content/Scenes.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "menu/MainView.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipSynthesizer.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Toast.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {

// The game as the app runs it, from the boot scene to the main menu, on an in-memory store
// that a test fills first (consent and language already given).
class MenuSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void OpenMenu(const std::function<void(engine::PlayerPrefs&)>& store = {}) {
        runtime_ = std::make_unique<engine::Runtime>();
        engine::Runtime& rt = *runtime_;
        content::GameServicesConfig services;
        services.prepareStore = [&store](engine::PlayerPrefs& prefs) {
            prefs.SetInt("PrivacyPanel", 1);
            prefs.SetInt("isLanguageSelected", 1);
            if (store) {
                store(prefs);
            }
        };
        // The daily reward asks a closed local port, never the internet.
        services.adjustSettings = [](GameSettings& settings) {
            settings.worldClockUrl = "http://127.0.0.1:9/";
        };
        // The short clips only: the music loops take long to make in a debug build.
        services.allClips = false;
        content::InstallGameServices(rt, services);
        prefs_ = &rt.Service<engine::PlayerPrefs>();
        input_ = &rt.Service<engine::Input>();
        ui_ = &rt.Service<engine::UiSystem>();
        toast_ = &rt.Service<engine::Toast>();
        device_ = &rt.Service<engine::DeviceServices>();
        content::RegisterScenes(rt);
        content::StartGame(rt);
        Run(3.3);
        ASSERT_EQ(rt.activeScene()->name, "MainMenu");
        view_ = MainView::Instance;
        gm_ = GameManager::Instance();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(gm_, nullptr);
    }

    void TearDown() override { runtime_.reset(); }

    void Frames(int n) { engine::testing::RunFrameSteps(*runtime_, n, kFrame); }
    void Run(double seconds) { engine::testing::RunSeconds(*runtime_, seconds, kFrame); }
    // A click through the pointer path on the one active button bound to `operation`.
    void Click(const std::string& operation) {
        ASSERT_TRUE(engine::testing::ClickOperation(*ui_, operation));
        Frames(2);
    }
    bool Clickable(const std::string& operation) const {
        return !ui_->FindButtonsByOperation(operation).empty();
    }
    void Back() {
        input_->Tap("Escape");
        Frames(2);
    }

    engine::GameObject* Find(const std::string& path) const { return runtime_->Find(path); }
    bool Shown(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        return engine::testing::TextAt(*runtime_, path);
    }
    float ScaleOf(const engine::Ref<engine::GameObject>& o) const {
        return o ? o->transform()->localScale().x : -1.0f;
    }
    float MixerLevel(const char* parameter) const {
        float level = 0.0f;
        runtime_->Service<engine::AudioSystem>().mixer().GetFloat(parameter, level);
        return level;
    }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::PlayerPrefs* prefs_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::Toast* toast_ = nullptr;
    engine::DeviceServices* device_ = nullptr;
    MainView* view_ = nullptr;
    GameManager* gm_ = nullptr;
};

// A store in which the first `count` missions have been opened.
inline void UnlockMissions(engine::PlayerPrefs& prefs, int count) {
    for (int id = 1; id <= count; ++id) {
        prefs.SetInt("Level" + std::to_string(id) + "_isLocked", 0);
    }
}

}  // namespace game
