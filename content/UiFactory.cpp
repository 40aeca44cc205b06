/*
 * Creates the basic pieces of the user interface as objects in the runtime. Most builders go
 * through Widget, which sets size and position, and then add their own component; Backdrop sets
 * its own anchors because it stretches with its parent. Objects belong to the runtime, and callers
 * get plain pointers for further setup.
 */
#include "content/UiFactory.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"

namespace content {

engine::GameObject* UiFactory::Canvas(const std::string& name) {
    engine::GameObject* root = runtime_.CreateObject(name);
    root->AddComponent<engine::RectTransform>();
    // The whole 1920 x 1080 layout stays inside any window from 4:3 to 21:9; the canvas
    // grows along the longer side, where the widgets pinned to the edges follow it.
    root->AddComponent<engine::Canvas>()->screenMatchMode = engine::ScreenMatchMode::Expand;
    return root;
}

engine::GameObject* UiFactory::Widget(engine::Transform* parent, const std::string& name,
                                      engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* o = runtime_.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

engine::GameObject* UiFactory::Panel(engine::Transform* parent, const std::string& name,
                                     engine::Vector2 position, engine::Vector2 size) {
    // A panel has no image, so it groups children without drawing anything itself.
    return Widget(parent, name, position, size);
}

engine::Image* UiFactory::Rectangle(engine::Transform* parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size,
                                    engine::Color color) {
    auto* image = Widget(parent, name, position, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* UiFactory::Backdrop(engine::Transform* parent, const std::string& name,
                                   engine::Color color) {
    engine::GameObject* o = runtime_.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a size of 0 make the backdrop exactly as large as its
    // parent, whatever the window's shape.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* UiFactory::Label(engine::Transform* parent, const std::string& name,
                               engine::Vector2 position, engine::Vector2 size, int fontSize,
                               const std::string& text, const std::string& term) {
    engine::GameObject* o = Widget(parent, name, position, size);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = kTextColor;
    // A longer translation is drawn smaller until it fits its label.
    label->bestFit = true;
    // Shrinking stops at two fifths of the size, but not below 10: a 50 label may go down to 20,
    // while a 24 label would reach 9 and is held at 10.
    label->minFontSize = std::max(10, fontSize * 2 / 5);
    // Labels never take touches, so they cannot shadow the button they sit on.
    label->raycastTarget = false;
    // Without a term no LocalizedText is added, and the label keeps the text it was given. Use
    // that for names and numbers.
    if (!term.empty()) {
        o->AddComponent<game::LocalizedText>()->Term = term;
    }
    return label;
}

engine::Button* UiFactory::Button(engine::Transform* parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size,
                                  const std::string& term, const std::string& text) {
    engine::GameObject* o = Widget(parent, name, position, size);
    o->AddComponent<engine::Image>()->color = kButtonColor;
    auto* button = o->AddComponent<engine::Button>();
    // The text size follows the button's height, rounded down: a height of 66 gives 27.
    const int fontSize = static_cast<int>(size.y * 0.42f);
    // The label is a child filling the whole button, so it moves and hides with it, and long text
    // shrinks to the button's size.
    Label(o->transform(), "Text", {0.0f, 0.0f}, size, fontSize, text, term);
    return button;
}

engine::Image* UiFactory::FillBar(engine::Transform* parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size,
                                  engine::Color color) {
    engine::Image* bar = Rectangle(parent, name, position, size, color);
    // The filled type makes the fill amount decide how much of the image is drawn, so progress can
    // change without resizing the bar. It starts empty.
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0.0f);
    bar->raycastTarget = false;
    return bar;
}

}  // namespace content
