/*
 * Builds four full-screen overlays on the canvas, two that fade the screen and two that flash it,
 * all switched off until something activates them. Fade animates the opacity of a CanvasGroup with
 * a clip made in code, while Flash sets up a ScreenFlash with a peak and a duration. The director
 * receives only the two fades; the flashes are left on the canvas under their names.
 */
#include "content/gameplay/ScreenOverlays.h"

#include <memory>
#include <string>

#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudPictures.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PropertyClip.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenFlash.h"

namespace content {
namespace {

// A fade of the overlay's opacity from `from` to `to` over `seconds`, played each time the
// overlay is switched on; it keeps playing while the game is paused.
engine::GameObject* Fade(GamePlayBuild& b, const std::string& name, float from, float to,
                         float seconds) {
    engine::Image* black = b.ui.Backdrop(b.canvas->transform(), name, {0, 0, 0, 1});
    // The image covers the whole screen, so as a raycast target it could take the clicks meant for
    // the interface below.
    black->raycastTarget = false;
    engine::GameObject* o = black->gameObject();
    // Equal to the clip's first key, so the overlay does not show at another opacity before the
    // animation's first step.
    o->AddComponent<engine::CanvasGroup>()->alpha = from;
    auto clip = std::make_shared<engine::PropertyClip>();
    clip->name = name;
    clip->length = seconds;
    clip->AddFloatTrack("", engine::AnimatedProperty::GroupAlpha, {{0.0f, from}, {seconds, to}});
    auto* animation = o->AddComponent<engine::Animation>();
    animation->clip = clip;
    animation->useUnscaledTime = true;
    o->SetActive(false);
    return o;
}

engine::GameObject* Flash(GamePlayBuild& b, const std::string& name, engine::Color color,
                          const char* picture, float peak, float seconds) {
    engine::Image* image = b.ui.Backdrop(b.canvas->transform(), name, color);
    image->raycastTarget = false;
    // Without a picture the overlay is a plain sheet of `color`, as for the white flash.
    if (picture != nullptr) {
        image->sprite = {picture, {128, 128}};
    }
    engine::GameObject* o = image->gameObject();
    o->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    auto* flash = o->AddComponent<engine::ScreenFlash>();
    flash->peak = peak;
    flash->duration = seconds;
    o->SetActive(false);
    return o;
}

}  // namespace

void BuildScreenOverlays(GamePlayBuild& b) {
    b.director->BlackIn = Fade(b, "BlackIn", 0.0f, 1.0f, 0.3f);
    b.director->BlackOut = Fade(b, "BlackOut", 1.0f, 0.0f, 0.6f);
    Flash(b, "BloodHit", {0.75f, 0.02f, 0.02f, 1}, hud_pictures::kVignette, 0.85f, 0.7f);
    Flash(b, "WhiteFlash", {1, 1, 1, 1}, nullptr, 1.0f, 1.2f);
}

}  // namespace content
