#include "vehicles/HoverReadyChar.h"

namespace game {

// Built with the vehicles.
void HoverReadyChar::Start() {}

}  // namespace game
