#pragma once

namespace engine {
class Runtime;
}

namespace content {

// The icons of the overlays that interrupt play (settings, shop, calls, the tutorial's
// hints): white pictures an image's colour tints, like those of content/gameplay/HudIcons.h.
namespace overlay_icons {
inline constexpr const char* kSpeaker = "IconSpeaker";
inline constexpr const char* kSpeakerOff = "IconSpeakerOff";
inline constexpr const char* kNote = "IconNote";
inline constexpr const char* kNoteOff = "IconNoteOff";
inline constexpr const char* kGear = "IconGear";
inline constexpr const char* kScreen = "IconScreen";      // graphics
inline constexpr const char* kGamepad = "IconGamepad";    // controls
inline constexpr const char* kGlobe = "IconGlobe";        // language
inline constexpr const char* kShield = "IconShield";      // privacy
inline constexpr const char* kHandle = "IconLookHandle";  // sensitivity
inline constexpr const char* kPhone = "IconPhone";
inline constexpr const char* kHand = "IconHand";  // a pointing hand, the finger up
inline constexpr const char* kHandDown = "IconHandDown";
inline constexpr const char* kCheck = "IconCheck";
inline constexpr const char* kLock = "IconLock";
inline constexpr const char* kParking = "IconParking";
inline constexpr const char* kCross = "IconCross";
}  // namespace overlay_icons

// Paints the icons above and the flags of the languages ("flag_<Language>", as the language
// lists name them) and hands them to the renderer by name.
void PaintOverlayIcons(engine::Runtime& runtime);

}  // namespace content
