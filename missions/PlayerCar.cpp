#include "missions/PlayerCar.h"

namespace game {

// Built with the mission flow.
void PlayerCar::OnTriggerEnter(engine::Collider* /*other*/) {}

}  // namespace game
