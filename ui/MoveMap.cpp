#include "ui/MoveMap.h"

namespace game {

// Built with the mission flow.
void MoveMap::Start() {}
void MoveMap::OnEnable() {}
void MoveMap::OnMouseDown() {}
void MoveMap::OnMouseDrag() {}

}  // namespace game
