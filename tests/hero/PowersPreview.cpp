// Pictures of the hero's powers in the real gameplay scene, for looking at them (not a test):
// a rope flight to a roof, an ice throw at a car and the frozen car breaking, the eye-fire
// beam on a gangster.
//
//   powers_preview OUT_DIR [WIDTHxHEIGHT]
//
// Goes through the menu into free roaming as a player would, then puts the hero, the camera
// and the targets where each picture needs them (run it under xvfb-run with no display).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "content/gameplay/HeroFreezables.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/MenuPath.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Game time moves by this fixed step however long a frame takes to draw, so the waits below land
// on the same frames in each run.
constexpr float kStep = 1.0f / 60.0f;

// Stages the scenes one after another in a running game. Game time passes only in Frames, so a
// Shot, a Watch and another Shot in a row show the same instant from two sides. It keeps
// references to the runtime and the window, which must outlive it.
class Preview {
public:
    Preview(engine::Runtime& rt, app::GameWindow& window, std::string dir)
        : rt_(rt), window_(window), dir_(std::move(dir)) {}

    void Frames(float seconds) {
        // Rounds to the nearest whole frame: 0.56 s is 33.6 steps and runs 34 frames, 0.05 s runs
        // 3.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            window_.PumpEvents();
            rt_.Frame(kStep);
            window_.Present();
        }
    }
    // A picture that can't be saved is reported as FAILED and the run goes on; the exit code does
    // not show it.
    void Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + ".png";
        std::printf("%s %s\n", window_.SaveScreenshot(path) ? "wrote" : "FAILED", path.c_str());
    }

    game::GlacivarPlayer* hero() const { return game::GlacivarPlayer::Instance; }
    engine::ThirdPersonCamera* orbit() const {
        GameObject* camera = rt_.Find("ThirdPersonCamera");
        return camera != nullptr ? camera->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    }

    // Puts the hero at `at` facing `target` and turns the camera so its middle looks there.
    void Stand(const Vector3& at, const Vector3& target) {
        GameObject* body = hero()->gameObject();
        Vector3 flat = target - at;
        // Without this a target high on a wall would tip the whole body back. The target has to be
        // some way off along the ground, or no heading is left.
        flat.y = 0.0f;
        body->transform()->SetPositionAndRotation(at, engine::Quaternion::LookRotation(flat));
        // Aim works from where the camera is, so the camera first gets 12 frames to follow the
        // hero to the new place.
        Frames(0.2f);
        Aim(target);
    }
    void Aim(const Vector3& target) {
        engine::ThirdPersonCamera* camera = orbit();
        // Turning the orbit also moves the camera, which shifts the line to the target. Each pass
        // measures again from the new position, so the error shrinks. Pitch is negative upwards: a
        // target 45 degrees above gives -45.
        for (int i = 0; i < 3; ++i) {
            const Vector3 from = camera->transform()->position();
            const Vector3 d = (target - from).normalized();
            const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
            const float pitch = -std::asin(d.y) * engine::Mathf::Rad2Deg;
            camera->SetAngles(yaw, pitch);
            Frames(0.05f);
        }
    }

    // Picks a roof, stands the hero at a crossing with a view of its front, throws the rope and
    // takes pictures at set times of the flight. With no building near the start it returns
    // without a picture.
    void RopeToRoof(const content::CityLayout& city) {
        // The tallest building within a block of the start: a roof to fly up to.
        const content::Building* best = nullptr;
        for (const content::Building& b : city.buildings) {
            const Vector3 c{b.footprint.centerX(), 0, b.footprint.centerZ()};
            // Only a strictly higher roof replaces the best so far, so of heights 30, 45 and 45
            // the second is kept.
            if (Vector3::Distance(c, city.start.position) < 160.0f &&
                (best == nullptr || b.roofHeight > best->roofHeight)) {
                best = &b;
            }
        }
        if (best == nullptr) {
            return;
        }
        const content::Rect& f = best->footprint;
        // Out in the street before its front, and a point high on its front wall below the roof.
        Vector3 out, street, wall;
        // The unit vector pointing out of the front side: south is -z and east is +x.
        switch (best->front) {
            case content::Side::South:
                out = {0, 0, -1};
                break;
            case content::Side::North:
                out = {0, 0, 1};
                break;
            case content::Side::East:
                out = {1, 0, 0};
                break;
            case content::Side::West:
                out = {-1, 0, 0};
                break;
        }
        const Vector3 middle{f.centerX(), 0.0f, f.centerZ()};
        // Half the size along the way out: the width for east and west, the depth for north and
        // south. A building 30 wide and 20 deep facing south gives 10, so the wall point is 10
        // from the middle and the wanted spot 35.
        const float half = out.x != 0.0f ? f.width() * 0.5f : f.depth() * 0.5f;
        // Two below the roof, so the aim meets the wall and does not pass over the edge.
        wall = middle + out * half + Vector3(0, best->roofHeight - 2.0f, 0);
        // The crossing nearest to a point out in the street: open ground with a view.
        const Vector3 wanted = middle + out * (half + 25.0f);
        // The search starts from the first crossing, so the layout must have at least one.
        street = city.streets.nodes.front().position;
        for (const content::StreetNode& n : city.streets.nodes) {
            if (Vector3::Distance(n.position, wanted) < Vector3::Distance(street, wanted)) {
                street = n.position;
            }
        }
        street.y += 0.2f;
        std::printf("roof %.1f high, %.1f away\n", best->roofHeight,
                    Vector3::Distance(street, wall));
        Stand(street, wall);
        Shot("rope-0-aim");
        game::Player::Instance->ThrowRope();
        Frames(0.56f);
        // Seen from the side, a little way along the path (15%), where the rope leaves the hero.
        Watch(street + (wall - street) * 0.15f, wall - street);
        Shot("rope-1-spiral-side");
        // Two zero vectors switch the side camera off, so the next picture is the player's view
        // again.
        Watch({}, {});
        if (GameObject* spiral = game::Player::Instance->RopeSpiral.get()) {
            const auto* coil = spiral->GetComponent<engine::LineRenderer>();
            // The first and last points of the coil in world space show where it starts and how
            // far it reaches.
            const Vector3 a = coil->WorldPosition(0);
            const Vector3 b = coil->WorldPosition(coil->positionCount() - 1);
            std::printf(
                "spiral active %d parent %p scale z %.1f from %.1f %.1f %.1f to %.1f %.1f %.1f\n",
                spiral->activeInHierarchy(), static_cast<void*>(spiral->transform()->parent()),
                spiral->transform()->localScale().z, a.x, a.y, a.z, b.x, b.y, b.z);
        }
        Shot("rope-1-spiral");
        Frames(0.3f);
        Trace();
        Shot("rope-2-flying");
        Watch(street + (wall - street) * 0.35f, wall - street);
        Shot("rope-2-flying-side");
        Watch({}, {});
        Frames(0.4f);
        Trace();
        Shot("rope-3-flying");
        // Two more seconds with a trace every 0.2 s, so the end of the flight can be followed in
        // the printed lines.
        for (int i = 0; i < 10; ++i) {
            Frames(0.2f);
            Trace();
        }
        Shot("rope-4-landed");
        const Vector3 p = hero()->transform()->position();
        std::printf("hero at %.1f %.1f %.1f after the flight\n", p.x, p.y, p.z);
    }

    // Prints the flight state on one line. The flags are passed as int, hence %d and 0 or 1. A
    // line count of -1 means there is no rope line, and its point is then printed as zeros.
    void Trace() {
        const game::Player* r = game::Player::Instance;
        const Vector3 p = hero()->transform()->position();
        const engine::LineRenderer* line = r->Rope.get();
        std::printf(
            "t=%.2f hero %.1f %.1f %.1f setRope %d flying %d climb %d dist %.1f line %d "
            "%.1f %.1f %.1f\n",
            rt_.time().time, p.x, p.y, p.z, r->SetRope, r->IsInFlying, hero()->IsInclimb,
            r->Distance, line != nullptr ? line->positionCount() : -1,
            line != nullptr ? line->GetPosition(1).x : 0.0f,
            line != nullptr ? line->GetPosition(1).y : 0.0f,
            line != nullptr ? line->GetPosition(1).z : 0.0f);
    }

    // A camera off to the side of a path, looking at `at` across `along` (none: back to play).
    void Watch(const Vector3& at, const Vector3& along) {
        // Made at the first call and kept, so later calls only move it and switch it on or off.
        if (watcher_ == nullptr) {
            watcher_ = rt_.CreateObject("PreviewCamera");
            auto* camera = watcher_->AddComponent<engine::Camera>();
            camera->depth = 50.0f;
            camera->farClipPlane = 400.0f;
        }
        // A zero direction is the sign to switch off, and it must be caught before it is
        // normalised below.
        if (along.sqrMagnitude() == 0.0f) {
            watcher_->SetActive(false);
            return;
        }
        // Level and at right angles to the path: for a path along +z this is +x, and the camera
        // stands at (14, 2, -6) from the point. A path straight up would give no side.
        const Vector3 side = Vector3::Cross(Vector3::up(), along.normalized()).normalized();
        watcher_->SetActive(true);
        watcher_->transform()->SetPosition(at + side * 14.0f + Vector3(0, 2.0f, 0) -
                                           along.normalized() * 6.0f);
        watcher_->transform()->LookAt(at);
    }

    GameObject* Spawn(const char* name, const Vector3& at, float heading) {
        return engine::Resources::Of(rt_).Instantiate(rt_, name, at,
                                                      engine::Quaternion::Euler(0, heading, 0));
    }

    // Times count from the press: the burst picture at 0.65 s lies between the burst at 0.5 s and
    // the ray at 0.9 s, the frozen one is at 1.25 s and the shatter at 3.85 s. A change to the
    // throw or to the car's frozen time means moving these waits.
    void IceOnCar(const content::CityLayout& city) {
        const Vector3 at = city.start.position;
        const Vector3 forward = city.start.forward();
        const Vector3 spot = at + forward * 11.0f + city.start.right() * 3.0f;
        // Turned 70 degrees from the start's heading, so the view shows the car's side as well as
        // an end.
        GameObject* car = Spawn("Sedan", spot, city.start.heading + 70.0f);
        content::MakeCarFreezable(*car);
        // Aims above the car's origin, at its body.
        Stand(at, spot + Vector3(0, 0.7f, 0));
        Frames(0.3f);
        hero()->SetIceEffect();
        Frames(0.65f);
        Shot("ice-1-burst");
        Watch(at + (spot - at) * 0.4f + Vector3(0, 0.5f, 0), spot - at);
        Shot("ice-1-burst-side");
        Watch({}, {});
        Frames(0.6f);
        Shot("ice-2-frozen");
        Watch(spot + Vector3(0, 0.5f, 0), spot - at);
        Shot("ice-2-frozen-side");
        Watch({}, {});
        Frames(2.6f);
        Shot("ice-3-shatter");
        Frames(0.3f);
    }

    void IceOnGangster(const content::CityLayout& city) {
        const Vector3 at = city.start.position;
        // Left of the line ahead, while the car stood to the right of it.
        const Vector3 spot = at + city.start.forward() * 9.0f - city.start.right() * 3.0f;
        GameObject* man = Spawn("Gangster", spot, city.start.heading + 160.0f);
        content::MakePersonFreezable(*man, false);
        Frames(2.6f);
        Stand(at, spot + Vector3(0, 1.1f, 0));
        hero()->SetIceEffect();
        // Past the ray at 0.9 s and the end of the hero's throw at 1.2 s.
        Frames(1.3f);
        Watch(spot + Vector3(0, 1.0f, 0), spot - at);
        Shot("ice-4-frozen-person-side");
        Watch({}, {});
        Frames(2.0f);
    }

    // Holds the beam for 1.2 s over three pictures. Holding it drains stamina, and an empty bar
    // would switch it off, so much longer waits would lose it. It is let go at the end, before the
    // rope scene starts.
    void BeamOnGangster(const content::CityLayout& city) {
        const Vector3 at = city.start.position;
        const Vector3 spot = at + city.start.forward() * 10.0f + city.start.right() * 2.0f;
        GameObject* man = Spawn("Gangster", spot, city.start.heading + 180.0f);
        (void)man;
        Frames(2.6f);  // the last ice throw cools down
        Stand(at, spot + Vector3(0, 1.1f, 0));
        hero()->EnableEyeFire();
        Frames(0.4f);
        Shot("beam-1-on");
        Frames(0.8f);
        Shot("beam-2-held");
        Watch(at + (spot - at) * 0.5f + Vector3(0, 1.0f, 0), spot - at);
        Shot("beam-3-side");
        Watch({}, {});
        hero()->DisableEyeFire();
        Frames(0.2f);
    }

private:
    engine::Runtime& rt_;
    app::GameWindow& window_;
    std::string dir_;
    // Created in the runtime on first use; this class does not delete it.
    GameObject* watcher_ = nullptr;
};

}  // namespace

// Returns 2 for a missing argument, and 1 when no window opens, the menu path fails or the hero is
// not in play.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: powers_preview OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    int width = 1280, height = 720;
    if (argc > 2) {
        // What does not parse keeps its default: "800" alone gives 800 by 720.
        std::sscanf(argv[2], "%dx%d", &width, &height);
    }
    const std::string dataDir = dir + "/data";
    // Deletes the data folder under OUT_DIR with all it holds, so nothing saved by an earlier run
    // can change the way through the menu.
    std::filesystem::remove_all(dataDir);
    app::Options options;
    options.mode = app::RunMode::Screenshot;
    options.width = width;
    options.height = height;
    // Built before the window, which opens on its runtime, and so destroyed after it.
    app::Game game(options, dataDir);
    engine::Runtime& rt = game.runtime();

    app::WindowOptions settings;
    settings.width = width;
    settings.height = height;
    settings.requireDisplay = false;
    settings.hidden = true;
    // Without vsync, Present does not wait for the display and the run goes as fast as it can
    // draw.
    settings.vsync = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, settings, &error);
    if (!window) {
        std::fprintf(stderr, "powers_preview: %s\n", error.c_str());
        return 1;
    }
    const app::ScriptPlay played = app::PlayScript(
        rt, game::testing::MenuPathScript(game::testing::FreeRoaming()), "menu", kStep, [&] {
            // The same order as in Preview::Frames: events, one step, then the picture.
            window->PumpEvents();
            rt.Frame(kStep);
            window->Present();
        });
    if (played.status == app::ScriptDriver::Status::Failed) {
        std::fprintf(stderr, "powers_preview: %s\n", played.failure.c_str());
        return 1;
    }
    const content::CityLayout* city = content::CityData::Find(rt);
    if (city == nullptr || game::GlacivarPlayer::Instance == nullptr ||
        game::Player::Instance == nullptr) {
        std::fprintf(stderr, "powers_preview: the hero is not in play\n");
        return 1;
    }
    Preview preview(rt, *window, dir);
    // The order matters: the beam scene opens with a wait for the throw before it to cool down,
    // and the rope comes last because it takes the hero away from the start.
    preview.IceOnCar(*city);
    preview.IceOnGangster(*city);
    preview.BeamOnGangster(*city);
    preview.RopeToRoof(*city);
    game.Shutdown();
    return 0;
}
