#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/RuntimeSystem.h"

namespace engine {

// A short message shown over the game for a while, like the phone's toast. Its time runs in
// real seconds, so it also goes away while the game is paused. A new toast replaces the one
// on screen. The renderer draws text() while visible(), and may fade it by remaining().
class Toast : public RuntimeSystem {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;

    void Show(std::string_view text, float seconds = kShortSeconds);
    void Hide();

    bool visible() const { return remaining_ > 0.0f; }
    const std::string& text() const { return text_; }
    float remaining() const { return remaining_; }
    float duration() const { return duration_; }
    // Toasts shown so far (tests).
    int shownCount() const { return shown_; }

    void BeginFrame(Runtime& runtime) override;

private:
    std::string text_;
    float remaining_ = 0.0f;
    float duration_ = 0.0f;
    int shown_ = 0;
};

}  // namespace engine
