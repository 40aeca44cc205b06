#pragma once

namespace content {

struct GamePlayBuild;

// The riders: for each hero a board rider, a bike rider and a car driver ("Riders/
// HoverBoardPlayer1".."5", "Riders/HoverBikePlayer1".., "Riders/HoverCarPlayer1"..), each a
// hero body with the riding animations and its rider component wired to the HUD's vehicle
// panel, hero panel and hold buttons; all inactive until the director swaps the hero for
// one. The director's HoverBoardPlayers, HoverBikePlayers and HoverCarPlayers list them in
// hero order.
void BuildRiders(GamePlayBuild& b);

}  // namespace content
