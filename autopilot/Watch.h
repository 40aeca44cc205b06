#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace autopilot {

class Pilot;

// How a mission stands, as the screen shows it.
enum class MissionState {
    Loading,  // not in the gameplay scene, or the intro still runs
    Playing,  // the player has control
    Won,      // the success results show (the mission's, the tutorial's or a call's reward)
    Failed,   // the failure results show
    TimeUp,   // the failure results show with the clock at 00:00
};
const char* ToString(MissionState state);

// Watching the mission the way a player reads the screen: who has control, the objective
// counter and the clock of the HUD, where the guidance arrow points, what the mission's group
// has in play, and how it ended.
class MissionWatch {
public:
    explicit MissionWatch(Pilot& p) : p_(p) {}

    MissionState State() const;
    // Whether the accomplished banner shows: the win is on its way, but the mission can still
    // be lost before the results come (the hero dies in the second between), so it is not yet
    // Won.
    bool Accomplished() const;
    // Whether the player has control now (the hero's controls or a vehicle's panel show).
    bool InControl() const;

    // The counter's text ("1/2"), split; -1 when no counter shows.
    int CounterDone() const;
    int CounterTotal() const;
    // The clock's text ("02:27"), or "" when it does not show.
    std::string Clock() const;
    // The clock in seconds (147 for "02:27"), -1 when it does not show.
    int SecondsLeft() const;

    // What the arrow points at, or null.
    engine::GameObject* ArrowTarget() const;
    // The objects of the mission's group in play whose name starts with `prefix` ("Enemy",
    // "GangsterCar", "CheckPoint", "Coin"), nearest to the player first.
    std::vector<engine::GameObject*> InPlay(const std::string& prefix) const;
    // The nearest of those that still stands (not frozen, wrecked, burnt, knocked out, put
    // out or gone), or null: the next target by name ("GangsterCar", "Enemy").
    engine::GameObject* Standing(const std::string& prefix) const;
    // The same with that tag, anywhere in the scene (coins, checkpoints).
    std::vector<engine::GameObject*> Tagged(const std::string& tag) const;
    // The mission's id (1-30), 0 outside a career mission.
    int MissionId() const;

private:
    Pilot& p_;
};

}  // namespace autopilot
