#include "freezing/CarIce.h"

namespace game {

CarIce::CarIce() {
    Bind("FreezeThis", &CarIce::FreezeThis);
    Bind("CheckLevel", &CarIce::CheckLevel);
    Bind("CheckCarStatus", &CarIce::CheckCarStatus);
    Bind("SetLevelComplete", &CarIce::SetLevelComplete);
    Bind("FadeOut", &CarIce::FadeOut);
    Bind("FreezeWait", &CarIce::FreezeWait);
}

// Built with the hero's powers.
void CarIce::Start() {}
void CarIce::Update() {}
void CarIce::OnCollisionEnter(const engine::Collision& /*collision*/) {}
void CarIce::FreezeThis() {}
void CarIce::CheckLevel() {}
void CarIce::CheckCarStatus() {}
void CarIce::SetLevelComplete() {}
void CarIce::FadeOut() {}

engine::Routine CarIce::FreezeWait() {
    co_return;
}

}  // namespace game
