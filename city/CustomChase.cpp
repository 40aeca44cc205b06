#include "city/CustomChase.h"

namespace game {

// Built with city life.
void CustomChase::Update() {}

}  // namespace game
