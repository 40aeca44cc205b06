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

namespace game {
class PlayUI;
}

namespace content {

class UiFactory;

// The shapes of the overlays that interrupt play, in the look of the HUD's panels
// (content/gameplay/HudLook.h), with every text following the interface's language.
namespace overlay_look {

inline constexpr engine::Color kPlate{0.1f, 0.2f, 0.36f, 1.0f};  // a disc behind an icon
inline constexpr engine::Color kStep{0.16f, 0.4f, 0.66f, 1.0f};  // the arrows of a pager

// A text in the current language: `term` of the tables, `text` until the first frame.
engine::Text* Words(UiFactory& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector2 position, engine::Vector2 size, int fontSize,
                    const std::string& term, const std::string& text);
// The same, bold.
engine::Text* Title(UiFactory& ui, engine::Transform* parent, const std::string& name,
                    engine::Vector2 position, engine::Vector2 size, int fontSize,
                    const std::string& term, const std::string& text);
// A flat button with an icon before its label in the current language.
engine::Button* IconButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size, const char* picture,
                           const std::string& term, const std::string& text, engine::Color color);
// A square button with only an icon.
engine::Button* PictureButton(UiFactory& ui, engine::Transform* parent, const std::string& name,
                              engine::Vector2 position, float size, const char* picture,
                              engine::Color color);
// An icon on a round plate.
engine::Image* Badge(UiFactory& ui, engine::Transform* parent, const std::string& name,
                     engine::Vector2 position, float size, const char* picture, engine::Color plate,
                     engine::Color tint);
// A full-screen dimming layer (switched off) holding a card of `size` in its middle; the
// card is returned, the layer is its parent.
engine::Transform* Window(UiFactory& ui, engine::Transform* parent, const std::string& name,
                          engine::Vector2 size);
// Calls an operation of the interface that takes a number, labelled as the script driver
// names it ("OnSoundOnOffButtonClick(1)").
void OnClickWith(engine::Button* button, game::PlayUI* hud, const std::string& name, int value,
                 void (game::PlayUI::*operation)(int));

}  // namespace overlay_look
}  // namespace content
