/*
 * Gives the objective scripts lookups of the current mission and mode that tolerate absent
 * singletons, and keeps the count towards winning. CountPerson moves the HUD first, then the
 * director's total, and compares that total with the record SelectedLevel finds.
 */
#include "missions/ObjectiveReport.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "missions/LevelManager.h"
#include "ui/PlayUI.h"

namespace game::objective {

const LevelItem* SelectedLevel() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr ? gm->SelectedLevel.get() : nullptr;
}

int SelectedMission() {
    const LevelManager* director = LevelManager::Instance;
    return director != nullptr ? director->SelectedMission : 0;
}

bool SelectedMissionIs(std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), SelectedMission()) != ids.end();
}

bool InTutorial() {
    const GameManager* gm = GameManager::Instance();
    return gm != nullptr && gm->IsTutorialMode;
}

void CountPerson() {
    PlayUI* hud = PlayUI::Instance;
    if (hud != nullptr) {
        hud->UpdateEnemiesHitText();
    }
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr) {
        return;
    }
    director->TotalEnemiesKilled += 1;
    const LevelItem* level = SelectedLevel();
    if (level != nullptr && director->TotalEnemiesKilled == level->TotalPeopleToHit &&
        hud != nullptr) {
        // Testing for equality makes the win a single event: with 5 to hit, the call that brings
        // the total to 5 completes the level, the next one, at 6, does not.
        hud->SetLevelCompleteNow();
    }
}

}  // namespace game::objective
