#include "freezing/CharacterIce.h"

namespace game {

CharacterIce::CharacterIce() {
    Bind("FreezeThis", &CharacterIce::FreezeThis);
    Bind("CheckLevel", &CharacterIce::CheckLevel);
    Bind("FadeOut", &CharacterIce::FadeOut);
    Bind("FreezeWait", &CharacterIce::FreezeWait);
}

// Built with the hero's powers.
void CharacterIce::Start() {}
void CharacterIce::FreezeThis() {}
void CharacterIce::CheckLevel() {}
void CharacterIce::FadeOut() {}

engine::Routine CharacterIce::FreezeWait() {
    co_return;
}

}  // namespace game
