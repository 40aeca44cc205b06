#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class PlayerPrefs;
class Runtime;
class Text;
}  // namespace engine

namespace game {

class GameManager;

// Small steps the gameplay interface's panels share. Each one accepts a reference the scene
// left empty and then does nothing, so a panel missing from a scene costs a feature, never
// the game.
namespace hud {

void SetActive(const engine::Ref<engine::GameObject>& object, bool value);
bool IsActive(const engine::Ref<engine::GameObject>& object);
void SetText(const engine::Ref<engine::Text>& text, std::string_view value);

// The panel's group, made when it has none (opacity 1).
engine::CanvasGroup* GroupOf(engine::GameObject* panel);
// Fades the panel's group opacity to `alpha` over `seconds` of game time.
void Fade(engine::GameObject* panel, float alpha, float seconds);

GameManager* Game();
bool FreeMode();
bool TutorialMode();
// The store, or null in a runtime without one.
engine::PlayerPrefs* Prefs(engine::Runtime& runtime);
void PlayClick();

// Shows a short message over the game (the log has it when there is no toast service).
void Toast(engine::Runtime& runtime, const std::string& message);

// The number of bytes of the UTF-8 character that starts at text[at] (1 for a stray byte).
size_t CharacterLength(std::string_view text, size_t at);

}  // namespace hud
}  // namespace game
