#include "platform/services/Toast.h"

#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

void Toast::Show(std::string_view text, float seconds) {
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
    if (remaining_ <= 0.0f) {
        return;
    }
    remaining_ -= runtime.time().unscaledDeltaTime;
    if (remaining_ <= 0.0f) {
        Hide();
    }
}

}  // namespace engine
