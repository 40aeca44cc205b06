#include "missions/MyArrowLookAt.h"

namespace game {

// Built with the mission flow.
void MyArrowLookAt::Update() {}

}  // namespace game
