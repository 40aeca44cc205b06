#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/characters/PeopleTemplates.h"
#include "content/gameplay/CityLifeVehicles.h"
#include "content/models/ModelTemplates.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"
#include "ui/PlayUI.h"

namespace game::testing {

using engine::GameObject;
using engine::Vector3;

// A flat street for city life: a 300 x 300 ground with its navigation mesh, the model and
// people templates, the rope on a camera (so yanks can release it), and the managers the
// reporters count with (the HUD and the director switched off before their first frame, so
// only their fields and operations are in play).
class CityFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one frame is one physics step

    CityFixture() {
        runtime.AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
        content::RegisterModelTemplates(runtime);
        content::RegisterPeopleTemplates(runtime);
        nav.AddGround(-150.0f, -150.0f, 150.0f, 150.0f);
        runtime.BeginBuild();
        GameObject* ground = runtime.CreateObject("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {300.0f, 1.0f, 300.0f};
        manager = runtime.CreateObject("GameManager")->AddComponent<GameManager>();
        hud = runtime.CreateObject("Canvas")->AddComponent<PlayUI>();
        director = runtime.CreateObject("LevelManager")->AddComponent<LevelManager>();
        GameObject* camera = runtime.CreateObject("ThirdPersonCamera");
        rope = camera->AddComponent<Player>();
        ropeLine =
            runtime.CreateObject("Rope", camera->transform())->AddComponent<engine::LineRenderer>();
        rope->Rope = ropeLine;
        runtime.EndBuild();
        hud->SetEnabled(false);
        director->SetEnabled(false);
        nav.Build();
        Frames(2);
    }
    ~CityFixture() override {
        LevelsData::Instance = nullptr;
        Player::Instance = nullptr;
    }

    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, kStep); }
    void Seconds(double s) { engine::testing::RunSeconds(runtime, s, kStep); }
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        return engine::testing::RunUntil(runtime, kStep, done, seconds);
    }

    content::WayPointList Route(const std::vector<Vector3>& points) {
        return content::MakeWayPoints(runtime, nullptr, "Route" + std::to_string(++routes_),
                                      points);
    }
    // The rope drawn to something, as a yank leaves it until the target lets go.
    void DrawRope() {
        ropeLine->SetPosition(0, {0.0f, 1.0f, 0.0f});
        ropeLine->SetPosition(1, {10.0f, 1.0f, 0.0f});
    }
    bool RopeCleared() const {
        return ropeLine->GetPosition(0) == Vector3::zero() &&
               ropeLine->GetPosition(1) == Vector3::zero();
    }
    void SelectMission(int id, int cars) {
        manager->SelectedLevel = std::make_shared<LevelItem>(
            id, "Level" + std::to_string(id), false, cars, 0, 0, 120, 0, 100, "MISSION");
        director->SelectedMission = id;
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
    }

    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddService<engine::PhysicsWorld>();
    engine::NavMesh& nav = runtime.AddService<engine::NavMesh>();
    engine::Input& input = runtime.AddService<engine::Input>();
    GameManager* manager = nullptr;
    PlayUI* hud = nullptr;
    LevelManager* director = nullptr;
    Player* rope = nullptr;
    engine::LineRenderer* ropeLine = nullptr;

private:
    int routes_ = 0;
};

}  // namespace game::testing
