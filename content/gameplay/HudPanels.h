#pragma once

namespace content {

struct GamePlayBuild;

// The gameplay interface's panels, wired into PlayUI: icons on the on-screen controls and the
// top bar, the briefing card and the first mission's help, the results with their offers,
// the rating dialog, the pause card. BuildHud runs them all, after the controls and before
// the screen fades (so the results come in from black); the accomplished banner sits on a
// canvas of its own, over the fades.
void BuildHud(GamePlayBuild& b);

// Its parts (content/gameplay/Hud*.cpp).
void DecorateHudControls(GamePlayBuild& b);
void BuildHudBriefing(GamePlayBuild& b);
void BuildHudResults(GamePlayBuild& b);
void BuildHudPause(GamePlayBuild& b);

}  // namespace content
