#pragma once

// The real gameplay scene, reached through the menu as the program runs it (headless, fixed
// 1/60 s frames), and a player's hands on it: the keyboard's actions press the controls that
// show on screen, the look axes turn the camera, the movement axes walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/KeyBindings.h"
#include "hero/GlacivarPlayer.h"
#include "missions/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/MenuPath.h"
#include "ui/PlayUI.h"

namespace game::testing {

class PlayScene : public ::testing::Test {
protected:
    static constexpr float kFrame = HeadlessGame::kFrame;
    using Vector3 = engine::Vector3;

    // Opens the gameplay scene through the menu, in `mode` (the mode button's click, "" for the
    // career's first mission); a fresh data directory each time.
    void Open(const std::string& mode) {
        game_ = std::make_unique<HeadlessGame>("play");
        presser_ = std::make_unique<app::ActionPresser>(rt(), input());
        ASSERT_TRUE(game_->Play(MenuPathScript({.mode = mode, .settleSeconds = 3}), "menu"));
        ASSERT_NE(PlayUI::Instance, nullptr) << "the gameplay scene is open";
        ASSERT_NE(LevelManager::Instance, nullptr);
        engine::GameObject* camera = LevelManager::Instance->ThirdPersonCamera.get();
        ASSERT_NE(camera, nullptr);
        orbit_ = camera->GetComponent<engine::ThirdPersonCamera>();
    }
    void TearDown() override {
        presser_.reset();
        game_.reset();
    }

    engine::Runtime& rt() { return game_->runtime(); }
    engine::Input& input() { return rt().Service<engine::Input>(); }
    PlayUI& hud() { return *PlayUI::Instance; }
    GlacivarPlayer& hero() { return *GlacivarPlayer::Instance; }
    Vector3 HeroAt() { return hero().transform()->position(); }
    void Run(double seconds) { engine::testing::RunSeconds(rt(), seconds, kFrame); }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return engine::testing::RunUntil(rt(), kFrame, done, static_cast<float>(seconds));
    }
    static bool Shown(const PlayUI::ObjectRef& o) { return o && o->activeInHierarchy(); }
    // A key of the keyboard's action table: it presses the control of that action that shows
    // on screen with nothing over it, as a finger would.
    bool Showing(const char* action) {
        engine::Vector2 centre;
        return presser_->FindShowing(action, &centre) != nullptr;
    }
    void Hold(const char* action) { presser_->Down(action, engine::InputSource::Script); }
    void Let(const char* action) { presser_->Up(action, engine::InputSource::Script); }
    void Tap(const char* action) {
        ASSERT_TRUE(Showing(action)) << action << " shows";
        Hold(action);
        rt().Frame(kFrame);
        Let(action);
        Run(0.1);
    }
    void Axis(const char* name, float value) {
        input().SetAxis(name, value, engine::InputSource::Script);
    }

    // One frame of the look axes towards `target`, as the mouse or the right stick turns the
    // view; `level` keeps the view's tilt (for walking).
    void TurnTowards(const Vector3& target, bool level = false) {
        const Vector3 d = (target - orbit_->transform()->position()).normalized();
        const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        const float pitch = level ? 10.0f : -std::asin(d.y) * engine::Mathf::Rad2Deg;
        const float turn = std::fmod(yaw - orbit_->yaw() + 540.0f, 360.0f) - 180.0f;
        Axis("Mouse X", turn * 0.85f / orbit_->sensitivity);
        Axis("Mouse Y", (orbit_->pitch() - pitch) * 0.85f / orbit_->sensitivity);
        rt().Frame(kFrame);
        Axis("Mouse X", 0.0f);
        Axis("Mouse Y", 0.0f);
    }
    void LookAt(const Vector3& target) {
        for (int i = 0; i < 12; ++i) {
            TurnTowards(target);
        }
        rt().Frame(kFrame);
    }
    // Walks forward with the view turned towards `target` until `done` or `seconds` pass.
    bool WalkTowards(const std::function<Vector3()>& target, const std::function<bool()>& done,
                     double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                Axis("Vertical", 0.0f);
                return true;
            }
            Axis("Vertical", 1.0f);
            TurnTowards(target(), true);
        }
        Axis("Vertical", 0.0f);
        return done();
    }

    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<app::ActionPresser> presser_;
    engine::ThirdPersonCamera* orbit_ = nullptr;
};

}  // namespace game::testing
