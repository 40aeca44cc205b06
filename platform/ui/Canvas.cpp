/*
 * Works out how many screen pixels one canvas unit covers and keeps the root canvas object centred
 * on the screen at that scale. The screen size comes from the input service and goes through
 * ScaleFactorFor, which both SizeFor and PlaceOnScreen use, so size and scale agree. Enabling
 * places the canvas and registers it with the interface system; disabling unregisters it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiPart.h"
#include "platform/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        // A ratio with a zero side would be 0 or infinite, and SizeFor divides by this factor.
        return 1.0f;
    }
    const float byWidth = screen.x / referenceResolution.x;
    const float byHeight = screen.y / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::min(byWidth, byHeight);
    }
    if (screenMatchMode == ScreenMatchMode::Shrink) {
        return std::max(byWidth, byHeight);
    }
    // Blending in log space makes 0.5 the geometric mean of the two ratios, so halving
    // one side and doubling the other keeps the scale.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 3840x1080 screen and a 1920x1080 reference the logs are 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::SizeFor(Vector2 screen) const {
    return screen / ScaleFactorFor(screen);
}

Vector2 Canvas::screenSize() const {
    if (const Input* input = runtime().FindService<Input>()) {
        return input->screenSize();
    }
    // Without an input service the reference stands in for the screen, so scaling with the screen
    // size gives a factor of 1.
    return referenceResolution;
}

Vector2 Canvas::size() const {
    return SizeFor(screenSize());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (FindUiPart<Canvas>(*t->gameObject(), ui_part::kCanvas) != nullptr) {
            return false;
        }
    }
    return true;
}

bool Canvas::drawsAsOverlay() const {
    return renderMode == RenderMode::ScreenSpaceOverlay || worldCamera.get() == nullptr;
}

bool Canvas::drawable() const {
    // A camera canvas with no camera falls through to true, since drawsAsOverlay makes it an
    // overlay.
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        if (const Component* camera = worldCamera.get()) {
            return camera->isActiveAndEnabled();
        }
    }
    return true;
}

void Canvas::PlaceOnScreen() {
    // A nested canvas keeps its own transform; the root's scale already reaches it through the
    // hierarchy.
    if (!isRootCanvas()) {
        return;
    }
    const Vector2 screen = screenSize();
    const float s = ScaleFactorFor(screen);
    Transform* t = transform();
    // Placed every frame: a canvas already in place does not count as moved (nor does
    // anything under it).
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (t->position() != centre) {
        t->SetPosition(centre);
    }
    if (t->localRotation() != Quaternion::identity()) {
        t->SetLocalRotation(Quaternion::identity());
    }
    if (t->localScale() != Vector3{s, s, s}) {
        t->SetLocalScale({s, s, s});
    }
}

void Canvas::OnEnable() {
    // Placed before registering, so position and scale are set by the time the interface system
    // knows the canvas.
    PlaceOnScreen();
    if (UiSystem* ui = runtime().FindService<UiSystem>()) {
        ui->RegisterCanvas(this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = runtime().FindService<UiSystem>()) {
        ui->UnregisterCanvas(this);
    }
}

}  // namespace engine
