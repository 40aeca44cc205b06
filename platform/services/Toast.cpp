/*
 * Holds one message with a countdown and mirrors it into a small canvas that is built on demand.
 * Show and Hide change only the text and the timer, so they need no runtime and reach the screen
 * at the next BeginFrame. BeginFrame counts down first and then calls Present, so a toast that
 * runs out is hidden in that same frame.
 */
#include "platform/services/Toast.h"

#include <cmath>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Canvas units of the 1920x1080 reference screen.
constexpr Vector2 kBandSize{1100.0f, 110.0f};
constexpr float kBandLift = 160.0f;  // from the bottom edge to the band's centre
constexpr int kFontSize = 44;

}  // namespace

void Toast::Show(std::string_view text, float seconds) {
    // An infinite time would keep the toast up for good, and a NaN would fail the test in
    // visible() and not show it, so both fall back to the short time.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        seconds = kShortSeconds;
    }
    text_ = std::string(text);
    duration_ = seconds;
    remaining_ = seconds;
    ++shown_;
    Log::Info("TOAST", text_);
}

void Toast::Hide() {
    remaining_ = 0.0f;
    text_.clear();
}

void Toast::BeginFrame(Runtime& runtime) {
    if (remaining_ > 0.0f) {
        remaining_ -= runtime.time().unscaledDeltaTime;
        if (remaining_ <= 0.0f) {
            Hide();
        }
    }
    Present(runtime);
}

void Toast::Present(Runtime& runtime) {
    if (!visible()) {
        // The object is switched off rather than destroyed, so the next toast can reuse it.
        if (GameObject* shown = display_.get(); shown != nullptr && shown->activeSelf()) {
            shown->SetActive(false);
        }
        return;
    }
    if (!display_ || !label_) {
        if (runtime.FindService<UiSystem>() == nullptr) {
            return;  // nothing draws interfaces in this run; the log line stands for it
        }
        GameObject* root = runtime.CreateObject("Toast");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>()->sortingOrder = SortingOrder;

        GameObject* band = runtime.CreateObject("Band", root->transform());
        auto* bandRect = band->AddComponent<RectTransform>();
        // Both anchors sit at the bottom centre, so the size delta is the band's full size.
        // Centred 160 units up and 110 high, the band covers heights 105 to 215.
        bandRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        bandRect->SetSizeDelta(kBandSize);
        bandRect->SetAnchoredPosition({0.0f, kBandLift});
        auto* backdrop = band->AddComponent<Image>();
        backdrop->color = {0.08f, 0.08f, 0.08f, 0.85f};
        backdrop->raycastTarget = false;

        GameObject* line = runtime.CreateObject("Text", band->transform());
        auto* lineRect = line->AddComponent<RectTransform>();
        lineRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        lineRect->SetSizeDelta({-40.0f, 0.0f});
        auto* label = line->AddComponent<Text>();
        label->fontSize = kFontSize;
        label->alignment = TextAnchor::MiddleCenter;
        label->raycastTarget = false;

        runtime.DontDestroyOnLoad(root);
        display_ = root;
        label_ = label;
    }
    if (label_->text != text_) {
        label_->text = text_;
    }
    if (!display_->activeSelf()) {
        display_->SetActive(true);
    }
}

}  // namespace engine
