#include "city/PoliceHelicopterController.h"

namespace game {

// Built with city life.
void PoliceHelicopterController::Update() {}

}  // namespace game
