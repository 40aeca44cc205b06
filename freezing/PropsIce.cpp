#include "freezing/PropsIce.h"

namespace game {

PropsIce::PropsIce() {
    Bind("FreezeThis", &PropsIce::FreezeThis);
    Bind("FadeOut", &PropsIce::FadeOut);
    Bind("FreezeWait", &PropsIce::FreezeWait);
}

// Built with the hero's powers.
void PropsIce::Start() {}
void PropsIce::FreezeThis() {}
void PropsIce::FadeOut() {}

engine::Routine PropsIce::FreezeWait() {
    co_return;
}

}  // namespace game
