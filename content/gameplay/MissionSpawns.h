#pragma once

#include "content/gameplay/MissionData.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace content {

struct CityLayout;

// Where a mission's spawns are being made: what a component's settings may refer to.
struct MissionSpawnContext {
    engine::Runtime& runtime;
    const CityLayout* city = nullptr;
    engine::GameObject* group = nullptr;  // the mission's group
};

// Adds the component a spawn asks for, set up from its settings. The table of known types
// is in MissionSpawns.cpp; the missions add theirs there. An unknown type is logged and
// nothing is added (false).
bool AddMissionComponent(const MissionComponent& component, engine::GameObject& object,
                         const MissionSpawnContext& context);

}  // namespace content
