#pragma once

#include <string>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content {

class UiFactory;

// The shapes the gameplay interface's panels are made of, in the main menu's look: cards
// with a bright edge, bold white titles, flat buttons with an icon before their label.
namespace hud_look {

inline constexpr engine::Color kAccent{0.35f, 0.75f, 1.0f, 1.0f};
inline constexpr engine::Color kIce{0.55f, 0.88f, 1.0f, 1.0f};
inline constexpr engine::Color kFail{0.95f, 0.32f, 0.28f, 1.0f};
inline constexpr engine::Color kRow{0.04f, 0.09f, 0.18f, 0.85f};
inline constexpr engine::Color kNeutral{0.16f, 0.3f, 0.5f, 1.0f};

// A picture of the icon set, tinted.
engine::Image* Icon(UiFactory& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector2 position, float size, const char* picture, engine::Color tint);
// A flat button with an icon to the left of its label.
engine::Button* IconButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, const char* picture,
                           const std::string& label, engine::Color color);
// A full-screen dimming layer with a group (opacity `alpha`), switched off.
engine::GameObject* Overlay(UiFactory& ui, engine::Transform* parent, const std::string& name,
                            float alpha);
// A line of the results: a label on the left, a value on the right (returned).
engine::Text* Row(UiFactory& ui, engine::Transform* parent, const std::string& name,
                  engine::Vector2 position, float width, const std::string& label,
                  const char* picture, engine::Color valueColor);
// The card's bright edge as four lines along the inside of a filled window, for windows whose
// first child must be their message (the offers write there).
void EdgeLines(UiFactory& ui, engine::Transform* window, engine::Vector2 size);
// A text placed from its upper-left corner, wrapping in its box.
engine::Text* Paragraph(UiFactory& ui, engine::Transform* parent, const std::string& name,
                        engine::Vector2 position, engine::Vector2 size, int fontSize,
                        const std::string& text);

}  // namespace hud_look
}  // namespace content
