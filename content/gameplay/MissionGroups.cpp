/*
 * Creates one inactive group and one start object for each career mission, in mission order, and
 * files both in the director's lists. The director, startPosition and startRotation of the build
 * must be set beforehand.
 */
#include "content/gameplay/MissionGroups.h"

#include <string>

#include "content/gameplay/GamePlayBuild.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {

void BuildMissionGroups(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    engine::GameObject* missions = rt.CreateObject("Missions");
    engine::GameObject* starts = rt.CreateObject("MissionStartPositions");
    for (int id = 1; id <= 30; ++id) {
        engine::GameObject* group =
            rt.CreateObject("Level" + std::to_string(id), missions->transform());
        group->AddComponent<game::LevelsData>()->levelID = id;
        group->SetActive(false);
        // Both lists grow together: when they start empty, mission 7 has its group and its start
        // at index 6.
        b.director->Missions.push_back(group);
        engine::GameObject* start =
            rt.CreateObject("Start" + std::to_string(id), starts->transform());
        start->transform()->SetPositionAndRotation(b.startPosition, b.startRotation);
        b.director->MissionStartPositions.push_back(start);
    }
}

}  // namespace content
