#include "city/Patrol.h"

namespace game {

Patrol::Patrol() {
    Bind("ResetRope", &Patrol::ResetRope);
    Bind("ResetControl", &Patrol::ResetControl);
    Bind("GotoNextPoint", &Patrol::GotoNextPoint);
    Bind("LevelComplete", &Patrol::LevelComplete);
    Bind("DisableDamage", &Patrol::DisableDamage);
}

// Built with city life.
void Patrol::Start() {}
void Patrol::FixedUpdate() {}
void Patrol::MoveToPlayer(const engine::Vector3& /*TargetPosition*/,
                          const engine::Vector3& /*HitPosition*/) {}
void Patrol::ResetRope() {}
void Patrol::ResetControl() {}
void Patrol::GotoNextPoint() {}
void Patrol::LevelComplete() {}
void Patrol::DisableDamage() {}

}  // namespace game
