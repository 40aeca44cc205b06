// Pictures of the objective pieces in the real gameplay scene, for looking at them (not a
// test): the guidance arrow over the hero in the first mission, coins down a street lane and
// over a ramp, fires on a building's floors, a van blown up into its wreck and a burnt body.
//
//   objectives_preview OUT_DIR [WIDTHxHEIGHT]
//
// Goes through the menu into the first mission as a player would, then builds a group of
// pieces from mission-file text next to the hero and puts a camera where each picture needs
// it (run it under xvfb-run with no display).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/WindowLoop.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionData.h"
#include "hero/GlacivarPlayer.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "missions/StopFire.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/MenuPath.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;

// The career's first mission, its intro flight skipped.
std::string MenuToFirstMission() {
    return game::testing::MenuPathScript({.settleSeconds = 11}) + "click @OnSkipClick\nwait 1.5\n";
}

// The place of `prefix`N nearest to `to`.
std::string Nearest(const content::CityLayout& city, const std::string& prefix, const Vector3& to) {
    std::string best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const content::Place& p : city.places) {
        // The first test keeps names that begin with the prefix. The second drops places that
        // belong to another place: with prefix "fire.", a name such as "fire.3" stays, while
        // "fire.3.floor.2" has another dot after the prefix and is skipped. Without it, a floor
        // could be returned as the building.
        if (p.name.rfind(prefix, 0) != 0 || p.name.find('.', prefix.size()) != std::string::npos) {
            continue;
        }
        const float d = Vector3::Distance(p.position, to);
        // Strictly less, so of two places equally far away the one listed first wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = p.name;
        }
    }
    return best;
}

// Takes the pictures in a fixed order. Pieces must run before BlowUpAndBurn, because it builds the
// group in which the van and the man are looked up. Each picture method ends by giving the view
// back to play, so the next one starts from the player's camera.
class Preview {
public:
    Preview(engine::Runtime& rt, app::GameWindow& window, std::string dir)
        : rt_(rt), window_(window), dir_(std::move(dir)) {}

    void Frames(float seconds) {
        // The half rounds to the nearest whole step instead of cutting off: 0.3 s is 18 steps, but
        // a float quotient just under 18 would otherwise run only 17.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            window_.PumpEvents();
            rt_.Frame(kStep);
            window_.Present();
        }
    }
    void Shot(const std::string& name) {
        const std::string path = dir_ + "/" + name + ".png";
        // A picture that cannot be saved is only printed as FAILED; the run goes on to the next
        // one.
        std::printf("%s %s\n", window_.SaveScreenshot(path) ? "wrote" : "FAILED", path.c_str());
    }
    // A camera at `from` looking at `at` (none: back to play).
    void Look(const Vector3& from, const Vector3& at) {
        // Made on the first call and kept, so later calls only move it and switch it on or off.
        if (watcher_ == nullptr) {
            watcher_ = rt_.CreateObject("PreviewCamera");
            auto* camera = watcher_->AddComponent<engine::Camera>();
            camera->depth = 50.0f;
            camera->farClipPlane = 400.0f;
            camera->fieldOfView = 55.0f;
        }
        // Two equal points give no direction to look in, so the pair stands for "no preview
        // camera". Callers pass Look({}, {}), and switching the object off lets the play camera
        // show again.
        if ((from - at).sqrMagnitude() == 0.0f) {
            watcher_->SetActive(false);
            return;
        }
        watcher_->SetActive(true);
        watcher_->transform()->SetPosition(from);
        watcher_->transform()->LookAt(at);
    }

    void Arrow() {
        Shot("arrow-1-play");
        const game::ArrowFollowTarget* arrow = game::ArrowFollowTarget::Instance;
        // The pictures below all need the arrow, so without one only the play view is saved.
        if (arrow == nullptr) {
            std::printf("no arrow\n");
            return;
        }
        const Vector3 at = arrow->transform()->position();
        const Vector3 right = arrow->transform()->right();
        std::printf("arrow at %.1f %.1f %.1f, live %d, target %s\n", at.x, at.y, at.z,
                    arrow->CanLookAtPlayer, arrow->Target ? arrow->Target->name.c_str() : "none");
        // Camera and aim are both 1.5 below the arrow, so the view is level as long as the arrow's
        // right is. With the arrow at height 4, both are at 2.5, and the arrow appears above the
        // middle with room for what is under it.
        Look(at + right * 7.0f + Vector3(0.0f, -1.5f, 0.0f), at - Vector3(0.0f, 1.5f, 0.0f));
        Shot("arrow-2-side");
        // The turned pictures are taken through the orbit camera, so the side camera has to go
        // first.
        Look({}, {});
        // The player looks round: the target off to one side, then behind.
        if (engine::ThirdPersonCamera* orbit = Orbit()) {
            const Vector3 angles = orbit->transform()->eulerAngles();
            for (const float turn : {70.0f, 150.0f}) {
                // Each turn is added to the yaw read before the loop, not to the previous turn:
                // from 40 degrees the pictures are at 110 and 190, and the line after the loop
                // returns to 40.
                orbit->SetAngles(angles.y + turn, 12.0f);
                Frames(0.3f);
                Shot("arrow-3-turned-" + std::to_string(static_cast<int>(turn)));
            }
            orbit->SetAngles(angles.y, 12.0f);
            Frames(0.3f);
        }
    }
    // Null when the camera object or its component is absent; Arrow then leaves out the turned
    // pictures.
    engine::ThirdPersonCamera* Orbit() const {
        GameObject* camera = rt_.Find("ThirdPersonCamera");
        return camera != nullptr ? camera->GetComponent<engine::ThirdPersonCamera>() : nullptr;
    }

    // The pieces next to the hero, built the way the mission files are.
    void Pieces(const content::CityLayout& city) {
        const Vector3 start = city.start.position;
        const std::string ramp = Nearest(city, "ramp.", start);
        const std::string fire = Nearest(city, "fire.", start);
        const std::string crossing = NearestCrossing(city, start);
        const std::string next = NextCrossing(city, crossing);
        std::printf("ramp %s, fire %s, lane %s -> %s\n", ramp.c_str(), fire.c_str(),
                    crossing.c_str(), next.c_str());
        // The place names are spliced into the text between the raw string pieces. The spawn names
        // must stay in step with the lookups further on: RampCoin1 and up, FireSpot2, LaneCoin3,
        // BombVan and Enemy. The component entries matter too, since StopFire, DestroyGameObject
        // and DestroyHuman are fetched from these objects and used directly.
        const std::string text = R"({"levelID": 30, "spawns": [
          {"template": "Coin", "name": "LaneCoin#",
           "pattern": {"kind": "lane", "from": ")" +
                                 crossing + R"(", "to": ")" + next +
                                 R"(", "lane": 1, "spacing": 5}},
          {"template": "Coin", "name": "RampCoin#", "place": ")" +
                                 ramp + R"(",
           "pattern": {"kind": "ramp", "onRamp": 3, "inAir": 7, "rise": 2.5}},
          {"template": "FireSpot", "name": "FireSpot#", "scale": 1.8, "hide": ["Scorch"],
           "pattern": {"kind": "floors", "building": ")" +
                                 fire + R"(", "floors": [1, 2, 3]},
           "components": [{"type": "StopFire"}]},
          {"template": "BombVan", "name": "BombVan", "place": "start", "offset": [5, 0, 12],
           "heading": 60, "tag": "Car",
           "components": [{"type": "DestroyGameObject", "explodedBody": "VanWreck"}]},
          {"template": "Gangster", "name": "Enemy", "place": "start", "offset": [-3, 0, 8],
           "heading": 180, "components": [{"type": "DestroyHuman"}]}
        ]})";
        const content::MissionData data = content::ParseMission(text, 30, "preview");
        // Read before the group is built and activated, and put back before the next frame runs,
        // so that no frame of play sees the preview's group as the current mission.
        game::LevelsData* mission = game::LevelsData::Instance;
        rt_.BeginBuild();
        group_ = content::BuildMissionGroup(rt_, &city, data, nullptr);
        rt_.EndBuild();
        group_->SetActive(true);
        // The preview's group must not stand in for the mission being played.
        game::LevelsData::Instance = mission;
        // Thirty frames for the new pieces to start before they are pictured.
        Frames(0.5f);

        const content::Place* c = city.FindPlace(crossing);
        const content::Place* n = city.FindPlace(next);
        // Unit direction down the lane. With the crossing at (0, 0, 0) and the next at (80, 0, 0)
        // it is (1, 0, 0): the camera stands at (-6, 3, 0), just before the crossing, and looks at
        // (25, 0, 0), along the row of coins.
        const Vector3 along = (n->position - c->position).normalized();
        Look(c->position - along * 6.0f + Vector3(0.0f, 3.0f, 0.0f), c->position + along * 25.0f);
        Shot("coins-1-lane");
        const content::Place* r = city.FindPlace(ramp);
        std::printf("%s at %.1f %.1f %.1f heading %.0f size %.1f %.1f %.1f\n", ramp.c_str(),
                    r->position.x, r->position.y, r->position.z, r->heading, r->size.x, r->size.y,
                    r->size.z);
        // Ten is the pattern's 3 coins on the ramp plus 7 in the air. Changing either number in
        // the mission text means changing this bound.
        for (int k = 1; k <= 10; ++k) {
            if (GameObject* coin = Find("RampCoin" + std::to_string(k))) {
                const Vector3 p = coin->transform()->position();
                std::printf("  coin %d at %.1f %.1f %.1f\n", k, p.x, p.y, p.z);
            }
        }
        // Seen from the side, 17 out along the ramp's right. The aim is 10 ahead of the ramp's
        // position, so the coins in the air are in view as well as those on the slope.
        Look(r->position + r->right() * 17.0f + r->forward() * 6.0f + Vector3(0.0f, 2.5f, 0.0f),
             r->position + r->forward() * 10.0f + Vector3(0.0f, 2.0f, 0.0f));
        Shot("coins-2-ramp");
        const content::Place* f = city.FindPlace(fire);
        const content::Place* floor2 = city.FindPlace(fire + ".floor.2");
        // The fire pictures are left out when the building or its second floor has no place; the
        // rest of the run does not depend on them.
        if (f != nullptr && floor2 != nullptr) {
            // The floors' places face the building: the camera stands out in the street.
            Look(floor2->position - floor2->forward() * 22.0f + Vector3(0.0f, -2.0f, 0.0f),
                 floor2->position);
            Shot("fire-1-floors");
            // The second spot burns on floor 2, the one the camera is centred on. SetSmoke
            // switches its flames off and its smoke on, and the neighbouring floors keep burning
            // for comparison.
            if (GameObject* spot = Find("FireSpot2")) {
                spot->GetComponent<game::StopFire>()->SetSmoke();
            }
            Frames(1.5f);
            Shot("fire-2-one-out");
        }
        Look({}, {});
        Collect();
    }

    // A waiting hoverboard moved onto a coin of the lane takes it for the mission.
    void Collect() {
        GameObject* board = rt_.Find("Vehicles/Parked/ParkedHoverBoard1/HoverBoard");
        GameObject* coin = Find("LaneCoin3");
        const game::LevelManager* director = game::LevelManager::Instance;
        if (board == nullptr || coin == nullptr || director == nullptr) {
            std::printf("no board or coin\n");
            return;
        }
        const int before = director->CashCollected;
        // Moving the board does not collect anything by itself; the touch is noticed during the
        // frames that follow. A coin is worth 50, so a successful run prints a total 50 higher
        // than before.
        board->transform()->SetPosition(coin->transform()->position() + Vector3(0.0f, 0.6f, 0.0f));
        Frames(0.2f);
        std::printf("board on a coin: coin %s, cash %d -> %d\n",
                    coin->activeSelf() ? "still there" : "taken", before, director->CashCollected);
    }

    void BlowUpAndBurn(const content::CityLayout& city) {
        const Vector3 start = city.start.position;
        GameObject* van = Find("BombVan");
        GameObject* man = Find("Enemy");
        // Both are looked up before anything is blown up or burnt, so a missing piece ends the
        // method before its first picture.
        if (van == nullptr || man == nullptr) {
            std::printf("no van or man\n");
            return;
        }
        const Vector3 v = van->transform()->position();
        // One viewpoint serves both halves: 5 behind the start, 4 to its right and 1.8 up.
        const Vector3 eye = start - city.start.forward() * 5.0f + city.start.right() * 4.0f +
                            Vector3(0.0f, 1.8f, 0.0f);
        Look(eye, v);
        Shot("wreck-0-van");
        // The van goes half a second after this request, so the 0.75 s below catches the blast
        // about a quarter of a second in, and the further 1.9 s shows the wreck once it has
        // settled down. The van pointer must not be used after those frames.
        van->GetComponent<game::DestroyGameObject>()->DestroyCar();
        Frames(0.75f);
        Shot("wreck-1-blast");
        Frames(1.9f);
        Shot("wreck-2-wreck");
        Look(eye, man->transform()->position() + Vector3(0.0f, 1.0f, 0.0f));
        Shot("burn-0-man");
        // The burnt body appears at once and the man is removed by the next frame. That is why the
        // camera was aimed at him beforehand: his pointer is no longer valid after the frames
        // below.
        man->GetComponent<game::DestroyHuman>()->FireHuman();
        Frames(0.5f);
        Shot("burn-1-body");
        Look({}, {});
    }

private:
    GameObject* Find(const std::string& name) const {
        // Searches only under the preview's group, so an object of the played mission with the
        // same name, such as another "Enemy", is not picked up. Gives null until Pieces has built
        // the group.
        engine::Transform* t = group_ != nullptr ? group_->transform()->Find(name) : nullptr;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static std::string NearestCrossing(const content::CityLayout& city, const Vector3& to) {
        std::string best;
        float bestDistance = std::numeric_limits<float>::max();
        for (const content::StreetNode& node : city.streets.nodes) {
            const float d = Vector3::Distance(node.position, to);
            // Leaves out the last column so that NextCrossing has somewhere to go: with 4 columns
            // the largest index accepted is 3, and its neighbour is 4.
            if (d < bestDistance && node.i < city.streets.columns) {
                bestDistance = d;
                best = "crossing." + std::to_string(node.i) + "." + std::to_string(node.j);
            }
        }
        return best;
    }
    // The crossing east of `crossing`.
    static std::string NextCrossing(const content::CityLayout&, const std::string& crossing) {
        int i = 0, j = 0;
        // "crossing.2.3" is read as 2 and 3 and becomes "crossing.3.3".
        std::sscanf(crossing.c_str(), "crossing.%d.%d", &i, &j);
        return "crossing." + std::to_string(i + 1) + "." + std::to_string(j);
    }

    // Held by reference: the runtime and the window must outlive the preview, as the order of
    // declarations in main ensures.
    engine::Runtime& rt_;
    app::GameWindow& window_;
    std::string dir_;
    GameObject* watcher_ = nullptr;
    GameObject* group_ = nullptr;
};

}  // namespace

// Returns 2 for a missing argument and 1 when the window, the menu path or the hero fails. Once
// the pictures begin it returns 0, and missing pieces are only printed.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: objectives_preview OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    int width = 1280, height = 720;
    if (argc > 2) {
        // A part that cannot be read keeps its default: "800x" gives 800 by 720.
        std::sscanf(argv[2], "%dx%d", &width, &height);
    }
    const std::string dataDir = dir + "/data";
    // Clears data left by an earlier run, so each run goes through the menu from the same state.
    // It has to happen before the game is created on this directory; the pictures beside it are
    // kept.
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
        std::fprintf(stderr, "objectives_preview: %s\n", error.c_str());
        return 1;
    }
    // Steps the script the same way as Preview::Frames: events, one fixed step, then present.
    const app::ScriptPlay played = app::PlayScript(rt, MenuToFirstMission(), "menu", kStep, [&] {
        window->PumpEvents();
        rt.Frame(kStep);
        window->Present();
    });
    if (played.status == app::ScriptDriver::Status::Failed) {
        std::fprintf(stderr, "objectives_preview: %s\n", played.failure.c_str());
        return 1;
    }
    const content::CityLayout* city = content::CityData::Find(rt);
    // The script can finish without the hero being there, and the preview dereferences the city,
    // so both are checked first.
    if (city == nullptr || game::GlacivarPlayer::Instance == nullptr) {
        std::fprintf(stderr, "objectives_preview: the hero is not in play\n");
        return 1;
    }
    Preview preview(rt, *window, dir);
    preview.Arrow();
    preview.Pieces(*city);
    preview.BlowUpAndBurn(*city);
    // Called while the window is still open. Locals are destroyed in reverse order, so leaving it
    // to the end of main would close the window before the game.
    game.Shutdown();
    return 0;
}
