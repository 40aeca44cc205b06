#pragma once

namespace content {

struct GamePlayBuild;

// The cameras of the gameplay scene:
//   "ThirdPersonCamera"  the main camera behind the hero on foot: the orbit camera kit, the
//                        radial blur of rope flights, the speed lines "SpeedEffect" and the
//                        rope component Player, which aims from it
//   "extraCam"           the establishing view over the city until the hero takes control
//   "HoverBoardCamera", "HoverCarCamera", "HoverBikeCamera"  vehicle follow cameras (the
//                        parked vehicles bring their own; these stand in until one is used)
//   "TethrinPlayerCamera" the view behind the results
//   "MapUI"              the minimap and big-map cameras over the city's map plane, with the
//                        player marker, and the GameUI that drives them
// Far distances are set by the director from the saved setting.
void BuildCameras(GamePlayBuild& b);

}  // namespace content
