#include "content/city/CityPalette.h"

#include <array>
#include <cstddef>

namespace content {
namespace {

using engine::Color;

constexpr std::array<Color, kPaintCount> kColors{{
    Color::Hex(0x3a3d42),  // Asphalt
    Color::Hex(0xf2f2ee),  // LineWhite
    Color::Hex(0xf2c230),  // LineYellow
    Color::Hex(0xc9c6bf),  // Kerb
    Color::Hex(0xb9b5ad),  // Concrete
    Color::Hex(0x8a877f),  // ConcreteDark
    Color::Hex(0xcfc6b6),  // Paving
    Color::Hex(0x6fae4a),  // Grass
    Color::Hex(0x8a6a48),  // Soil
    Color::Hex(0xe0cf9e),  // Sand
    Color::Hex(0x2f7fa6),  // Water
    Color::Hex(0xa8794d),  // Wood
    Color::Hex(0x6b4a2e),  // WoodDark
    Color::Hex(0x8f8d88),  // RoofGravel
    Color::Hex(0x5b5d61),  // RoofDark
    Color::Hex(0xc2c0ba),  // RoofLight
    Color::Hex(0xd9d5cc),  // Parapet
    Color::Hex(0x77736c),  // ParapetDark
    Color::Hex(0xece8de),  // Cornice
    Color::Hex(0xc7ccd2),  // MetalLight
    Color::Hex(0x8c939b),  // MetalGrey
    Color::Hex(0x44484e),  // MetalDark
    Color::Hex(0x1c1d21),  // Black
    Color::Hex(0xf7f7f4),  // White
    Color::Hex(0x5b8fc2),  // GlassBlue
    Color::Hex(0x26384d),  // GlassDark
    Color::Hex(0xc8412f),  // AwningRed
    Color::Hex(0x2f8f4e),  // AwningGreen
    Color::Hex(0x2f62b0),  // AwningBlue
    Color::Hex(0xe8b42c),  // AwningYellow
    Color::Hex(0xeeeeea),  // AwningWhite
    Color::Hex(0xbfa781),  // TankBeige
    Color::Hex(0x9a6a3c),  // BenchWood
    Color::Hex(0x2f6b44),  // BinGreen
    Color::Hex(0xd3302a),  // HydrantRed
    Color::Hex(0xf07a1c),  // BarrierOrange
    Color::Hex(0x2a5cb8),  // SignBlue
    Color::Hex(0xd12e2e),  // SignRed
    Color::Hex(0xf4f4f0),  // SignWhite
    Color::Hex(0x1f7f45),  // SignGreen
    Color::Hex(0xf3c623),  // SignYellow
    Color::Hex(0x5d636b),  // Pole
    Color::Hex(0x6d4c33),  // Trunk
    Color::Hex(0x4f9a3c),  // Leaf
    Color::Hex(0x357a32),  // LeafDark
    Color::Hex(0x7cbf4a),  // LeafLight
    Color::Hex(0x5aa83f),  // PalmLeaf
    Color::Hex(0x9b7b55),  // PalmTrunk
    Color::Hex(0x2c6fb5),  // ShelterBlue
    Color::Hex(0x9fd0ea),  // ShelterGlass
    Color::Hex(0x9d8f7c),  // Planter
    Color::Hex(0xe2b13c),  // Gold
    Color::Hex(0xd8c9a6),  // Stone
    Color::Hex(0xeeeae0),  // StoneWhite
    Color::Hex(0xf4f2ec),  // Marble
    Color::Hex(0xe02828),  // CrossRed
    Color::Hex(0x1f4fa8),  // PoliceBlue
    Color::Hex(0xb3141c),  // MafiaRed
    Color::Hex(0xe07b2e),  // SchoolOrange
    Color::Hex(0xd42b2b),  // FlagRed
    Color::Hex(0x1f3f9a),  // FlagBlue
    Color::Hex(0xf5c518),  // HelipadYellow
    Color::Hex(0x3b4a3f),  // HelipadDark
    Color::Hex(0x8d4f2c),  // Rust
    Color::Hex(0xb8925c),  // Plywood
    Color::Hex(0xfff1c4),  // LampGlow
    Color::Hex(0xff3b30),  // NeonRed
    Color::Hex(0x3da5ff),  // NeonBlue
    Color::Hex(0xfafafa),  // NeonWhite
    Color::Hex(0xffd23a),  // NeonYellow
    Color::Hex(0x3dff7a),  // NeonGreen
    Color::Hex(0xff4fb0),  // NeonPink
    Color::Hex(0xffc94a),  // NeonGold
    Color::Hex(0x4ff0ff),  // NeonCyan
    Color::Hex(0xffd98a),  // WindowWarm
}};

}  // namespace

engine::Color PaintColor(Paint p) {
    return kColors[static_cast<size_t>(p)];
}

}  // namespace content
