#pragma once

#include <cstddef>

namespace game {

class GameManager;

// Makes what the menu handed to the gameplay scene safe to play. A career selection that
// names no mission, a mission outside the catalogue or one still locked becomes the highest
// unlocked mission (mission 1 when none is); a hero outside the list becomes the saved hero,
// or the first. Every repair is one log line; a good selection is left exactly as it was.
class MissionSelection {
public:
    // Repairs the mission (career mode only) and the hero of `gm`.
    static void Repair(GameManager& gm);

    // The hero model to use for a hero record index among `heroCount` models: the index when
    // it is in range, otherwise 0 (with a log line).
    static int HeroModelIndex(int index, size_t heroCount);
};

}  // namespace game
