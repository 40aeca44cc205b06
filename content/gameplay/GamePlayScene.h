#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Builds the gameplay scene "GamePlay": the city, the heroes, the cameras, the director, the
// missions, city life, the vehicles and the interface.
void BuildGamePlay(engine::Runtime& runtime);

}  // namespace content
