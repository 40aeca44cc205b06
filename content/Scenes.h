#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The scene the game starts in: it only opens "FirstScene". It has no build index.
inline constexpr const char* kBootScene = "Boot";

// Registers every scene of the game with its build index: FirstScene (0), MainMenu (1),
// GamePlay (2), and the boot scene.
void RegisterScenes(engine::Runtime& runtime);

// Loads the boot scene; the game is under way after the next frame.
void StartGame(engine::Runtime& runtime);

// The scene builders.
void BuildBootScene(engine::Runtime& runtime);
void BuildFirstScene(engine::Runtime& runtime);
void BuildMainMenuScene(engine::Runtime& runtime);
void BuildGamePlayScene(engine::Runtime& runtime);

}  // namespace content
