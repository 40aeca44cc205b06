// Pictures and ride numbers of the hover vehicles in the real gameplay scene, for looking at
// them and tuning them (not a test): the board on a street and off a ramp with an ice throw,
// the bike leaning with its beam on, the car with its door and beam, each got on and off
// through the HUD's buttons and driven through the movement axes, as a player would.
//
//   vehicles_preview OUT_DIR [WIDTHxHEIGHT]
//
// Goes through the menu into free roaming, then puts the hero beside each vehicle (run it
// under xvfb-run with no display). Prints speed, height and air time as it rides.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "city/WayPointsMovement.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "content/gameplay/VehicleChase.h"
#include "content/models/ModelTemplates.h"
#include "hero/GlacivarPlayer.h"
#include "platform/input/Input.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/support/MenuPath.h"
#include "ui/PlayUI.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Each frame advances the game by this fixed step however long it takes to draw, so a given number
// of seconds is the same number of frames on a slow machine as on a fast one.
constexpr float kStep = 1.0f / 60.0f;

// Drives the rides. Every ride follows one pattern: place the hero, call the button's handler on
// the HUD, hold axes while frames run, take pictures between stretches, then get out and let some
// time pass so that the next ride can start with the hero on foot.
class Preview {
public:
    // Keeps references to the runtime and the window, so both must outlive this object; the
    // directory is its own copy and must already exist when the first picture is saved.
    Preview(engine::Runtime& rt, app::GameWindow& window, std::string dir)
        : rt_(rt), window_(window), dir_(std::move(dir)) {}

    // Runs frames; with a vehicle, prints how it went: top speed, highest point over where it
    // started, the longest time in the air.
    void Frames(float seconds, GameObject* vehicle = nullptr) {
        // The figures belong to one call: height is measured from where the vehicle stands now,
        // and `high` starts far below zero so that a ride that only sinks still prints its real,
        // negative value.
        float top = 0.0f, high = -1e9f, air = 0.0f, longest = 0.0f;
        const float y0 = vehicle != nullptr ? vehicle->transform()->position().y : 0.0f;
        // Adding 0.5 rounds to the nearest frame: 0.35 s is 21 frames, and a quotient that came
        // out as 20.9999 would otherwise be cut to 20.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            window_.PumpEvents();
            rt_.Frame(kStep);
            window_.Present();
            if (vehicle != nullptr) {
                // Not checked for null: a vehicle passed in must carry a HoverVehicle.
                const auto* kit = vehicle->GetComponent<engine::HoverVehicle>();
                // The absolute value makes reversing count as speed too.
                top = std::fmax(top, std::fabs(kit->forwardSpeed()));
                high = std::fmax(high, vehicle->transform()->position().y - y0);
                // Counts the time since the vehicle last hovered and starts again at 0 on contact,
                // so two hops of 0.2 s and 0.3 s give a longest air time of 0.3 s, not 0.5 s.
                air = kit->isHovering() ? 0.0f : air + kStep;
                longest = std::fmax(longest, air);
            }
        }
        if (vehicle != nullptr) {
            const Vector3 p = vehicle->transform()->position();
            std::printf(
                "  %.1fs: top %.1f m/s, up to %.2f m, longest air %.2f s, at %.1f %.1f %.1f\n",
                seconds, top, high, longest, p.x, p.y, p.z);
        }
    }
    // Shows the state after the last frame run, so the Frames call before it decides the moment
    // pictured. A failed save is printed and the run goes on.
    void Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + ".png";
        std::printf("%s %s\n", window_.SaveScreenshot(path) ? "wrote" : "FAILED", path.c_str());
    }
    // The rides set a value once and count on it holding over the frames that follow, which is why
    // each of them puts its axes back to 0 before getting off.
    void Axis(const char* name, float value) {
        rt_.Service<engine::Input>().SetAxis(name, value, engine::InputSource::Script);
    }

    GameObject* hero() const {
        return game::GlacivarPlayer::Instance != nullptr
                   ? game::GlacivarPlayer::Instance->gameObject()
                   : nullptr;
    }
    // Puts the hero a few steps from the vehicle, facing it, and walks it into the zone.
    void WalkUpTo(GameObject& vehicle, const Vector3& from) {
        // `from` is a world position, not an offset: callers add their offset to the vehicle's
        // position themselves.
        const Vector3 at = vehicle.transform()->position();
        Vector3 flat = at - from;
        // The callers' offsets lie 0.6 to 0.8 below the vehicle's position, so without this the
        // hero would be tilted upwards. `from` must differ from the vehicle in x or z, or no
        // direction is left to look along.
        flat.y = 0.0f;
        hero()->transform()->SetPositionAndRotation(from, engine::Quaternion::LookRotation(flat));
        // 18 frames with the hero in place before the caller uses a get-on button.
        Frames(0.3f);
    }
    // Prints 1 for a button that is visible and 0 for one that is not. Whether the hero rides is
    // read from its object: active means on foot.
    void Report(const char* what) {
        game::PlayUI& ui = hud();
        std::printf("%s: buttons board %d bike %d car %d, out %d %d %d\n", what,
                    Shown(ui.GetOnHoverBoardButton), Shown(ui.GetOnHoverBikeButton),
                    Shown(ui.GetInCarButton), Shown(ui.GetOutHoverBoardButton),
                    Shown(ui.GetOutHoverBikeButton), Shown(ui.GetOutCarButton));
        GameObject* h = hero();
        if (h != nullptr && h->activeInHierarchy()) {
            const Vector3 p = h->transform()->position();
            std::printf("%s: hero on foot at %.1f %.1f %.1f\n", what, p.x, p.y, p.z);
        } else {
            std::printf("%s: hero riding\n", what);
        }
    }

    // Looks a vehicle up by its scene path. A missing one is named in the output, and the ride
    // that asked for it returns early while the others still run.
    GameObject* Vehicle(const char* path) {
        GameObject* v = rt_.Find(path);
        if (v == nullptr) {
            std::printf("no %s\n", path);
        }
        return v;
    }

    void Board(const content::CityLayout& city) {
        GameObject* board = Vehicle("Vehicles/Parked/ParkedHoverBoard4/HoverBoard");
        if (board == nullptr) {
            return;
        }
        // From 1.6 behind along the world's z axis, whichever way the board faces.
        WalkUpTo(*board, board->transform()->position() + Vector3(0, -0.6f, -1.6f));
        hud().GetOnHoverBoard();
        Frames(0.5f);
        Shot("board-1-jump-on");
        Frames(1.0f);
        Axis("Vertical", 1.0f);
        Frames(1.2f, board);
        Shot("board-2-ride");
        Axis("Horizontal", -1.0f);
        Frames(0.6f, board);
        Shot("board-3-turn");
        Axis("Horizontal", 0.0f);
        Axis("Vertical", 0.0f);
        // Both axes are released, so this stretch shows how the board slows down before the hero
        // steps off.
        Frames(1.5f, board);
        hud().GetOutHoverBoard();
        Frames(0.5f);
        Shot("board-4-step-off");
        Frames(1.5f);
        Report("board");

        // The ramp: the board waiting ten metres before it.
        GameObject* stunt = Vehicle("Vehicles/Parked/ParkedHoverBoard5/HoverBoard");
        if (stunt == nullptr) {
            return;
        }
        (void)city;
        WalkUpTo(*stunt, stunt->transform()->position() + Vector3(1.5f, -0.6f, 0.0f));
        hud().GetOnHoverBoard();
        Frames(1.5f);
        Axis("Vertical", 1.0f);
        // The throttle stays on through three stretches, so the pictures fall 0.9 s and 1.25 s
        // after the start. Each stretch prints its own line, with the height of the jump measured
        // from where the board was at 0.9 s.
        Frames(0.9f, stunt);
        Shot("board-5-ramp");
        Frames(0.35f, stunt);
        Shot("board-6-jump");
        Frames(1.5f, stunt);
        Axis("Vertical", 0.0f);
        hud().ThrowIceFromHoverBoard();
        // The picture is taken 45 frames after the throw, to have the ice in view.
        Frames(0.75f);
        Shot("board-7-ice");
        Frames(2.0f, stunt);
        hud().GetOutHoverBoard();
        Frames(2.0f);
        Report("stunt board");
    }

    // Unlike the other rides, this one never pushes the Vertical axis forward: the cruise and the
    // lean run with it untouched, and it is used only at the end, at -1, before getting off.
    void Bike() {
        GameObject* bike = Vehicle("Vehicles/Parked/ParkedHoverBike4/HoverBike");
        if (bike == nullptr) {
            return;
        }
        WalkUpTo(*bike, bike->transform()->position() + Vector3(-2.5f, -0.7f, 0.0f));
        hud().GetOnHoverBike();
        Frames(0.5f);
        Shot("bike-1-mount");
        // Kept apart from the next stretch so that the first second and the cruise print separate
        // figures.
        Frames(1.0f, bike);
        Frames(1.5f, bike);
        Shot("bike-2-cruise");
        Axis("Horizontal", 1.0f);
        Frames(0.6f, bike);
        Shot("bike-3-lean");
        Axis("Horizontal", 0.0f);
        hud().FireSnowBeam();
        Frames(0.6f, bike);
        Shot("bike-4-beam");
        // The beam is switched on and off by separate calls, so each FireSnowBeam here is paired
        // with a stop once its picture is taken.
        hud().StopSnowBeam();
        Axis("Vertical", -1.0f);
        Frames(2.0f, bike);
        Axis("Vertical", 0.0f);
        hud().GetOutHoverBike();
        Frames(1.0f);
        Shot("bike-5-step-off");
        Frames(1.5f);
        Report("bike");
    }

    // Uses the same car as Chase, which runs before it, so the ride begins wherever the chase left
    // the car. The hero is placed from the car's current position, so no parking place is assumed.
    void Car() {
        GameObject* car = Vehicle("Vehicles/Parked/ParkedHoverCar4/HoverCar");
        if (car == nullptr) {
            return;
        }
        WalkUpTo(*car, car->transform()->position() + Vector3(-3.0f, -0.8f, 0.0f));
        hud().GetInHoverCraft();
        Frames(0.8f);
        Shot("car-1-door");
        // Leaves 2.3 s in all between the button and the throttle, with the door picture 0.8 s in.
        Frames(1.5f);
        Axis("Vertical", 1.0f);
        Frames(2.0f, car);
        Shot("car-2-drive");
        Axis("Horizontal", 1.0f);
        Frames(0.8f, car);
        Axis("Horizontal", 0.0f);
        hud().FireSnowBeam();
        Frames(0.5f, car);
        Shot("car-3-beam");
        hud().StopSnowBeam();
        Axis("Vertical", 0.0f);
        Frames(2.5f, car);
        hud().GetOutHoverCraft();
        Frames(2.4f);
        Shot("car-4-get-out");
        Frames(1.5f);
        Report("car");
    }

    // The kidnapper chase: the getaway car stopped ahead, the hover car ramming it until its
    // bar is empty.
    void Chase() {
        GameObject* car = Vehicle("Vehicles/Parked/ParkedHoverCar4/HoverCar");
        GameObject* hero = this->hero();
        // Needs the hero on foot: if an earlier ride left its object inactive, the chase is
        // skipped.
        if (car == nullptr || hero == nullptr || !hero->activeInHierarchy()) {
            return;
        }
        const Vector3 parked = car->transform()->position();
        std::printf("chase: car at %.1f %.1f %.1f\n", parked.x, parked.y, parked.z);
        WalkUpTo(*car, car->transform()->position() + Vector3(-3.0f, -0.8f, 0.0f));
        hud().GetInHoverCraft();
        Frames(2.5f, car);
        // Its route runs ahead of the hover car, the way it faces.
        const Vector3 from = car->transform()->position();
        // Read after the hero has got in and 2.5 s have passed, so that the getaway car is lined
        // up with where the hover car faces now.
        const Vector3 ahead = car->transform()->forward();
        rt_.BeginBuild();
        GameObject* getaway = rt_.CreateObject("KidnapperCar");
        getaway->transform()->SetPositionAndRotation(from + ahead * 14.0f + Vector3(0, 0.12f, 0),
                                                     car->transform()->rotation());
        getaway->SetActive(false);  // still: a route of its own would drive it away
        auto* capsule = getaway->AddComponent<engine::CharacterController>();
        capsule->radius = 1.0f;
        capsule->height = 2.0f;
        capsule->center = {0, 0.2f, 0};
        // The model hangs 0.92 below an object that was itself raised by 0.12, which puts it 0.8
        // under the hover car's height, the same drop used for the hero's feet beside that car.
        content::BuildModel(rt_, getaway->transform(), "KidnapperCar", "Model")
            ->transform()
            ->SetLocalPosition({0, -0.92f, 0});
        // Waiting at the kerb: the rams are what this shows.
        auto* route = getaway->AddComponent<game::WayPointsMovement>();
        route->Boosters = rt_.CreateObject("Boosters", getaway->transform());
        rt_.EndBuild();
        // Switched off before the object is made active, so the route gets no active frame in
        // which to move the car.
        route->SetEnabled(false);
        getaway->SetActive(true);
        // Has to come before the loop, which reads the health bar under this canvas by its path.
        content::ArmKidnapperCar(*hud().UICanvas->transform(), *getaway);
        // Each ram is 1.4 s forward and 0.5 s backing off for a new run-up, so the six take 11.4
        // s. Position and bar are printed after every one, to show what each hit took.
        for (int ram = 0; ram < 6; ++ram) {
            Axis("Vertical", 1.0f);
            Frames(1.4f, car);
            Axis("Vertical", -1.0f);
            Frames(0.5f);
            const Vector3 k = getaway->transform()->position();
            std::printf("chase: kidnapper at %.1f %.1f %.1f, bar %.2f\n", k.x, k.y, k.z,
                        hud()
                            .UICanvas->transform()
                            ->Find("KidnapperHealth/KidnapperCarHealth")
                            ->gameObject()
                            ->GetComponent<engine::Image>()
                            ->fillAmount());
            if (ram == 2) {
                Shot("chase-1-smoking");
            }
        }
        Axis("Vertical", 0.0f);
        Frames(0.5f);
        Shot("chase-2-stopped");
        std::printf("chase: route %s\n", route->enabled() ? "still driving" : "stopped");
        hud().GetOutHoverCraft();
        Frames(5.0f);
    }

private:
    // An empty reference counts as not shown, and so does a button whose parent is hidden.
    static int Shown(const engine::Ref<GameObject>& o) {
        return o && o->activeInHierarchy() ? 1 : 0;
    }
    // Dereferenced without a check: main makes sure that the interface exists before it builds a
    // Preview.
    game::PlayUI& hud() { return *game::PlayUI::Instance; }

    engine::Runtime& rt_;
    app::GameWindow& window_;
    std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vehicles_preview OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    int width = 1280, height = 720;
    if (argc > 2) {
        // Text that does not match leaves the defaults: "800x600" sets both, "800" only the width,
        // and "abc" keeps 1280x720.
        std::sscanf(argv[2], "%dx%d", &width, &height);
    }
    const std::string dataDir = dir + "/data";
    // Clears what an earlier run left in the game's data directory, so that every run starts from
    // the same state. It must happen before the Game is constructed on that directory.
    std::filesystem::remove_all(dataDir);
    app::Options options;
    options.mode = app::RunMode::Screenshot;
    options.width = width;
    options.height = height;
    app::Game game(options, dataDir);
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
        std::fprintf(stderr, "vehicles_preview: %s\n", error.c_str());
        return 1;
    }
    // Plays the menu script with the same three calls per frame as Preview::Frames, so the game is
    // stepped alike before and during the rides.
    const app::ScriptPlay played = app::PlayScript(
        rt, game::testing::MenuPathScript(game::testing::FreeRoaming()), "menu", kStep, [&] {
            window->PumpEvents();
            rt.Frame(kStep);
            window->Present();
        });
    if (played.status == app::ScriptDriver::Status::Failed) {
        std::fprintf(stderr, "vehicles_preview: %s\n", played.failure.c_str());
        return 1;
    }
    const content::CityLayout* city = content::CityData::Find(rt);
    // Preview uses the hero and the HUD without checking them, so the run ends here if either is
    // absent.
    if (city == nullptr || game::GlacivarPlayer::Instance == nullptr ||
        game::PlayUI::Instance == nullptr) {
        std::fprintf(stderr, "vehicles_preview: the hero is not in play\n");
        return 1;
    }
    // Chase comes before Car because both use the same hover car, and Car copes with finding it
    // away from its parking place.
    Preview preview(rt, *window, dir);
    preview.Board(*city);
    preview.Bike();
    preview.Chase();
    preview.Car();
    // Called while the window is still open; the window is closed only when main returns.
    game.Shutdown();
    return 0;
}
