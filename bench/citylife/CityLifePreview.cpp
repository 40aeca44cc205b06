// Pictures of city life in the real gameplay scene, for looking at it (not a test): a busy
// street from the hero, the streets from a rooftop, the police helicopter over the hero, a
// traffic car the rope throws at the hero, and the gangsters' guards firing at it.
//
//   glacivar_citylife_preview OUT_DIR [WIDTHxHEIGHT]
//
// Goes through the menu into free roaming as a player would, then puts the hero and the
// camera where each picture needs them (run it under xvfb-run when there is no display).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "city/CityPopulation.h"
#include "city/Patrol.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "hero/GlacivarPlayer.h"
#include "platform/kits/EnemyBrain.h"
#include "platform/kits/ShooterAI.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

// The same steps as the script in FreeRoaming.cpp, so a change to the menu has to be made in both.
// The text starts right after the opening bracket to avoid an empty first line.
constexpr const char* kMenuToFreeRoaming = R"(wait 1
click @AcceptPrivacy
wait 4
click @OnHeroSelectionPlayButtonClicked
click @OnFreeModeButtonClicked
click @OnModeSelectionPlayButtonClicked
wait 3
click @SwitchScene
wait 9
)";

// Takes the pictures by moving the one hero and the one orbit camera about, stepping the game
// between shots. The runtime and window are held by reference and must outlive it. Each picture
// method starts from the state the one before left behind, and skips its picture when the place or
// object it needs is not found.
class Preview {
public:
    Preview(engine::Runtime& rt, app::GameWindow& window, std::string dir)
        : rt_(rt), window_(window), dir_(std::move(dir)) {}

    void Frames(float seconds) {
        // Rounds to whole frames: 0.45 s is 27 frames, 0.05 s is 3, and kStep itself is exactly 1.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            window_.PumpEvents();
            rt_.Frame(kStep);
            window_.Present();
        }
    }
    // A picture that cannot be saved is printed as FAILED, and the run goes on to the next.
    void Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + ".png";
        std::printf("%s %s\n", window_.SaveScreenshot(path) ? "wrote" : "FAILED", path.c_str());
    }
    // Null when no player is in play. Main checks this once before the first picture, and the
    // methods below then use the result unchecked.
    GameObject* hero() const {
        return game::GlacivarPlayer::Instance != nullptr
                   ? game::GlacivarPlayer::Instance->gameObject()
                   : nullptr;
    }
    engine::ThirdPersonCamera* orbit() const {
        GameObject* camera = rt_.Find("ThirdPersonCamera");
        return camera != nullptr ? camera->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    }
    // The hero at `at`; the camera turned to look at `target` from behind it.
    void Stand(const Vector3& at, const Vector3& target, float settle) {
        Vector3 flat = target - at;
        // Dropping the height keeps the hero upright, turned only about the vertical axis. The
        // target must therefore be some way off to the side, not straight above or below.
        flat.y = 0.0f;
        hero()->transform()->SetPositionAndRotation(at, engine::Quaternion::LookRotation(flat));
        // The frames come before Aim so that it works from where the camera has ended up after the
        // hero's jump.
        Frames(settle);
        Aim(target);
    }
    void Aim(const Vector3& target) {
        engine::ThirdPersonCamera* camera = orbit();
        // Turning an orbiting camera also moves it, which changes the direction to the target. So
        // the angles are worked out three times, each from the position reached after the last
        // turn.
        for (int i = 0; i < 3 && camera != nullptr; ++i) {
            const Vector3 d = (target - camera->transform()->position()).normalized();
            // Yaw is 0 along +z and 90 along +x. Pitch is positive when looking down: a direction
            // with y of -0.5 gives 30 degrees.
            camera->SetAngles(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg,
                              -std::asin(d.y) * engine::Mathf::Rad2Deg);
            Frames(0.05f);
        }
    }
    void Report() {
        const game::CityPopulation* life = rt_.FindObjectOfType<game::CityPopulation>();
        if (life != nullptr) {
            std::printf("  cars %d (%d near), walkers %d (%d near)\n", life->carsActive(),
                        life->carsNear(), life->walkersActive(), life->walkersNear());
        }
    }

    void Street(const content::CityLayout& city) {
        const content::Place* crossing = city.FindPlace("crossing.4.3");
        if (crossing == nullptr) {
            return;
        }
        // On the corner's sidewalk, looking down the street.
        const Vector3 corner = crossing->position + Vector3(9.5f, 0.15f, 9.5f);
        // Twelve seconds let the traffic and people gather round the hero's new place before the
        // counts and the picture. The view runs down +x here, and the second picture turns to +z
        // from the same corner.
        Stand(corner, crossing->position + Vector3(70.0f, 0.0f, 3.0f), 12.0f);
        Report();
        Shot("street");
        Aim(crossing->position + Vector3(3.0f, 0.0f, 70.0f));
        Shot("street-2");
    }
    void Rooftop(const content::CityLayout& city) {
        // A roof of middling height right by a traffic ring, near where free roaming starts.
        const content::Building* best = nullptr;
        Vector3 street, edge;
        float bestScore = 1e9f;
        for (const content::Building& b : city.buildings) {
            // Only buildings of a single tier with a roof between 14 and 40 are considered.
            if (b.roofHeight < 14.0f || b.roofHeight > 40.0f || b.tiers.size() != 1) {
                continue;
            }
            const content::Rect& f = b.footprint;
            for (const content::WayPointLoop& ring : city.rings) {
                for (const Vector3& p : ring.points) {
                    // The point of the roof nearest to the ring point, kept 2 units in from the
                    // edge so that the hero has ground under him.
                    const Vector3 e{std::clamp(p.x, f.minX + 2.0f, f.maxX - 2.0f), b.roofHeight,
                                    std::clamp(p.z, f.minZ + 2.0f, f.maxZ - 2.0f)};
                    const float gap = std::hypot(p.x - e.x, p.z - e.z);
                    // The gap counts in full and the distance from the start at a twentieth. A gap
                    // of 10 at distance 100 scores 15 and beats a gap of 12 at distance 80, which
                    // scores 16.
                    const float score = gap + 0.05f * Vector3::Distance(p, city.start.position);
                    // With the 2-unit inset, a gap of 8 straight across means the street point
                    // lies 6 units outside the wall. Beyond 26 the street is too far off to count.
                    if (gap > 8.0f && gap < 26.0f && score < bestScore) {
                        bestScore = score;
                        best = &b;
                        street = p;
                        edge = e;
                    }
                }
            }
        }
        if (best == nullptr) {
            return;
        }
        // Placed slightly above the roof, so the hero comes down onto it and does not start inside
        // it.
        Stand(edge + Vector3(0, 0.3f, 0), street, 10.0f);
        if (engine::ThirdPersonCamera* camera = orbit()) {
            camera->distance = 7.0f;
        }
        Aim(street);
        Report();
        Shot("rooftop");
        // The later pictures use this same camera, so its distance is set back from 7 before
        // leaving.
        if (engine::ThirdPersonCamera* camera = orbit()) {
            camera->distance = 5.5f;
        }
    }
    void Helicopter(const content::CityLayout& city) {
        // In an open square: the helicopter is seen coming over to keep above the hero.
        const content::Place* square = city.FindPlace("square.2");
        GameObject* heli = rt_.Find("CityLife/PoliceHelicopter");
        if (square == nullptr || heli == nullptr) {
            return;
        }
        const Vector3 at = square->position + Vector3(0, 0.2f, 0);
        Stand(at, at + Vector3(0, 0, 10), 0.5f);
        // Waits up to 2400 frames, which is 40 game seconds, for the helicopter to come within 45
        // units measured flat. If it does not, the picture is taken all the same.
        for (int i = 0; i < 60 * 40; ++i) {
            Frames(kStep);
            const Vector3 h = heli->transform()->position();
            if (std::hypot(h.x - at.x, h.z - at.z) < 45.0f) {
                break;
            }
        }
        // A camera of its own at the edge of the square, taking in the hero and the helicopter.
        GameObject* watcher = rt_.CreateObject("PreviewCamera");
        auto* camera = watcher->AddComponent<engine::Camera>();
        camera->depth = 50.0f;
        camera->farClipPlane = 300.0f;
        const Vector3 heliAt = heli->transform()->position();
        // The cross product with up gives a level direction at right angles to the line from hero
        // to helicopter. Standing 30 units out along it shows both from the side.
        Vector3 across = Vector3::Cross(Vector3::up(), heliAt - at);
        across.y = 0.0f;
        watcher->transform()->SetPosition(at + across.normalized() * 30.0f + Vector3(0, 4, 0));
        // Looks at a point 45% of the way from hero to helicopter: with the hero at height 0 and
        // the helicopter at 40, that is a height of 18.
        watcher->transform()->LookAt(at * 0.55f + heliAt * 0.45f);
        Frames(0.1f);
        Shot("police-helicopter");
        // The extra camera must go before the next picture, and the frames after it let the
        // removal take effect.
        rt_.Destroy(watcher);
        Frames(0.05f);
    }
    void Yank() {
        const Vector3 at = hero()->transform()->position();
        game::Patrol* car = nullptr;
        // Takes the first car found between 15 and 45 units away, not the nearest. The hero is
        // still where the previous picture left him.
        for (game::Patrol* p : rt_.FindObjectsOfType<game::Patrol>()) {
            const float d = Vector3::Distance(p->transform()->position(), at);
            if (d > 15.0f && d < 45.0f) {
                car = p;
                break;
            }
        }
        if (car == nullptr) {
            std::printf("  no car near the hero to yank\n");
            return;
        }
        Stand(at, car->transform()->position(), 0.1f);
        // The car's position is read again here because it has been driving during the frames run
        // by Stand.
        car->MoveToPlayer(at, car->transform()->position() + Vector3(0, 0.8f, 0));
        // The three pictures fall about 0.45, 0.95 and 4.95 seconds after the throw starts.
        Frames(0.45f);
        Shot("yank-1-thrown");
        Frames(0.5f);
        Shot("yank-2-flying");
        Frames(4.0f);
        Shot("yank-3-driving-again");
    }
    void Guards(const content::CityLayout& city) {
        const content::Place* door = city.FindPlace("gangsters.entrance");
        if (door == nullptr) {
            return;
        }
        // Across the street from the guards, in their sight.
        const Vector3 at = door->Offset({-2.0f, 0.0f, -20.0f});
        // Full health at the start makes the figure printed at the end show what the guards took
        // off.
        hero()->GetComponent<engine::ThirdPersonController>()->SetHealth(100.0f);
        Stand(at, door->position + Vector3(0, 1.0f, 0), 0.5f);
        // Watches for up to 4 seconds, one frame at a time, because a tracer may show only
        // briefly. The first one seen gives the picture, and if none appears there is no firing
        // picture.
        for (int i = 0; i < 240; ++i) {
            Frames(kStep);
            bool tracer = false;
            for (engine::ShooterAI* s : rt_.FindObjectsOfType<engine::ShooterAI>()) {
                // A tracer counts only once its owner has fired, so a line that is enabled before
                // the first shot does not set off the picture.
                tracer = tracer || (s->shotsFired() > 0 && s->tracer && s->tracer->enabled());
            }
            if (tracer) {
                Shot("guards-firing");
                break;
            }
        }
        Frames(3.0f);
        std::printf("  hero health %.0f after the guards\n",
                    hero()->GetComponent<engine::ThirdPersonController>()->currentHealth());
        Shot("guards-after");
    }

private:
    engine::Runtime& rt_;
    app::GameWindow& window_;
    std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glacivar_citylife_preview OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    int width = 1280, height = 720;
    // Both numbers must be read: "1280" alone yields one and is refused. Without the argument the
    // size stays 1280x720.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "glacivar_citylife_preview: size is WIDTHxHEIGHT\n");
        return 2;
    }
    const std::string dataDir = dir + "/data";
    // Clears what an earlier run saved, so the menu script meets the same game each time. Pictures
    // already in the output directory stay.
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
        std::fprintf(stderr, "glacivar_citylife_preview: %s\n", error.c_str());
        return 1;
    }
    // The callback does the same three steps as Preview::Frames, so the window is kept going while
    // the script plays.
    const app::ScriptPlay played = app::PlayScript(rt, kMenuToFreeRoaming, "menu", kStep, [&] {
        window->PumpEvents();
        rt.Frame(kStep);
        window->Present();
    });
    if (played.status == app::ScriptDriver::Status::Failed) {
        std::fprintf(stderr, "glacivar_citylife_preview: %s\n", played.failure.c_str());
        return 1;
    }
    const content::CityLayout* city = content::CityData::Find(rt);
    Preview preview(rt, *window, dir);
    if (city == nullptr || preview.hero() == nullptr) {
        std::fprintf(stderr, "glacivar_citylife_preview: the hero is not in play\n");
        return 1;
    }
    // Yank relies on Street having left the hero beside a road with traffic, so the order of these
    // two matters.
    preview.Street(*city);
    preview.Yank();
    preview.Rooftop(*city);
    preview.Helicopter(*city);
    preview.Guards(*city);
    // Called while the window is still open: the window was created after the game and is
    // destroyed before it.
    game.Shutdown();
    return 0;
}
