#pragma once

#include <string>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Runtime;
class Text;
class Transform;
}  // namespace engine

namespace content {

// The small set of widget shapes the scenes are made of, the way a scene editor would lay
// them out: positions and sizes in canvas units (1920 x 1080) from the parent's centre.
class UiFactory {
public:
    explicit UiFactory(engine::Runtime& runtime) : runtime_(runtime) {}

    // A root canvas over the screen.
    engine::GameObject* Canvas(const std::string& name);
    // An empty widget, or a coloured rectangle when `color` is given.
    engine::GameObject* Panel(engine::Transform* parent, const std::string& name,
                              engine::Vector2 position, engine::Vector2 size);
    engine::Image* Rectangle(engine::Transform* parent, const std::string& name,
                             engine::Vector2 position, engine::Vector2 size, engine::Color color);
    // A panel that covers its parent.
    engine::Image* Backdrop(engine::Transform* parent, const std::string& name,
                            engine::Color color);
    // A text; with a term it follows the interface language.
    engine::Text* Label(engine::Transform* parent, const std::string& name,
                        engine::Vector2 position, engine::Vector2 size, int fontSize,
                        const std::string& text, const std::string& term = "");
    // A button with a centred label child named "Text" that shows `term` in the current
    // language (or `text` as it is when no term is given).
    engine::Button* Button(engine::Transform* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, const std::string& term,
                           const std::string& text = "");
    // A horizontal bar that fills from the left.
    engine::Image* FillBar(engine::Transform* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, engine::Color color);

    static constexpr engine::Color kPanelColor{0.06f, 0.12f, 0.22f, 0.94f};
    static constexpr engine::Color kButtonColor{0.16f, 0.55f, 0.86f, 1.0f};
    static constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    engine::GameObject* Widget(engine::Transform* parent, const std::string& name,
                               engine::Vector2 position, engine::Vector2 size);

    engine::Runtime& runtime_;
};

}  // namespace content
