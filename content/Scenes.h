#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Registers every scene of the game with its build index: FirstScene (0), MainMenu (1),
// GamePlay (2).
void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
