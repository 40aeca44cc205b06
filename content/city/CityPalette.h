#pragma once

#include <cstdint>

#include "platform/runtime/Color.h"

namespace content {

// The solid colours of the city. Each is a small square of the city's picture, so meshes of
// any colour share one material and merge into one draw.
enum class Paint : uint8_t {
    // Ground and streets.
    Asphalt,
    LineWhite,
    LineYellow,
    Kerb,
    Concrete,
    ConcreteDark,
    Paving,
    Grass,
    Soil,
    Sand,
    Water,
    Wood,
    WoodDark,
    // Buildings.
    RoofGravel,
    RoofDark,
    RoofLight,
    Parapet,
    ParapetDark,
    Cornice,
    MetalLight,
    MetalGrey,
    MetalDark,
    Black,
    White,
    GlassBlue,
    GlassDark,
    AwningRed,
    AwningGreen,
    AwningBlue,
    AwningYellow,
    AwningWhite,
    TankBeige,
    // Street things.
    BenchWood,
    BinGreen,
    HydrantRed,
    BarrierOrange,
    SignBlue,
    SignRed,
    SignWhite,
    SignGreen,
    SignYellow,
    Pole,
    Trunk,
    Leaf,
    LeafDark,
    LeafLight,
    PalmLeaf,
    PalmTrunk,
    ShelterBlue,
    ShelterGlass,
    Planter,
    // Landmarks.
    Gold,
    Stone,
    StoneWhite,
    Marble,
    CrossRed,
    PoliceBlue,
    MafiaRed,
    SchoolOrange,
    FlagRed,
    FlagBlue,
    HelipadYellow,
    HelipadDark,
    Rust,
    Plywood,
    // Glowing (drawn unlit).
    LampGlow,
    NeonRed,
    NeonBlue,
    NeonWhite,
    NeonYellow,
    NeonGreen,
    NeonPink,
    NeonGold,
    NeonCyan,
    WindowWarm,
    Count
};
inline constexpr int kPaintCount = static_cast<int>(Paint::Count);

engine::Color PaintColor(Paint p);

}  // namespace content
