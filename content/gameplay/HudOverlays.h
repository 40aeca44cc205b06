#pragma once

namespace content {

struct GamePlayBuild;

// The overlays that interrupt play, wired into PlayUI, after the HUD's own panels: the
// tutorial's hints and panels with its course in the city, the call and reward panels, the
// gun shop with its display stage, then the pause card brought to the front with the
// settings panel, the language list and the privacy text over it.
void BuildHudOverlays(GamePlayBuild& b);

// Its parts (content/gameplay/Hud*.cpp).
void BuildHudTutorial(GamePlayBuild& b);
void BuildTutorialCourse(GamePlayBuild& b);
void BuildHudCall(GamePlayBuild& b);
void BuildHudShop(GamePlayBuild& b);
void BuildHudSettings(GamePlayBuild& b);
// The language list and the privacy text of the settings, and the graphics level's effects.
void BuildHudSettingsLists(GamePlayBuild& b);

}  // namespace content
