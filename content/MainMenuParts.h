#pragma once

#include <string>

#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
class Text;
class Transform;
}  // namespace engine

namespace game {
class MainView;
}

namespace content {

class UiFactory;

// What the pieces of the main menu scene are built with: the runtime, the widget factory,
// the canvas and the menu component whose fields they fill in.
struct MenuBuild {
    engine::Runtime& runtime;
    UiFactory& ui;
    engine::Transform* canvas;
    game::MainView* view;
};

// The display stage behind the hero screen: camera, light, stage and the five hero models.
void BuildMenuStage(MenuBuild& b);
// The three screens, in the order they are drawn.
void BuildHeroScreen(MenuBuild& b);
void BuildModeScreen(MenuBuild& b);
void BuildMissionScreen(MenuBuild& b);
// The strip along the top: title, links, coins, free coins and settings.
void BuildMenuTopBar(MenuBuild& b);
void BuildSettingsPanel(MenuBuild& b);
// The language list, the privacy text and the pop-up messages.
void BuildMenuPopups(MenuBuild& b);

// Small shared shapes of the menu's look.
namespace menu_look {
inline constexpr engine::Color kCard{0.07f, 0.14f, 0.26f, 0.92f};
inline constexpr engine::Color kCardEdge{0.35f, 0.75f, 1.0f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.02f, 0.06f, 0.72f};
inline constexpr engine::Color kScreen{0.04f, 0.09f, 0.18f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color kAccept{0.18f, 0.68f, 0.36f, 1.0f};
inline constexpr engine::Color kDecline{0.75f, 0.25f, 0.25f, 1.0f};
inline constexpr engine::Color kMuted{0.65f, 0.72f, 0.82f, 1.0f};
// Text on gold buttons.
inline constexpr engine::Color kOnGold{0.08f, 0.07f, 0.02f, 1.0f};
// What the menu marks as chosen where it writes white on it (a mode, a control layout).
inline constexpr engine::Color kChosen{0.86f, 0.4f, 0.05f, 1.0f};

// A button with a label of this size; the label's colour stays white.
engine::Button* Button(UiFactory& ui, engine::Transform* parent, const std::string& name,
                       engine::Vector2 position, engine::Vector2 size, const std::string& term,
                       const std::string& text, int fontSize, engine::Color color);
// Calls an operation of the menu that takes a number, labelled as the script driver names it.
void OnClickWith(engine::Button* button, game::MainView* view, const std::string& name, int value,
                 void (game::MainView::*operation)(int));
// A card: an edge line behind a filled panel.
engine::GameObject* Card(UiFactory& ui, engine::Transform* parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size);
// A pop-up window over the dimming layer, started at scale 0 (the pop-up tweens grow it).
engine::GameObject* PopUpWindow(UiFactory& ui, engine::Transform* parent, const std::string& name,
                                engine::Vector2 size, const std::string& message,
                                const std::string& term);
// A row of towers with lit windows along the bottom edge of `canvas`, standing in for the
// city; `heightScale` 1 reaches up to the middle of the screen. It runs on past both sides
// of the 1920-wide layout, for wider windows.
void Skyline(UiFactory& ui, engine::Transform* canvas, float heightScale);

// Points of a parent, for Pin: (0, 0) bottom left .. (1, 1) top right.
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vector2 kRight{1.0f, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
// Keeps a widget where the 1920 x 1080 layout puts it on a 16:9 window, but measured from a
// point of its parent (which covers the canvas), so on a taller or wider window it stays by
// that edge or corner. Returns the widget's object.
engine::GameObject* Pin(engine::GameObject* widget, engine::Vector2 anchor);
// Makes a panel of the layout's size cover its parent instead, whatever the window.
engine::GameObject* Cover(engine::GameObject* panel);
}  // namespace menu_look

}  // namespace content
