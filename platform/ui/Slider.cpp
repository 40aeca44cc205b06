/*
 * Changes of value, range or rounding go through Set, which clamps, stores, moves the visuals and
 * then notifies. Pointer presses and drags become a fraction of the slider's screen width and
 * enter by the same path.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Mathf.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

// With minValue 10 and maxValue 0, a value of 5 becomes 10 and 20 becomes 0.
float Slider::ClampValue(float v) const {
    // Written out rather than std::clamp: a range set upside down must not be undefined.
    v = v < minValue_ ? minValue_ : (v > maxValue_ ? maxValue_ : v);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

float Slider::normalizedValue() const {
    return minValue_ == maxValue_ ? 0.0f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::Set(float v, bool notify) {
    // NaN would slip through the comparisons in ClampValue and never equal the stored value, so it
    // is stopped first.
    if (!std::isfinite(v)) {
        Log::Warning("UI", "slider " + gameObject()->path() + " refused a non-finite value");
        return;
    }
    v = ClampValue(v);
    if (v == value_) {
        return;
    }
    // Stored and shown before the event, so a listener that reads the slider sees the new state.
    value_ = v;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetNormalizedValue(float v) {
    Set(Mathf::Lerp(minValue_, maxValue_, std::isfinite(v) ? v : 0.0f), true);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

void Slider::Awake() {
    UpdateVisuals();
}

// Only the horizontal anchors follow the value; the vertical ones keep their setting.
void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->SetAnchors({0.0f, fill->anchorMin().y}, {t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->SetAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 p) {
    if (!interactable || !CanvasGroup::EffectOn(gameObject()).interactable) {
        return;
    }
    const RectTransform* rt = GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const UiRect r = rt->screenRect();
    if (r.width > 0.0f) {
        // On a slider from 100 to 300 pixels, a press at 150 gives 0.25, which in a range of 0 to
        // 8 sets 2.
        SetNormalizedValue((p.x - r.x) / r.width);
    }
}

void Slider::OnPointerDown(const PointerEventData& event) {
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    SetFromPointer(event.position);
}

}  // namespace engine
