// A showroom of every model on a plain ground under the game's sky and sun, photographed
// from a few places: the way to look at the models while the gameplay scene is built.
//
//   glacivar_models_showroom OUT_DIR [WIDTHxHEIGHT] [SHOT]
//   glacivar_models_showroom --parts
//
// writes OUT_DIR/<shot>.png for each shot below (or the one named); --parts prints how many
// renderers and draws each model takes.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowLoop.h"
#include "content/models/CarModels.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelTemplates.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace {

using engine::Vector3;

// One model standing on the stage. The model name is also given to the object that BuildStage
// makes, so RestartEffects and a shot's rider can look it up by the same string; a new entry
// should keep its name unique. The yaw is in degrees about the vertical axis.
struct Placed {
    const char* model;
    Vector3 at;
    float yaw;
};

// Road vehicles along z = 0, air and hover vehicles along z = 14, props along z = 26,
// effects along z = 40.
const std::vector<Placed> kPlaced{
    {"Sedan", {-27, 0, 0}, -140},
    {"Hatchback", {-21, 0, 0}, -140},
    {"SUV", {-15, 0, 0}, -140},
    {"Taxi", {-9, 0, 0}, -140},
    {"SportsCar", {-3, 0, 0}, -140},
    {"PoliceCar", {3, 0, 0}, -140},
    {"GangsterCar", {9, 0, 0}, -140},
    {"KidnapperCar", {15, 0, 0}, -140},
    {"Van", {22, 0, 0}, -140},
    {"BombVan", {29, 0, 0}, -140},
    {"Truck", {37, 0, 0}, -140},
    {"LoadedTruck", {47, 0, 0}, -140},
    {"PoliceHelicopter", {-20, 0, 14}, 50},
    {"MissionHelicopter", {-6, 0, 14}, 50},
    {"HoverBoard", {4, 0.6f, 14}, -140},
    {"HoverBike", {9, 0.7f, 14}, -140},
    {"HoverCar", {16, 0.8f, 14}, -140},
    {"CarWreck", {26, 0, 14}, -140},
    {"VanWreck", {33, 0, 14}, -140},
    {"TruckWreck", {42, 0, 14}, -140},
    {"HelicopterWreck", {56, 0, 14}, 20},
    {"Debris", {64, 0, 14}, 0},
    {"Coin", {-12, 0, 26}, 30},
    {"CheckPoint", {-8, 0, 26}, 0},
    {"FinalCheckPoint", {-3, 0, 26}, 0},
    {"GuidanceArrow", {1, 1.2f, 26}, 60},
    {"ParkingBay", {6, 0, 26}, 0},
    {"FireSpot", {11, 0, 26}, 0},
    {"Bomb", {15, 0, 26}, 30},
    {"ShotGun", {18, 1.0f, 26}, 90},
    {"Sniper", {18, 1.4f, 26}, 90},
    {"Rifle", {18, 1.8f, 26}, 90},
    {"IceBurst", {-12, 1.2f, 40}, 90},
    {"FreezeFX", {-6, 0, 40}, 0},
    {"ShatterFX", {-1, 0, 40}, 0},
    {"RedFlare", {4, 1.0f, 40}, 0},
    {"BeamSparks", {8, 0.2f, 40}, 0},
    {"Explosion", {14, 0, 40}, 0},
    {"SnowBeam", {20, 1.0f, 40}, 90},
    {"MuzzleFlash", {25, 1.0f, 40}, 90},
};

// One picture: where the camera stands, what it looks at and how long the scene plays before the
// file is written. The fields with defaults come last, so a still shot lists only the first five
// values.
struct Shot {
    const char* name;
    Vector3 eye;
    Vector3 target;
    float fov;
    float seconds;                // played since the effects were (re)started
    Vector3 velocity{0, 0, 0};    // the camera (and the rider) move at this speed
    const char* rider = nullptr;  // a model carried along with the camera
    bool speedLines = false;      // the camera carries the speed effect
};

// The shots share one scene and are taken in this order. A rider is not put back after its shot,
// so "board-ride" comes after "hover", which looks at the row where the HoverBoard is parked.
const std::vector<Shot> kShots{
    {"cars-1", {-21, 4.0f, -11}, {-20, 0.6f, 0}, 50, 1.0f},
    {"cars-2", {1, 4.0f, -11}, {3, 0.6f, 0}, 50, 1.0f},
    {"cars-3", {32, 6.0f, -15}, {35, 1.0f, 0}, 55, 1.0f},
    {"cars-close", {-3.5f, 2.0f, -5.5f}, {-0.5f, 0.7f, 0}, 45, 1.0f},
    {"air", {-12, 6, -4}, {-12, 1.5f, 14}, 55, 1.0f},
    {"hover", {7.5f, 3.0f, 6.5f}, {8.5f, 0.8f, 14}, 48, 1.0f},
    {"hovercar", {13.0f, 2.0f, 9.0f}, {16, 0.8f, 14}, 45, 1.0f},
    {"wrecks", {42, 7, -2}, {45, 0.8f, 14}, 55, 1.5f},
    {"props", {2, 4.5f, 16}, {2, 1.2f, 26}, 55, 1.2f},
    {"pickups-close", {-8, 2.5f, 19}, {-8, 1.0f, 26}, 50, 1.2f},
    {"guns", {16.3f, 1.5f, 25.0f}, {18, 1.4f, 26}, 40, 1.0f},
    {"effects-a", {-4, 3.5f, 31}, {-4, 1.2f, 40}, 55, 0.5f},
    {"effects-b", {15, 3.5f, 31}, {16, 1.5f, 40}, 55, 0.35f},
    {"frozen", {27, 2.5f, 34.5f}, {31, 0.8f, 40}, 50, 0.6f},
    {"board-ride", {-30, 2.2f, -8}, {-30, 0.6f, 0}, 50, 1.0f, {0, 0, 8}, "HoverBoard"},
    {"speed", {-30, 6.0f, -30}, {-30, 5.0f, 0}, 60, 0.6f, {0, 0, 30}, nullptr, true},
    {"traffic", {0, 14.0f, -95}, {0, 0.0f, -62}, 60, 0.5f},
};

// Fills the runtime with everything the shots look at. The templates are registered first because
// the traffic copies below are made from one by name.
void BuildStage(engine::Runtime& rt) {
    content::RegisterModelTemplates(rt);
    engine::GameObject* sun = rt.CreateObject("Directional Light");
    sun->transform()->SetEulerAngles({48.0f, 32.0f, 0.0f});
    sun->AddComponent<engine::Light>()->shadowStrength = 0.7f;
    content::ModelKit& kit = content::ModelKit::Of(rt);
    content::AddPart(rt.CreateObject("Stage")->transform(), "Ground",
                     kit.Primitive(engine::PrimitiveType::Plane),
                     kit.Lit("ShowroomGround", {0.62f, 0.64f, 0.66f, 1.0f}, 0.05f),
                     {15.0f, 0.0f, 20.0f}, {16.0f, 1.0f, 10.0f});
    // A frozen car as the freezing paints it, with its frost sparkles.
    engine::GameObject* frozen = content::BuildModel(rt, nullptr, "Sedan", "FrozenSedan");
    // This car stands at z = 40, in line with the effects row, but is not in kPlaced. The "frozen"
    // shot is aimed at it, with its target at x = 31.
    frozen->transform()->SetPosition({31, 0, 40});
    frozen->transform()->SetEulerAngles({0, -140, 0});
    // One ice material is made and shared by the whole car.
    auto ice = engine::Material::Ice();
    for (engine::MeshRenderer* r : frozen->GetComponentsInChildren<engine::MeshRenderer>()) {
        // The boosters are switched off instead of being painted with ice.
        if (r->gameObject()->name != "Boosters") {
            r->SetMaterial(ice);
        } else {
            r->gameObject()->SetActive(false);
        }
    }
    // Attached after the loop above, so the sparkles keep their own materials instead of turning
    // to ice. The lower-case name is the one RestartEffects uses in its path, and it differs from
    // the FreezeFX object of the effects row.
    content::BuildModel(rt, frozen->transform(), "FreezeFX", "freezeFX");
    // A car park of 64 traffic copies, for what a street full of cars costs to draw.
    engine::Resources& resources = engine::Resources::Of(rt);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The columns run from x = -21 to 21 and the rows from z = -40 back to -85.5, behind
            // the road vehicles at z = 0. The "traffic" shot looks over them from z = -95.
            resources.Instantiate(rt, "TrafficCar",
                                  {-21.0f + 6.0f * static_cast<float>(column), 0.0f,
                                   -40.0f - 6.5f * static_cast<float>(row)},
                                  engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        }
    }
    for (const Placed& p : kPlaced) {
        engine::GameObject* o = content::BuildModel(rt, nullptr, p.model, p.model);
        o->transform()->SetPosition(p.at);
        o->transform()->SetEulerAngles({0.0f, p.yaw, 0.0f});
        for (engine::Transform* child : o->transform()->children()) {
            // Parked hover vehicles show their marker; beams and effects are shown here.
            const std::string& n = child->gameObject()->name;
            // Only direct children with exactly these names are switched off. The SnowBeam of the
            // effects row is a placed object itself, so this test does not hide it.
            if (n == "snowBeam" || n == "Effect" || n == "smoke") {
                child->gameObject()->SetActive(false);
            }
        }
    }
}

// Restarts every effect of the effects row, so each shot catches them mid-play.
void RestartEffects(engine::Runtime& rt) {
    for (const Placed& p : kPlaced) {
        // Picks the effects row by its position at z = 40; the row before it is at 26. An effect
        // placed in front of 39 would not be restarted.
        if (p.at.z >= 39.0f) {
            if (engine::GameObject* o = rt.Find(p.model)) {
                // Switching off first matters: for an object that is already active, switching on
                // alone would be no change of state.
                o->SetActive(false);
                o->SetActive(true);
            }
        }
    }
    // The frozen car's sparkles are not listed in kPlaced, so they are restarted by their path
    // under the car.
    if (engine::GameObject* fx = rt.Find("FrozenSedan/freezeFX")) {
        fx->SetActive(false);
        fx->SetActive(true);
    }
}

}  // namespace

// How many renderers and draws (one a material slot) each model takes, for judging its cost.
int PrintParts() {
    // This mode opens no window: the counts are read from the built objects, not from a drawn
    // frame.
    engine::Runtime rt;
    content::RegisterModelTemplates(rt);
    std::printf("%-18s %9s %6s\n", "model", "renderers", "draws");
    for (std::string_view name : content::ModelTemplateNames()) {
        engine::GameObject* o = content::BuildModel(rt, nullptr, name, std::string(name));
        size_t renderers = 0;
        size_t draws = 0;
        for (engine::MeshRenderer* r : o->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            ++renderers;
            draws += r->materials.size();
        }
        // A string_view need not end in a null character, so its length is passed as the
        // precision; the 18 pads the column.
        std::printf("%-18.*s %9zu %6zu\n", static_cast<int>(name.size()), name.data(), renderers,
                    draws);
    }
    // Copies share meshes and materials: the renderer draws each pair once, instanced.
    std::set<std::pair<const void*, const void*>> batches;
    size_t draws = 0;
    // The time covers the instantiation and also the counting in the inner loop.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 64; ++i) {
        engine::GameObject* car = engine::Resources::Of(rt).Instantiate(
            rt, "TrafficCar", {}, engine::Quaternion::identity());
        for (engine::MeshRenderer* r : car->GetComponentsInChildren<engine::MeshRenderer>()) {
            for (const auto& m : r->materials) {
                // The set keeps each pair of mesh and material once, by address, while draws
                // counts every slot. If a car had 5 different pairs shared by all copies, 64 cars
                // would give 320 draws in 5 batches.
                batches.insert({r->mesh(), m.get()});
                ++draws;
            }
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("64 traffic cars: %zu draws in %zu instanced batches, made in %.1f ms\n", draws,
                batches.size(), ms);
    return 0;
}

// Takes the shots one after another with a single runtime, window and camera, so each turn of the
// loop sets up the camera again. Returns 2 for bad arguments and 1 when the window or a picture
// fails; the first failed picture ends the run.
int main(int argc, char** argv) {
    // Tested before the directory is read, or "--parts" would be taken for OUT_DIR.
    if (argc == 2 && std::string(argv[1]) == "--parts") {
        return PrintParts();
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [WIDTHxHEIGHT] [SHOT]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    int width = 1280;
    int height = 720;
    // Both numbers must be read: "1920x1080" converts two and passes, "1920" converts one and is
    // refused.
    if (argc >= 3 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bad size %s\n", argv[2]);
        return 2;
    }
    // The shot's name is the third argument, so a size must be given before it. Left empty, it
    // selects every shot.
    const std::string only = argc >= 4 ? argv[3] : "";
    // Declared before the window, so it is destroyed after it; the window is opened on this
    // runtime.
    engine::Runtime rt;
    app::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.requireDisplay = false;
    options.vsync = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, options, &error);
    if (window == nullptr) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    BuildStage(rt);
    engine::GameObject* cam = rt.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->farClipPlane = 300.0f;
    // Time advances by a fixed step and not by the clock, so a slow machine plays the same number
    // of frames before each picture.
    constexpr float kStep = 1.0f / 60.0f;
    for (const Shot& shot : kShots) {
        if (!only.empty() && only != shot.name) {
            continue;
        }
        cam->transform()->SetPosition(shot.eye);
        cam->transform()->LookAt(shot.target);
        camera->fieldOfView = shot.fov;
        RestartEffects(rt);
        // The rider is the copy already placed on the stage, found by its model name, and not a
        // new one.
        engine::GameObject* rider = shot.rider != nullptr ? rt.Find(shot.rider) : nullptr;
        if (rider != nullptr) {
            // Starts the rider at the point the camera looks at. Both then move by the same step,
            // so for "board-ride" the camera stays 8 units behind and 1.6 above.
            rider->transform()->SetPosition(shot.target);
            rider->transform()->SetEulerAngles({0, 0, 0});
        }
        // Built under the camera so that it travels with it.
        engine::GameObject* speed =
            shot.speedLines
                ? content::BuildModel(rt, cam->transform(), "SpeedEffect", "SpeedEffect")
                : nullptr;
        // The cast drops any part of a step, so 1.0 s plays about 60 frames. At 8 units a second,
        // "board-ride" covers about 8 units in that time.
        for (int i = 0; i < static_cast<int>(shot.seconds / kStep); ++i) {
            const Vector3 step = shot.velocity * kStep;
            // The move comes before the frame, so the last frame played already has the camera and
            // rider at their final places.
            cam->transform()->SetPosition(cam->transform()->position() + step);
            if (rider != nullptr) {
                rider->transform()->SetPosition(rider->transform()->position() + step);
            }
            rt.Frame(kStep);
        }
        const std::string path = out + "/" + shot.name + ".png";
        if (!window->SaveScreenshot(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
        const engine::RenderStats& stats = window->renderer().stats();
        std::printf("%s: %u draw calls, %u renderers in view, %llu triangles\n", path.c_str(),
                    stats.drawCalls, stats.visibleRenderers,
                    static_cast<unsigned long long>(stats.triangles));
        // The camera is used again for the next shot, which would otherwise still carry the speed
        // lines.
        if (speed != nullptr) {
            rt.Destroy(speed);
        }
    }
    return 0;
}
