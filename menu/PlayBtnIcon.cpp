/*
 * Shakes the text object on a repeating timer.
 */
#include "menu/PlayBtnIcon.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"

namespace game {

PlayBtnIcon::PlayBtnIcon() {
    Bind("ShowAnimation", &PlayBtnIcon::ShowAnimation);
}

void PlayBtnIcon::Start() {
    InvokeRepeating("ShowAnimation", 3.0f, 2.0f);
}

void PlayBtnIcon::ShowAnimation() {
    auto* tweens = runtime().FindService<engine::TweenService>();
    if (tweens != nullptr && text) {
        // A shake lasts 1.5 s and the timer fires every 2 s, so one ends half a second before the
        // next begins.
        tweens->DOShakePosition(text->transform(), 1.5f, 20.0f, 10, 90.0f, false, true);
    }
}

}  // namespace game
