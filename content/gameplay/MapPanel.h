#pragma once

namespace content {

struct GamePlayBuild;

// The maps' interface, once the cameras and the minimap are there: the round minimap with
// its zoom buttons, opening the big map on a press; the full-screen big map ("Canvas/bigMap")
// with its close and zoom buttons and legend; the drag handler on the map plane; the player
// marker and the mission's target markers on the plane; the landmarks' names kept upright.
void BuildMapPanel(GamePlayBuild& b);

}  // namespace content
