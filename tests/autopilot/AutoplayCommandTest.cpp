// The autoplay command without the game: its mission lists and options, the lines it prints
// and its exit code, the unlocking of asked-for missions in the store, and the task runner the
// skills are written on.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "autopilot/Autopilot.h"
#include "autopilot/MissionList.h"
#include "autopilot/Task.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"

namespace autopilot {
namespace {

namespace fs = std::filesystem;

// Both ends are included, so Range(2, 5) gives 2, 3, 4, 5. When from is above to, the loop never
// runs and the list is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int m = from; m <= to; ++m) {
        out.push_back(m);
    }
    return out;
}

// Repeats and overlaps merge before the comparison: "12,3,3,2-4" names 3 three times and still
// gives 2, 3, 4, 12. "05" shows that one leading zero is allowed.
TEST(MissionListTest, ListsAreReadInAscendingOrderEachMissionOnce) {
    const struct {
        const char* text;
        std::vector<int> missions;
    } cases[] = {
        {"1-30", Range(1, 30)},        {"7", {7}},   {"3,5,9-12", {3, 5, 9, 10, 11, 12}},
        {"12,3,3,2-4", {2, 3, 4, 12}}, {"30", {30}}, {"05", {5}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto missions = ParseMissionList(c.text, &error);
        // The ASSERT ends the test on a refused list, because the next line dereferences the
        // optional.
        ASSERT_TRUE(missions.has_value()) << c.text << ": " << error;
        EXPECT_EQ(*missions, c.missions) << c.text;
    }
}

TEST(MissionListTest, BadListsAreRefusedWithAMessage) {
    // 0 and 31 sit just outside the range 1 to 30, and "2-31" shows that the end of a range is
    // held to the same limit. The rest cover a reversed range, empty items between or beside
    // commas, unfinished or double ranges, signs, blanks, and "007", which is refused although
    // "05" passes.
    for (const char* text : {"", "0", "31", "5-3", "1,,2", "1,", ",1", "a", "1-", "-3", "1-2-3",
                             "007", " 1", "1 ", "2-31", "+4", "1.5"}) {
        std::string error;
        EXPECT_FALSE(ParseMissionList(text, &error).has_value()) << "'" << text << "'";
        EXPECT_FALSE(error.empty()) << "'" << text << "'";
    }
}

TEST(AutoplayOptionsTest, TheCommandTakesItsOptionsAndRefusesTheRest) {
    auto parse = [](std::vector<std::string> args) { return app::ParseCommandLine(args); };

    const app::ParseResult all = parse({"autoplay"});
    ASSERT_EQ(all.error, "");
    EXPECT_EQ(all.options.mode, app::RunMode::Autoplay);
    EXPECT_EQ(all.options.autoplayMissions, Range(1, 30)) << "the whole career by default";

    const app::ParseResult some =
        parse({"autoplay", "--missions", "3,5", "--data-dir", "/tmp/x", "--window", "--verbose",
               "--size", "1920x1080", "--platform", "android"});
    ASSERT_EQ(some.error, "");
    EXPECT_EQ(some.options.autoplayMissions, (std::vector<int>{3, 5}));
    EXPECT_TRUE(some.options.autoplayWindow);
    EXPECT_TRUE(some.options.autoplayVerbose);
    EXPECT_EQ(some.options.dataDir, "/tmp/x");
    EXPECT_EQ(some.options.width, 1920);
    EXPECT_EQ(some.options.platform, "android");

    // Asking for the tutorial turns off the default of all thirty missions, so the empty list here
    // is a choice and not a missing value.
    const app::ParseResult tutorial = parse({"autoplay", "--tutorial", "--calls", "2"});
    ASSERT_EQ(tutorial.error, "");
    EXPECT_TRUE(tutorial.options.autoplayMissions.empty()) << "only what was asked for";
    EXPECT_TRUE(tutorial.options.autoplayTutorial);
    EXPECT_EQ(tutorial.options.autoplayCalls, 2);

    // 0 and 51 are refused as call counts, and "2x" shows that a number with trailing text is not
    // cut down to 2. The last two rows leave out the autoplay word: its options are errors without
    // it.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"autoplay", "--missions"},
             {"autoplay", "--missions", "0-3"},
             {"autoplay", "--calls", "0"},
             {"autoplay", "--calls", "51"},
             {"autoplay", "--calls", "2x"},
             {"autoplay", "--calls"},
             {"autoplay", "--headless"},
             {"autoplay", "--seconds", "5"},
             {"autoplay", "--script", "s.txt"},
             {"autoplay", "--screenshot", "a.png"},
             {"--missions", "3"},
             {"--verbose"},
         }) {
        EXPECT_NE(parse(bad).error, "") << bad.back();
    }
}

TEST(AutoplayReportTest, OneLinePerMissionAndAnExitCodeOfThreeWhenOneWasNotWon) {
    // The time is printed with one decimal, so 212.44 becomes 212.4. A mission that was not won
    // prints its reason in place of the time.
    EXPECT_EQ((MissionReport{"Level7", true, 212.44, ""}).Line(), "Level7 won in 212.4 s");
    EXPECT_EQ((MissionReport{"Level7", false, 0.0, "time up"}).Line(), "Level7 not won: time up");
    EXPECT_EQ((MissionReport{"Tutorial", false, 0.0, "stuck"}).Line(), "Tutorial not won: stuck");

    // A game that never shows its menu: every mission asked for is reported, not reached.
    engine::Runtime runtime;
    runtime.AddService<engine::Input>();
    std::ostringstream out;
    AutoplayRequest request;
    request.missions = {3, 4};
    Autopilot pilot(runtime, request, out);
    int frames = 0;
    // The pilot acts first and the frame then runs on what it did. The cap of 7200 frames, 120 s
    // of game time, keeps a pilot that never gives up from hanging the test; the finished() check
    // below then fails instead.
    while (pilot.Step() && frames++ < 60 * 120) {
        runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(pilot.finished());
    EXPECT_EQ(out.str(),
              "Level3 not won: not reached\nLevel4 not won: not reached\nwon 0 of 2 missions\n");
    // The code differs from the 0 of a won run and the 2 of a refused command line, which
    // AutoplayProgramTest checks.
    EXPECT_EQ(pilot.exitCode(), 3);
}

class UnlockTest : public ::testing::Test {
protected:
    // The directory name is fixed, so whatever an interrupted run left there is removed first; an
    // old store would make missions look unlocked.
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / "autoplay-unlock";
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Opens the store anew from disk on each call, so it sees what was really saved, and closes it
    // on return, before the next unlock opens the same directory.
    std::vector<int> Unlocked() const {
        engine::PlayerPrefs store((dir_ / "prefs.sqlite3").string());
        std::vector<int> out;
        for (int m = 2; m <= 30; ++m) {
            // A missing key reads as 1, locked, so an empty store gives an empty list. The loop
            // starts at 2 because mission 1 needs no unlocking here.
            if (store.GetInt("Level" + std::to_string(m) + "_isLocked", 1) == 0) {
                out.push_back(m);
            }
        }
        return out;
    }
    fs::path dir_;
};

TEST_F(UnlockTest, AMissionOnlyALockedOneBeforeItLeadsToIsUnlockedWithThoseBeforeIt) {
    std::ostringstream said;
    // Nothing needs unlocking: 2 follows 1 in the list and 3 follows 2, so the store stays as it
    // was.
    ASSERT_TRUE(app::UnlockAskedMissions(dir_.string(), {1, 2, 3}, said));
    EXPECT_EQ(said.str(), "") << "each win of the run unlocks the next";
    EXPECT_TRUE(Unlocked().empty());

    // 3 comes without 2 before it, so 2 and 3 are opened; 5 comes without 4, so 4 and 5 are
    // opened. 6 stays locked because winning 5 will open it.
    ASSERT_TRUE(app::UnlockAskedMissions(dir_.string(), {3, 5, 6}, said));
    EXPECT_EQ(Unlocked(), Range(2, 5)) << "6 follows 5 in the run";
    EXPECT_EQ(said.str(),
              "autoplay: Level3 was locked; unlocked Level2 to Level3 in the store\n"
              "autoplay: Level5 was locked; unlocked Level4 to Level5 in the store\n");

    // Uses the store as the call above left it: 5 is already open and gives no line, while 7 lacks
    // 6 and opens both. The new stream keeps the earlier lines out of the comparison.
    std::ostringstream again;
    ASSERT_TRUE(app::UnlockAskedMissions(dir_.string(), {5, 7}, again));
    EXPECT_EQ(again.str(), "autoplay: Level7 was locked; unlocked Level6 to Level7 in the store\n")
        << "what is open stays open and is not said again";
    EXPECT_EQ(Unlocked(), Range(2, 7));
}

// The task runner ------------------------------------------------------------------------------

Task Frames(int n, int& counter) {
    // The count goes up before the wait, so each step that ends in a wait has added one. With n at
    // 0 the task ends without waiting at all.
    for (int i = 0; i < n; ++i) {
        ++counter;
        co_await NextFrame();
    }
    co_return n % 2 == 0;
}

Task Chain(int& counter, std::vector<bool>& results) {
    // A finished task hands over to the next one within the same step; no frame is spent between
    // them.
    results.push_back(co_await Frames(2, counter));
    results.push_back(co_await Frames(3, counter));
    results.push_back(co_await Frames(0, counter));
    co_return true;
}

TEST(TaskRunnerTest, AChainOfTasksRunsAFrameAtATimeAndHandsBackResults) {
    int counter = 0;
    std::vector<bool> results;
    TaskRunner runner(Chain(counter, results));
    int steps = 0;
    // Two waits and three waits make five steps that return true. The third step ends Frames(2)
    // and starts Frames(3), taking the counter to 3. The sixth ends Frames(3), runs Frames(0) and
    // Chain to their ends and returns false, so it is not counted.
    while (runner.Step()) {
        ++steps;
        EXPECT_EQ(counter, steps) << "one frame of work a step";
    }
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(runner.finished());
    EXPECT_TRUE(runner.result());
}

// Counts its own destruction through the pointer. It is built in place in each task, so one task
// adds exactly one; a copy would add another.
struct Held {
    int* lets;
    ~Held() { ++*lets; }
};

// Never ends by itself, so held is let go only when the runner destroys the suspended task.
Task Holding(int& lets) {
    Held held{&lets};
    while (true) {
        co_await NextFrame();
    }
}

Task Outer(int& lets) {
    Held held{&lets};
    co_return co_await Holding(lets);
}

TEST(TaskRunnerTest, StoppingARunnerEndsEveryTaskBelowItAndLetsGoOfWhatTheyHold) {
    int lets = 0;
    TaskRunner runner(Outer(lets));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(runner.Step());
    }
    // Stop has to destroy both suspended tasks, the inner and the one awaiting it, which gives 2.
    // The counter is declared before the runner and so outlives the tasks that point to it.
    runner.Stop();
    EXPECT_EQ(lets, 2);
    EXPECT_FALSE(runner.running());
}

Task Instant() {
    co_return true;
}

Task WaitsForNothing(int& rounds, const int& frame, int& roundsInFirstFrame) {
    // frame is a reference to the test's own counter, which moves only between steps. Within one
    // step the condition cannot change, so only the runner's budget can break the loop off.
    while (frame < 3) {
        co_await Instant();  // ends at once: without the budget this never gives a frame
        ++rounds;
        if (frame == 0) {
            ++roundsInFirstFrame;
        }
    }
    co_return true;
}

TEST(TaskRunnerTest, ALoopThatWaitsForNothingStillLetsTheGameRun) {
    int rounds = 0;
    int frame = 0;
    int first = 0;
    TaskRunner runner(WaitsForNothing(rounds, frame, first));
    // Three steps are cut off by the budget and take frame from 0 to 3; the fourth sees 3, leaves
    // the loop and returns false. The limit of 10 ends the test if the task never notices.
    while (runner.Step() && frame < 10) {
        ++frame;
    }
    EXPECT_EQ(frame, 3) << "the world changed and the loop saw it";
    EXPECT_TRUE(runner.result());
    // The whole budget is spent in the first step, one start per round, before the runner gives
    // the frame back.
    EXPECT_EQ(first, TaskRunner::kStartsPerStep);
    EXPECT_GE(runner.overruns(), 1);
}

}  // namespace
}  // namespace autopilot
