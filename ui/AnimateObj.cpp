#include "ui/AnimateObj.h"

namespace game {

AnimateObj::AnimateObj() {
    Bind("CloseBtnOn", &AnimateObj::CloseBtnOn);
    Bind("Count1", &AnimateObj::Count1);
    Bind("Count2", &AnimateObj::Count2);
}

// Built with the mission flow.
void AnimateObj::OnEnable() {}
void AnimateObj::OnDisable() {}
void AnimateObj::CloseBtnOn() {}
void AnimateObj::Count1() {}
void AnimateObj::Count2() {}

}  // namespace game
