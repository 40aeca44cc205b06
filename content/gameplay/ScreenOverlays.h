#pragma once

namespace content {

struct GamePlayBuild;

// The full-screen overlays over the whole interface, last under the canvas so they draw on
// top: "BlackIn" (fades the screen to black when switched on and holds it), "BlackOut"
// (starts black and fades back to the picture when switched on), "BloodHit" (a red vignette
// that flashes when the hero is hurt) and "WhiteFlash" (the white of a blast); the last two
// carry an engine::ScreenFlash.
void BuildScreenOverlays(GamePlayBuild& b);

}  // namespace content
