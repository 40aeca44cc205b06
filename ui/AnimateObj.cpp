#include "ui/AnimateObj.h"

#include "platform/runtime/GameObject.h"
#include "ui/HudTools.h"

namespace game {

AnimateObj::AnimateObj() {
    Bind("CloseBtnOn", &AnimateObj::CloseBtnOn);
    Bind("Count1", &AnimateObj::Count1);
    Bind("Count2", &AnimateObj::Count2);
}

void AnimateObj::OnEnable() {
    if (CloseBtn) {
        Invoke("CloseBtnOn", 1.5f);
    }
    Count1();
}

// The close button's call is left to come: it shows the button whenever the panel returns.
void AnimateObj::OnDisable() {
    CancelInvoke("Count1");
    CancelInvoke("Count2");
}

void AnimateObj::CloseBtnOn() {
    hud::SetActive(CloseBtn, true);
}

void AnimateObj::Count1() {
    hud::SetActive(obj2, false);
    hud::SetActive(obj1, true);
    Invoke("Count2", 0.3f);
}

void AnimateObj::Count2() {
    hud::SetActive(obj2, true);
    hud::SetActive(obj1, false);
    Invoke("Count1", 0.3f);
}

}  // namespace game
