#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/RuntimeSystem.h"

namespace engine {

class GameObject;
class Text;

// A short message shown over the game for a while, like the phone's toast. Its time runs in
// real seconds, so it also goes away while the game is paused. A new toast replaces the one
// on screen. With the interface system in the runtime it is drawn as a dark band with the
// text near the bottom of the screen, on a canvas of its own over everything (made at the
// first toast, kept across scene loads, hidden between toasts); it never takes touches.
class Toast : public RuntimeSystem {
public:
    static constexpr float kShortSeconds = 2.0f;
    static constexpr float kLongSeconds = 3.5f;
    // Above every canvas of the game and its adverts.
    static constexpr int SortingOrder = 32000;

    void Show(std::string_view text, float seconds = kShortSeconds);
    void Hide();

    bool visible() const { return remaining_ > 0.0f; }
    const std::string& text() const { return text_; }
    float remaining() const { return remaining_; }
    float duration() const { return duration_; }
    // Toasts shown so far (tests).
    int shownCount() const { return shown_; }
    // The canvas object that shows the toast; null before the first one was drawn.
    GameObject* display() const { return display_.get(); }

    void BeginFrame(Runtime& runtime) override;

private:
    // Puts the current text (or nothing) on screen.
    void Present(Runtime& runtime);

    std::string text_;
    float remaining_ = 0.0f;
    float duration_ = 0.0f;
    int shown_ = 0;
    Ref<GameObject> display_;
    Ref<Text> label_;
};

}  // namespace engine
