#pragma once

namespace engine {
class Runtime;
}

namespace content {

// Names of the gameplay interface's icons: white pictures an image's colour tints.
namespace hud_icons {
inline constexpr const char* kCoin = "IconCoin";
inline constexpr const char* kFlag = "IconFlag";  // a checkpoint
inline constexpr const char* kCar = "IconCar";
inline constexpr const char* kEnemy = "IconEnemy";
inline constexpr const char* kHelicopter = "IconHelicopter";
inline constexpr const char* kClock = "IconClock";
inline constexpr const char* kRope = "IconRope";
inline constexpr const char* kPause = "IconPause";
inline constexpr const char* kMap = "IconMap";
inline constexpr const char* kIce = "IconIce";
inline constexpr const char* kFire = "IconFire";
inline constexpr const char* kFist = "IconFist";
inline constexpr const char* kJump = "IconJump";
inline constexpr const char* kSprint = "IconSprint";
inline constexpr const char* kBoard = "IconBoard";
inline constexpr const char* kBike = "IconBike";
inline constexpr const char* kHoverCar = "IconHoverCar";
inline constexpr const char* kGetOut = "IconGetOut";
inline constexpr const char* kStar = "IconStar";
inline constexpr const char* kStarOutline = "IconStarOutline";
inline constexpr const char* kGun = "IconGun";
inline constexpr const char* kHero = "IconHero";
inline constexpr const char* kHome = "IconHome";
inline constexpr const char* kRestart = "IconRestart";
inline constexpr const char* kNext = "IconNext";
inline constexpr const char* kPlay = "IconPlay";
inline constexpr const char* kVideo = "IconVideo";
inline constexpr const char* kArrowLeft = "IconArrowLeft";
inline constexpr const char* kArrowRight = "IconArrowRight";
inline constexpr const char* kArrowUp = "IconArrowUp";
inline constexpr const char* kArrowDown = "IconArrowDown";
inline constexpr const char* kRescue = "IconRescue";
inline constexpr const char* kBriefing = "IconBriefing";
inline constexpr const char* kShadow = "HudShadow";  // a soft dark blot under round buttons
}  // namespace hud_icons

// Paints the icons above and hands them to the renderer by name (painting again replaces
// them).
void PaintHudIcons(engine::Runtime& runtime);

}  // namespace content
