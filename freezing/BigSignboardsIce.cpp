#include "freezing/BigSignboardsIce.h"

namespace game {

BigSignboardsIce::BigSignboardsIce() {
    Bind("FreezeThis", &BigSignboardsIce::FreezeThis);
    Bind("FadeOut", &BigSignboardsIce::FadeOut);
    Bind("FreezeWait", &BigSignboardsIce::FreezeWait);
}

// Built with the hero's powers.
void BigSignboardsIce::Start() {}
void BigSignboardsIce::FreezeThis() {}
void BigSignboardsIce::FadeOut() {}

engine::Routine BigSignboardsIce::FreezeWait() {
    co_return;
}

}  // namespace game
