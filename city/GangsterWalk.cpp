#include "city/GangsterWalk.h"

namespace game {

GangsterWalk::GangsterWalk() {
    Bind("GotoNextPoint", &GangsterWalk::GotoNextPoint);
}

// Built with city life.
void GangsterWalk::Start() {}
void GangsterWalk::FixedUpdate() {}
void GangsterWalk::GotoNextPoint() {}

}  // namespace game
