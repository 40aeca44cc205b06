// Runs the real program the way QA scripts and players do.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::ReadFile;
using engine::testing::RunResult;

// Exec, Write and dir_ come from the base class; the tests add only arguments, scripts and
// expectations.
class ProgramTest : public engine::testing::ProgramRunTest {
protected:
    ProgramTest() : ProgramRunTest("program") {}
};

TEST_F(ProgramTest, HeadlessRunWritesADump) {
    // With "-" the dump goes to standard output, which must then hold JSON and nothing else: parse
    // throws on any other text around it.
    const RunResult r = Exec("--headless --seconds 0.5 --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    for (const char* key :
         {"scene", "time", "realTime", "timeScale", "prefs", "objects", "state"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
    // The tolerance is far below one frame of 1/60 s, so a run that is a single frame too long or
    // too short fails.
    EXPECT_NEAR(dump["realTime"].get<double>(), 0.5, 1e-4);
}

// Three separate processes take part here, so the marker can pass from one to the next only
// through the data directory.
TEST_F(ProgramTest, PrefsSetBeforeARunShowInItsDump) {
    ASSERT_EQ(Exec("prefs set QaMarker string hello").exitCode, 0);
    const RunResult r = Exec("--headless --seconds 0.1 --dump -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["prefs"]["QaMarker"], "hello");
    EXPECT_EQ(Exec("prefs get QaMarker").out, "hello\n");
}

TEST_F(ProgramTest, BadInputStopsWithExitTwo) {
    const fs::path script = Write("qa.txt", "wait 0.1\nfly away\n");
    RunResult r = Exec("--headless --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("qa.txt:2: unknown command 'fly'"), std::string::npos) << r.err;

    r = Exec("--headless --script '" + (dir_ / "missing.txt").string() + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot read script"), std::string::npos) << r.err;

    r = Exec("--frobnicate");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown argument '--frobnicate'"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, ScriptsThatNameNothingOrNeverEndStopWithExitTwo) {
    // In the first two cases a valid line comes before the misspelt one, so the line number in the
    // message is checked as well as the name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 0.1\npress Jmup\n", "qa.txt:2: no virtual button or key is called 'Jmup'"},
        {"tap Enter\ntap Ente\n", "qa.txt:2: no virtual button or key is called 'Ente'"},
        {"axis Horizantal 1\n", "qa.txt:1: no virtual axis is called 'Horizantal'"},
    };
    for (const auto& [text, expected] : cases) {
        const RunResult r = Exec("--headless --script '" + Write("qa.txt", text).string() + "'");
        EXPECT_EQ(r.exitCode, 2) << text;
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }
    // Reading /dev/zero never reaches an end, so a reader that waits for the end of the file would
    // hang here. A directory can be named like a file but has no text to read.
    for (const std::string& endless : {std::string("/dev/zero"), dir_.string()}) {
        const RunResult r = Exec("--headless --script '" + endless + "'");
        EXPECT_EQ(r.exitCode, 2) << endless;
        EXPECT_NE(r.err.find("cannot read script"), std::string::npos) << r.err;
    }
}

// Nothing could be saved: the run does not pretend to play.
TEST_F(ProgramTest, AnUnusableDataDirectoryStopsWithExitOne) {
    // No files can be created under /proc/self, whoever runs the test.
    RunResult r = Exec("--headless --seconds 0.1 --data-dir /proc/self");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("nothing can be saved"), std::string::npos) << r.err;
    EXPECT_EQ(Exec("prefs set Coins int 1 --data-dir /proc/self").exitCode, 1);

    // create_directory makes only the last part of the path, so the data directory has to exist
    // already.
    fs::create_directory(dir_ / "data" / "prefs.sqlite3");  // writable, but no store in it
    r = Exec("--headless --seconds 0.1");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot save"), std::string::npos) << r.err;
    // The prefs command must fail on such a store as the game does, instead of reporting a change
    // that is lost.
    EXPECT_EQ(Exec("prefs set Coins int 1").exitCode, 1);
}

TEST_F(ProgramTest, ScriptQuitEndsTheRunAndDumpsToAFile) {
    const fs::path dump = dir_ / "state.json";
    const fs::path script = Write("qa.txt", "wait 0.25\ndump " + dump.string() + "\nquit\n");
    // The 30 s limit is there only as a fallback: the script's quit is due long before it.
    const RunResult r = Exec("--headless --seconds 30 --script '" + script.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = nlohmann::json::parse(ReadFile(dump));
    // The dump is taken between frames, so its time may lie up to one frame away from the 0.25 s
    // the script waits.
    EXPECT_NEAR(json["realTime"].get<double>(), 0.25, 1.0 / 60.0);
}

}  // namespace
