#include "city/PedestrianWalk.h"

namespace game {

PedestrianWalk::PedestrianWalk() {
    Bind("GotoNextPoint", &PedestrianWalk::GotoNextPoint);
    Bind("ResetRope", &PedestrianWalk::ResetRope);
}

// Built with city life.
void PedestrianWalk::Start() {}
void PedestrianWalk::FixedUpdate() {}
void PedestrianWalk::GotoNextPoint() {}
void PedestrianWalk::MoveTowardsPlayer(const engine::Vector3& /*TargetPosition*/,
                                       const engine::Vector3& /*HitPosition*/) {}
void PedestrianWalk::ResetRope() {}

}  // namespace game
