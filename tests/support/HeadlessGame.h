#pragma once

// The game as the program runs it without a window, in a fresh data directory of its own, for
// the fixtures that play the real scenes: a script is played frame by frame as QA scripts play
// it, and a step of it that fails fails the test with the script's own words.

#include <filesystem>
#include <memory>
#include <source_location>
#include <string>

namespace app {
class Game;
}  // namespace app
namespace engine {
class Runtime;
}  // namespace engine

namespace game::testing {

class HeadlessGame {
public:
    // One frame of play, as the program steps a headless run.
    static constexpr float kFrame = 1.0f / 60.0f;

    // Starts the game in an empty directory named after `name`, the running test and the
    // process (tests run side by side keep apart), with settings that keep it off the network.
    explicit HeadlessGame(const std::string& name);
    // Closes the game and removes its directory.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Runtime& runtime();
    const std::filesystem::path& dataDir() const { return dir_; }

    // Plays `script` to its end, a frame of kFrame seconds between its steps (its waits count
    // those seconds from this call). A line that does not parse or a step that fails (a click
    // on a control that is not there, a key the game does not know) adds a test failure at the
    // caller's line that reads "NAME:LINE: what went wrong" and ends the script there; the
    // game stays as that step left it, for the test to go on. Returns whether the script
    // played to its end.
    bool Play(const std::string& script, const std::string& name,
              std::source_location caller = std::source_location::current());

private:
    std::filesystem::path dir_;
    std::unique_ptr<app::Game> game_;
};

}  // namespace game::testing
