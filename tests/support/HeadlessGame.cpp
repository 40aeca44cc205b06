/*
 * Runs the game without a window in a directory of its own, from construction to removal, and
 * turns a failed script step into a test failure.
 */
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/PlayScript.h"
#include "platform/runtime/Runtime.h"

namespace game::testing {

namespace fs = std::filesystem;

namespace {

// "NAME-TEST-PID", or "NAME-PID" outside a test (a suite's shared set-up).
std::string DirectoryName(const std::string& name) {
    std::string dir = name + "-";
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        test != nullptr) {
        dir += std::string(test->name()) + "-";
    }
    return dir + std::to_string(::getpid());
}

}  // namespace

HeadlessGame::HeadlessGame(const std::string& name)
    : dir_(fs::path(::testing::TempDir()) / DirectoryName(name)) {
    // Process ids are reused, so a directory left by an ended run is removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The world clock's address points at a closed local port: nothing reaches out.
    std::ofstream(dir_ / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
    // The temporary stream above is closed by now, so the game finds the settings complete on
    // disk.
    app::Options options;
    options.mode = app::RunMode::Headless;
    game_ = std::make_unique<app::Game>(options, dir_.string());
}

HeadlessGame::~HeadlessGame() {
    // The game goes first, so that it is closed before its directory is removed; the error code
    // overload keeps a failed removal from throwing in a destructor.
    game_.reset();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

engine::Runtime& HeadlessGame::runtime() {
    return game_->runtime();
}

bool HeadlessGame::Play(const std::string& script, const std::string& name,
                        std::source_location caller) {
    const app::ScriptPlay played = app::PlayScript(runtime(), script, name, kFrame);
    if (played.status == app::ScriptDriver::Status::Failed) {
        // Reported at the caller's line and not fatal, so the test goes on after a false result.
        ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line())) << played.failure;
        return false;
    }
    return true;
}

}  // namespace game::testing
