#include "vehicles/HoverCar.h"

namespace game {

// Built with the vehicles.
void HoverCar::OnCollisionEnter(const engine::Collision& /*collision*/) {}

}  // namespace game
