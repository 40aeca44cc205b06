#pragma once

#include <initializer_list>

namespace game {

struct LevelItem;

// What the objective scripts share when they report an event: the selected mission, the
// mode, and the people counter that burnt people and doused fires add to.
namespace objective {

// The selected mission's record, or null.
const LevelItem* SelectedLevel();
// SelectedMission of the director (the mission's Id), 0 without a director.
int SelectedMission();
bool SelectedMissionIs(std::initializer_list<int> ids);
bool InTutorial();

// One more person (or fire) dealt with: the HUD's enemy counter moves on, TotalEnemiesKilled
// grows by one and, when it equals the mission's TotalPeopleToHit, the mission is won.
void CountPerson();

}  // namespace objective
}  // namespace game
