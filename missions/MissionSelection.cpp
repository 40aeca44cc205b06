/*
 * Checks the chosen mission and hero against the game manager's catalogues and replaces a choice
 * that cannot be used, logging a warning. Repair changes the manager in place, the mission first
 * where the mode needs one, then the hero. HeroModelIndex stands apart: it keeps a model index
 * within a list's size.
 */
#include "missions/MissionSelection.h"

#include <string>

#include "core/GameManager.h"
#include "platform/runtime/Log.h"

namespace game {
namespace {

// The index of `level` in the catalogue, or -1 when it is not one of its records.
int IndexOf(const LevelList& list, const std::shared_ptr<LevelItem>& level) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Compares pointers, not contents, so a copy of a record does not count. A null level
        // would match an empty slot, which is why RepairMission tests for null before it trusts
        // the index.
        if (list[i] == level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int HighestUnlocked(const LevelList& list) {
    // Counts from size down to 1 and reads i - 1, because an unsigned index could never fall below
    // 0 to end the loop. With only entries 0 to 3 unlocked it returns 3.
    for (size_t i = list.size(); i > 0; --i) {
        if (list[i - 1] && !list[i - 1]->IsLocked) {
            return static_cast<int>(i - 1);
        }
    }
    return 0;
}

void RepairMission(GameManager& gm) {
    const LevelList& list = gm.LevelsDataList;
    if (list.empty()) {
        engine::Log::Error("MISSION", "the mission catalogue is empty");
        return;
    }
    const int index = IndexOf(list, gm.SelectedLevel);
    std::string problem;
    if (!gm.SelectedLevel) {
        problem = "no mission was chosen";
    } else if (index < 0) {
        problem = "the chosen mission is not in the catalogue";
    } else if (gm.SelectedLevel->IsLocked) {
        problem = gm.SelectedLevel->Name + " is locked";
    }
    if (problem.empty()) {
        // The record outranks the stored number: if selectedMission is 4 but the record sits at 6,
        // the number becomes 6.
        if (gm.selectedMission != index) {
            engine::Log::Warning("MISSION", "mission index " + std::to_string(gm.selectedMission) +
                                                " does not name " + gm.SelectedLevel->Name +
                                                "; using " + std::to_string(index));
            gm.selectedMission = index;
        }
        return;
    }
    const int safe = HighestUnlocked(list);
    gm.SelectedLevel = list[static_cast<size_t>(safe)];
    gm.selectedMission = safe;
    engine::Log::Warning("MISSION", problem + "; playing " + gm.SelectedLevel->Name);
}

void RepairHero(GameManager& gm) {
    const HeroList& list = gm.HerosDataList;
    if (list.empty()) {
        engine::Log::Error("MISSION", "the hero catalogue is empty");
        return;
    }
    for (const auto& hero : list) {
        if (hero == gm.SelectedHero) {
            return;
        }
    }
    // The range tests must come first, since each later test reads the entry. A saved hero who is
    // missing or locked gives way to entry 0.
    const bool saved = gm.UpdatedHeroIndex >= 0 &&
                       static_cast<size_t>(gm.UpdatedHeroIndex) < list.size() &&
                       list[static_cast<size_t>(gm.UpdatedHeroIndex)] &&
                       !list[static_cast<size_t>(gm.UpdatedHeroIndex)]->IsLocked;
    gm.SelectedHero = list[saved ? static_cast<size_t>(gm.UpdatedHeroIndex) : 0];
    engine::Log::Warning("MISSION", "no usable hero was chosen; playing " +
                                        (gm.SelectedHero ? gm.SelectedHero->Name : "none"));
}

}  // namespace

void MissionSelection::Repair(GameManager& gm) {
    if (!gm.IsFreeMode && !gm.IsTutorialMode) {
        RepairMission(gm);
    }
    RepairHero(gm);
}

// Index 5 with 3 models logs a warning and gives 0. It also gives 0 when the count is 0, so
// callers must rule out an empty list before indexing.
int MissionSelection::HeroModelIndex(int index, size_t heroCount) {
    if (index >= 0 && static_cast<size_t>(index) < heroCount) {
        return index;
    }
    engine::Log::Warning("MISSION", "hero model " + std::to_string(index) + " is not one of " +
                                        std::to_string(heroCount) + "; using the first");
    return 0;
}

}  // namespace game
