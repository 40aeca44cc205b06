#pragma once

namespace content {

struct GamePlayBuild;

// The vehicles a mission starts in, with the selected hero already seated: "carReady" (a
// hover car) and "bikeReady" (a hover bike), inactive until the director brings one in.
// Each group holds its camera (child 0, active with the group) and the vehicle (child 1,
// the one the minimap follows), always under the player's control, with a HoverReadyChar
// that shows the selected hero's driver out of the five seated in it. The director's
// carReady and bikeReady are these groups.
void BuildReadyVehicles(GamePlayBuild& b);

}  // namespace content
