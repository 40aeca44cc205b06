#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "autopilot/Pilot.h"
#include "autopilot/Task.h"
#include "autopilot/Watch.h"

namespace engine {
class Runtime;
}

namespace autopilot {

// What to play: career missions (in ascending order, on the game's own unlocks), the
// tutorial, and call missions of the free roaming.
struct AutoplayRequest {
    std::vector<int> missions;
    bool tutorial = false;
    int calls = 0;
};

// How one mission went.
struct MissionReport {
    std::string name;  // "Level7", "Tutorial", "Call 2 (Level5)"
    bool won = false;
    double seconds = 0.0;      // game seconds from the hero taking control to the win
    std::string why;           // not won: "time up", "failed", "stuck", "not reached"
    double realSeconds = 0.0;  // wall-clock seconds the mission took to play (for progress)
    std::string Line() const;  // "Level7 won in 212.4 s", "Level7 not won: time up"
};

// The player bot: from the boot screens through the menu into each mission asked for, plays
// it with its plan through the player's controls, reads the result off the screen, prints a
// line for it and leaves the results for the next one. Step() runs before each frame of the
// game; the same game and request play the same run.
class Autopilot {
public:
    Autopilot(engine::Runtime& runtime, AutoplayRequest request, std::ostream& out);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // One step, before a frame of the game: false once everything asked for was played.
    bool Step();
    bool finished() const { return !runner_.running(); }
    const std::vector<MissionReport>& reports() const { return reports_; }
    int wins() const;
    // 0 when every mission asked for was won, 3 otherwise.
    int exitCode() const;
    // Writes what it does and how a mission stands every few game seconds to `progress`
    // (autoplay --verbose), with the real time it took; null stops it.
    void ShowProgress(std::ostream* progress) { pilot_.progress = progress; }

private:
    Task Run();
    Task PlayCareerMission(int mission, int next);
    Task PlayTutorialRun();
    Task PlayCalls();
    // Plays the mission on screen with `plan` until it ends; fills the report.
    Task PlayToTheEnd(Task plan, double limit, MissionReport& report);
    void Report(MissionReport report);
    void ProgressLine(const std::string& mission, double start, double realStart);

    Pilot pilot_;
    MissionWatch watch_;
    AutoplayRequest request_;
    std::ostream& out_;
    TaskRunner runner_;
    std::vector<MissionReport> reports_;
    size_t asked_ = 0;  // missions asked for, the tutorial and each call counting as one
};

}  // namespace autopilot
