#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Names of the procedural pictures the gameplay interface draws with.
namespace hud_pictures {
inline constexpr const char* kDisc = "HudDisc";          // a filled round button face
inline constexpr const char* kRing = "HudRing";          // a round outline (the stick's rim)
inline constexpr const char* kCrosshair = "HudCross";    // the aiming mark
inline constexpr const char* kVignette = "HudVignette";  // dark edges, clear middle (hit flash)
}  // namespace hud_pictures

// Paints the pictures above (white, so an image's colour tints them) and hands them to the
// renderer by name. Painting again replaces them.
void PaintHudPictures(engine::Runtime& runtime);

}  // namespace content
