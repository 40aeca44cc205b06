// A long headless run that watches the resident memory and what the runtime holds.
//
//   glacivar_soak [--hours H | --seconds S] [--samples N]
//       free roaming for H game hours (10 by default): the hero walks the streets, turning
//       now and then and put back at the start every few minutes; every call mission that
//       rings is accepted. Prints a table of samples and how the memory moved.
//   glacivar_soak --reloads N
//       N rounds of a career mission restarted, followed by the next one, left for the main
//       menu and started again from the menu; the same table, one row a round.
//
// Exit code 0 when the run went through, 1 when the game left the scene it should be in.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "content/gameplay/CityData.h"
#include "hero/GlacivarPlayer.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/SceneCensus.h"
#include "ui/PlayUI.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::SceneCensus;

// Game time is counted in these fixed steps, 60 frames to a game second, and does not follow the
// real clock.
constexpr float kFrame = 1.0f / 60.0f;

// Needs a data directory without a stored consent, which main provides by clearing the directory
// before the game is made.
constexpr const char* kBootToMenu = "wait 1\nclick @AcceptPrivacy\nwait 4\n";
constexpr const char* kMenuToFreeRoaming = R"(click @OnHeroSelectionPlayButtonClicked
wait 1
click @OnFreeModeButtonClicked
wait 1
click @OnModeSelectionPlayButtonClicked
wait 3
click @SwitchScene
wait 9
)";
constexpr const char* kMenuToMission = R"(click @OnHeroSelectionPlayButtonClicked
wait 1
click @OnModeSelectionPlayButtonClicked
wait 1
click @OnLevelSelectionPlayClicked
wait 3
click @SwitchScene
wait 16
)";

// The short way back into a mission, for when the menu comes up without the hero selection button;
// it starts at the last click of kMenuToMission.
constexpr const char* kMissionListToMission = R"(click @OnLevelSelectionPlayClicked
wait 3
click @SwitchScene
wait 16
)";
// A restart has no loading screen to tap away, so unlike the other ways into a mission this one
// has no SwitchScene click.
constexpr const char* kRestart = R"(click @OnPauseClick
wait 0.5
click @OnRestartClick
wait 16
)";
// Starts with a wait because Reload has already asked for the next level by a direct call, so only
// the loading screen is left to pass.
constexpr const char* kThroughLoading = R"(wait 3
click @SwitchScene
wait 16
)";
constexpr const char* kHome = R"(click @OnPauseClick
wait 0.5
click @OnHomeClickFromPause
wait 3
click @SwitchScene
wait 4
)";

// The second field of statm is the resident size in pages, hence the page size: 51200 pages of
// 4096 bytes give 200 MiB. If the file can't be read the result is 0.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Owns the game and is the one place that steps it, so frames_ covers scripts and roaming alike.
// The samples, the roaming schedule and the summary's speed all rest on that one run of the game.
class Soak {
public:
    explicit Soak(const fs::path& dir) {
        std::ofstream(dir / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
        app::Options options;
        options.mode = app::RunMode::Headless;
        options.dataDir = dir.string();
        game_ = std::make_unique<app::Game>(options, dir.string());
        // Taken once the game is made, so the real seconds in the table leave out its
        // construction.
        started_ = std::chrono::steady_clock::now();
    }

    engine::Runtime& rt() { return game_->runtime(); }

    bool Play(const char* text) {
        // The script steps the game through Frame() and not through the runtime directly;
        // otherwise its frames would be missing from frames_.
        const app::ScriptPlay played =
            app::PlayScript(rt(), text, "soak", kFrame, [this] { Frame(); });
        if (played.status != app::ScriptDriver::Status::Finished) {
            std::fprintf(stderr, "soak: %s\n", played.failure.c_str());
            return false;
        }
        return true;
    }
    void Frame() {
        rt().Frame(kFrame);
        ++frames_;
    }
    void Run(double seconds) {
        // Rounds to whole frames: 1 - 1/60 seconds gives 59. Without the 0.5 a quotient just under
        // 59 would be cut to 58.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
        }
    }
    bool InScene(const char* name) {
        if (rt().activeScene() != nullptr && rt().activeScene()->name == name) {
            return true;
        }
        std::fprintf(stderr, "soak: in scene '%s', not '%s'\n",
                     rt().activeScene() != nullptr ? rt().activeScene()->name.c_str() : "", name);
        return false;
    }

    // One second of free roaming: walk on, turn every eight seconds, back to the start every
    // five minutes, and take any call that rings.
    void RoamSecond() {
        engine::Input& input = rt().Service<engine::Input>();
        // Counts from the first frame of the run, menus included. RoamSecond steps exactly 60
        // frames, so this grows by one a call and no multiple of 8 or 300 is skipped or met twice.
        const long second = frames_ / 60;
        input.SetAxis("Vertical", 1.0f, engine::InputSource::Script);
        input.SetAxis("Mouse X", second % 8 == 0 ? 2.5f : 0.0f, engine::InputSource::Script);
        if (second % 300 == 0 && game::GlacivarPlayer::Instance != nullptr) {
            if (const auto* city = content::CityData::Find(rt())) {
                // Put down slightly above the start point, not level with it.
                game::GlacivarPlayer::Instance->transform()->SetPosition(
                    city->start.position + engine::Vector3(0, 0.3f, 0));
            }
        }
        Frame();
        // The turn lasts for the single frame above. Left set, the axis would go on turning the
        // hero through the other 59 frames of the second.
        input.SetAxis("Mouse X", 0.0f, engine::InputSource::Script);
        if (game::PlayUI* ui = game::PlayUI::Instance;
            ui != nullptr && ui->callMissionPanal && ui->callMissionPanal->activeInHierarchy()) {
            // The operation name is matched as the game spells it. A call counts as taken only
            // when exactly one such button is found and the click succeeds; otherwise the next
            // second tries again while the panel is up.
            auto buttons =
                rt().Service<engine::UiSystem>().FindButtonsByOperation("AccpetCallMission");
            if (buttons.size() == 1u && rt().Service<engine::UiSystem>().Click(buttons[0]).ok) {
                ++callsTaken_;
            }
        }
        // The 59 frames that complete the second begun by the single Frame() above.
        Run(1.0 - kFrame);
    }

    void Header() const {
        std::printf("%10s %9s %9s %8s %10s %8s %6s %6s %6s\n", "game s", "real s", "RSS MiB",
                    "objects", "components", "routines", "calls", "tweens", "taken");
    }
    void Sample() {
        const SceneCensus c = SceneCensus::Of(rt());
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        const double rss = ResidentMiB();
        ++samples_;
        // The growth in Summary is measured from the second row, so what is loaded between the
        // first two samples does not count as growth.
        if (samples_ == 2) {
            warm_ = rss;  // after the first sample's loads have settled
        }
        last_ = rss;
        // The highest of the sampled values; a spike between two samples is not seen.
        peak_ = std::max(peak_, rss);
        std::printf("%10.0f %9.1f %9.1f %8zu %10zu %8zu %6zu %6zu %6d\n", rt().time().unscaledTime,
                    real, rss, c.objects, c.components, c.routines, c.delayedCalls, c.tweens,
                    callsTaken_);
        // Pushes each row out at once, so a long run can be followed when its output goes to a
        // file or a pipe.
        std::fflush(stdout);
    }
    // Growth is the last sample less the warm one: from 300 to 310 MiB over 36000 game seconds
    // reads +10.0 MiB over 10.00 hours, +1.00 an hour. Zero hours gives a rate of 0 instead of a
    // division by zero.
    void Summary(double gameSeconds) const {
        const double hours = gameSeconds / 3600.0;
        std::printf(
            "resident memory: %.1f MiB after warm-up, %.1f MiB at the end, %.1f MiB at "
            "most; %+.1f MiB over %.2f game hours (%+.2f MiB an hour)\n",
            warm_, last_, peak_, last_ - warm_, hours, hours > 0.0 ? (last_ - warm_) / hours : 0.0);
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        std::printf("%.0f game seconds in %.1f real seconds (%.1fx real time)\n",
                    static_cast<double>(frames_) * kFrame, real,
                    static_cast<double>(frames_) * kFrame / real);
    }

private:
    std::unique_ptr<app::Game> game_;
    std::chrono::steady_clock::time_point started_;
    long frames_ = 0;
    int callsTaken_ = 0;
    int samples_ = 0;
    double warm_ = 0.0;
    double last_ = 0.0;
    double peak_ = 0.0;
};

int Roam(Soak& soak, double seconds, int samples) {
    if (!soak.Play(kBootToMenu) || !soak.Play(kMenuToFreeRoaming) || !soak.InScene("GamePlay")) {
        return 1;
    }
    const long total = std::max(1L, std::lround(seconds));
    // The default 36000 seconds and 60 samples give a row every 600 seconds, after the one taken
    // before the loop. Both lower bounds keep the division and the modulo below from meeting a
    // zero.
    const long every = std::max(1L, total / std::max(1, samples));
    soak.Header();
    soak.Sample();
    for (long s = 1; s <= total; ++s) {
        soak.RoamSecond();
        // The last second gets a row even when it is no multiple of the interval: 100 seconds with
        // 30 samples print at 3, 6 and so on to 99, then at 100. So the sample count is a target,
        // not a limit.
        if (s % every == 0 || s == total) {
            if (!soak.InScene("GamePlay")) {
                return 1;
            }
            soak.Sample();
        }
    }
    soak.Summary(static_cast<double>(total));
    return 0;
}

// The rounds of the reload test (tests/app/SceneReloadTest.cpp), as a player takes them.
int Reload(Soak& soak, int rounds) {
    if (!soak.Play(kBootToMenu) || !soak.Play(kMenuToMission) || !soak.InScene("GamePlay")) {
        return 1;
    }
    soak.Header();
    soak.Sample();
    for (int i = 0; i < rounds; ++i) {
        // The instance is checked only after the restart has played out, because the call below
        // goes through it directly.
        if (!soak.Play(kRestart) || !soak.InScene("GamePlay") ||
            game::PlayUI::Instance == nullptr) {
            return 1;
        }
        game::PlayUI::Instance->OnNextLevelClick();
        if (!soak.Play(kThroughLoading) || !soak.InScene("GamePlay") || !soak.Play(kHome) ||
            !soak.InScene("MainMenu")) {
            return 1;
        }
        // Leaving a mission may bring the menu up at hero selection or further on at the mission
        // list. Whether the hero button is there decides which script can click its way back.
        const bool onHeroes = !soak.rt()
                                   .Service<engine::UiSystem>()
                                   .FindButtonsByOperation("OnHeroSelectionPlayButtonClicked")
                                   .empty();
        if (!soak.Play(onHeroes ? kMenuToMission : kMissionListToMission) ||
            !soak.InScene("GamePlay")) {
            return 1;
        }
        // Taken with a mission freshly started from the menu, the same point in every round, so
        // the rows can be compared.
        soak.Sample();
    }
    // Rounds have no set length, so the runtime's own unscaled clock gives the game time, the
    // first way through the menus included.
    soak.Summary(soak.rt().time().unscaledTime);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    double seconds = 10.0 * 3600.0;
    int samples = 60;
    // Negative means free roaming; any value from 0 up, even 0 itself, selects the reload rounds.
    int reloads = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last without its value fails this test and ends in the usage text, with
        // exit code 2.
        const bool hasValue = i + 1 < argc;
        if (a == "--hours" && hasValue) {
            seconds = std::atof(argv[++i]) * 3600.0;
        } else if (a == "--seconds" && hasValue) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--samples" && hasValue) {
            samples = std::atoi(argv[++i]);
        } else if (a == "--reloads" && hasValue) {
            reloads = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr,
                         "usage: glacivar_soak [--hours H | --seconds S] [--samples N] | "
                         "--reloads N\n");
            return 2;
        }
    }
    // The process id keeps runs going on at the same time apart. Anything left under that name is
    // removed first, since the boot script expects the consent screen of a first start.
    const fs::path dir = fs::temp_directory_path() / ("glacivar-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    int code = 0;
    {
        // The inner scope destroys the game before its data directory is deleted below.
        Soak soak(dir);
        code = reloads >= 0 ? Reload(soak, reloads) : Roam(soak, seconds, samples);
    }
    fs::remove_all(dir);
    return code;
}
