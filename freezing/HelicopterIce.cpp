#include "freezing/HelicopterIce.h"

namespace game {

HelicopterIce::HelicopterIce() {
    Bind("FreezeThis", &HelicopterIce::FreezeThis);
    Bind("CheckLevel", &HelicopterIce::CheckLevel);
    Bind("FadeOut", &HelicopterIce::FadeOut);
    Bind("FreezeWait", &HelicopterIce::FreezeWait);
}

// Built with the hero's powers.
void HelicopterIce::Start() {}
void HelicopterIce::FreezeThis() {}
void HelicopterIce::CheckLevel() {}
void HelicopterIce::FadeOut() {}

engine::Routine HelicopterIce::FreezeWait() {
    co_return;
}

}  // namespace game
