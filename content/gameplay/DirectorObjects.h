#pragma once

namespace content {

struct GamePlayBuild;

// The director "LevelManager" and the objects it switches that no other builder makes: the
// two traffic groups "Traffic/cars1" and "Traffic/cars2" (inactive; city life fills them),
// the tutorial's and free roaming's groups "tutorialMode" and "openWorldMode" (inactive),
// and the guidance "Arrow" (inactive until a mission shows it).
void BuildDirector(GamePlayBuild& b);
void BuildDirectorObjects(GamePlayBuild& b);

}  // namespace content
