// Pictures of a career mission's pieces in the real gameplay scene, for looking at them (not a
// test): goes through the menu into the mission as a player would, waits until the hero has
// control, then looks at each piece the mission's rules count (checkpoints, people, cars,
// fires, the helicopter, the first coins) from a camera beside it, and at the hero.
//
//   missions_preview OUT_DIR DATA_DIR MISSION [WIDTHxHEIGHT]
//
// DATA_DIR must have the mission unlocked (`glacivar prefs set LevelN_isLocked int 0
// --data-dir DATA_DIR`). Run it under xvfb-run with no display.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "hero/GlacivarPlayer.h"
#include "missions/LevelsData.h"
#include "missions/StopFire.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "tests/support/MenuPath.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

// The pieces to look at, in the mission's group: what its rules count and where it leads.
std::vector<GameObject*> PiecesOf(GameObject& group) {
    std::vector<GameObject*> out;
    int coins = 0;
    std::vector<engine::Transform*> open = {group.transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        GameObject& o = *t->gameObject();
        const bool counted = o.name == "Enemy" || o.name == "GangsterCar" ||
                             o.name == "Helicopter" || o.CompareTag("CheckPoint") ||
                             o.GetComponent<game::StopFire>() != nullptr ||
                             (o.CompareTag("Coin") && ++coins <= 2);
        if (counted) {
            out.push_back(&o);
            continue;
        }
        for (engine::Transform* child : t->children()) {
            open.push_back(child);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: missions_preview OUT_DIR DATA_DIR MISSION [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int mission = std::atoi(argv[3]);
    std::filesystem::create_directories(dir);
    int width = 1280, height = 720;
    if (argc > 4) {
        std::sscanf(argv[4], "%dx%d", &width, &height);
    }
    app::Options options;
    options.mode = app::RunMode::Screenshot;
    options.width = width;
    options.height = height;
    app::Game game(options, argv[2]);
    engine::Runtime& rt = game.runtime();

    app::WindowOptions settings;
    settings.width = width;
    settings.height = height;
    settings.requireDisplay = false;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, settings, &error);
    if (!window) {
        std::fprintf(stderr, "missions_preview: %s\n", error.c_str());
        return 1;
    }
    auto frame = [&] {
        window->PumpEvents();
        rt.Frame(kStep);
        window->Present();
    };
    const app::ScriptPlay played = app::PlayScript(
        rt, game::testing::MenuPathScript({.mission = mission, .settleSeconds = 12}), "menu", kStep,
        frame);
    if (played.status == app::ScriptDriver::Status::Failed) {
        std::fprintf(stderr, "missions_preview: %s\n", played.failure.c_str());
        return 1;
    }
    const game::LevelsData* data = game::LevelsData::Instance;
    if (data == nullptr) {
        std::fprintf(stderr, "missions_preview: mission %d is not in play\n", mission);
        return 1;
    }
    const std::string prefix = dir + "/m" + std::to_string(mission) + "-";
    auto shot = [&](const std::string& name) {
        const std::string path = prefix + name + ".png";
        std::printf("%s %s\n", window->SaveScreenshot(path) ? "wrote" : "FAILED", path.c_str());
    };
    shot("play");

    // A camera over everything else, put beside each piece in turn: back towards where the
    // player stands and a little above, looking at it.
    GameObject* watcher = rt.CreateObject("PreviewCamera");
    auto* camera = watcher->AddComponent<engine::Camera>();
    camera->depth = 50.0f;
    camera->farClipPlane = 400.0f;
    camera->fieldOfView = 55.0f;
    const Vector3 player = game::GlacivarPlayer::Instance != nullptr
                               ? game::GlacivarPlayer::Instance->transform()->position()
                               : Vector3();
    int k = 0;
    for (GameObject* piece : PiecesOf(*data->gameObject())) {
        const Vector3 at = piece->transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
        Vector3 back = Vector3(player.x - at.x, 0.0f, player.z - at.z);
        if (back.magnitude() < 1.0f) {
            back = Vector3(0.0f, 0.0f, -1.0f);
        }
        const float distance = piece->CompareTag("Coin") ? 6.0f : 11.0f;
        const Vector3 eye = at + back.normalized() * distance + Vector3(0.0f, 3.5f, 0.0f);
        watcher->transform()->SetPosition(eye);
        watcher->transform()->LookAt(at);
        const bool was = piece->activeSelf();
        piece->SetActive(true);  // a checkpoint still to come, shown for the picture
        frame();
        shot(std::to_string(++k) + "-" + piece->name);
        piece->SetActive(was);
    }
    game.Shutdown();
    return 0;
}
