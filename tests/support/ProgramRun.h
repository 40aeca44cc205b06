#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace engine::testing {

// What one run of the program left: its exit code (128 + signal when killed) and its output.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The whole text of a file, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A fixture that runs the real program ($GLACIVAR_BINARY) the way players and QA scripts do:
// each test gets a fresh directory, removed afterwards, that holds the program's data
// directory, what it printed and the files a test writes for it.
class ProgramRunTest : public ::testing::Test {
protected:
    // `name` tells the directories of the test suites apart.
    explicit ProgramRunTest(std::string name) : name_(std::move(name)) {}

    void SetUp() override;
    void TearDown() override;

    // Runs the program on the test's data directory with `args` (a shell command line, quoted
    // by the caller) and no input; `env` goes before the command (e.g. "SDL_VIDEODRIVER=x").
    RunResult Exec(const std::string& args, const std::string& env = "") const;

    // Writes `text` to `name` in the test's directory and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

    std::string binary_;
    std::filesystem::path dir_;

private:
    std::string name_;
};

}  // namespace engine::testing
