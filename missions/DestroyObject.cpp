#include "missions/DestroyObject.h"

namespace game {

DestroyObject::DestroyObject() {
    Bind("DestroyThis", &DestroyObject::DestroyThis);
}

// Built with the mission flow.
void DestroyObject::Start() {}
void DestroyObject::DestroyThis() {}

}  // namespace game
