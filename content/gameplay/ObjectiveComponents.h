#pragma once

#include "content/gameplay/MissionSpawns.h"

namespace engine {
class GameObject;
}

namespace content {

// The objective scripts a mission file puts on its spawns, set up from their settings (the
// entries of kComponents in MissionSpawns.cpp; docs/missions.md lists the settings).
namespace objective_components {

// "DestroyGameObject": explodedBody (default "CarWreck"), destroyOnStart, explosion (the
// blast's template, default "Explosion"; "" for none).
void AddDestroyGameObject(const MissionComponent& c, engine::GameObject& o,
                          const MissionSpawnContext& context);
// "DestroyHuman": firedBody (default "FiredBody"); countOnKnockOut (default false): the
// person's knock-out also counts it through DestroyHuman.CheckLevel (the missions that count
// people named "Enemy" or "EnemyWalking").
void AddDestroyHuman(const MissionComponent& c, engine::GameObject& o,
                     const MissionSpawnContext& context);
// "CheckLevelOnPunchingMission": onKnockOut, the operations the person's knock-out calls
// (default ["ChecKLevel"]; also "OnlyChecKLevel", "DestroyMan"). The person gets a
// KnockOutTarget when it has none, so the hero's punches can knock it out.
void AddPunchingMission(const MissionComponent& c, engine::GameObject& o,
                        const MissionSpawnContext& context);
// "KnockOutTarget": health (default 100).
void AddKnockOutTarget(const MissionComponent& c, engine::GameObject& o,
                       const MissionSpawnContext& context);
// "CharacterIce" (shooter, default false), "CarIce", "HelicopterIce": the freezable with the
// ice look and effects.
void AddCharacterIce(const MissionComponent& c, engine::GameObject& o,
                     const MissionSpawnContext& context);
void AddCarIce(const MissionComponent& c, engine::GameObject& o,
               const MissionSpawnContext& context);
void AddHelicopterIce(const MissionComponent& c, engine::GameObject& o,
                      const MissionSpawnContext& context);
// "DestroyObject": seconds (whole seconds, default 10).
void AddDestroyObject(const MissionComponent& c, engine::GameObject& o,
                      const MissionSpawnContext& context);
// "PlayerCar": none.
void AddPlayerCar(const MissionComponent& c, engine::GameObject& o,
                  const MissionSpawnContext& context);

}  // namespace objective_components
}  // namespace content
