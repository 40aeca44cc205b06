#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/city/CityConfig.h"
#include "content/city/CityPalette.h"
#include "platform/runtime/Vector2.h"

namespace engine {
class Texture2D;
}

namespace content {

// Ground surfaces of the atlas; each repeats across the picture's width.
enum class GroundTile : uint8_t {
    Road,      // the carriageway from kerb to kerb, lane markings included
    Crossing,  // the same with zebra stripes
    Asphalt,   // plain, for the crossings' middles
    Sidewalk,  // paving slabs, the kerb stones along v = 0
    Plaza,
    Grass,
    Deck,
    Water,
    Gravel,
    Dirt,
    Court,
    RoofTar,
    RoofPavers,
    Count
};

// Facade pictures: 16 window columns by 4 floors (shop fronts: one floor), repeating
// across the picture's width.
enum class Facade : uint8_t {
    GlassBlue,
    GlassTeal,
    GlassDark,
    GlassSilver,
    OfficeBeige,
    OfficeGrey,
    OfficeWhite,
    BrickRed,
    BrickBrown,
    BrickOchre,
    ModernWhite,
    ModernCream,
    ModernGrey,
    ModernPastel,
    Stone,
    Marble,
    Hospital,
    Mafia,
    School,
    Police,
    Derelict,
    ShopRed,
    ShopGreen,
    ShopBlue,
    ShopYellow,
    Count
};

// The one picture every static surface of the city is painted from: solid colours, ground
// surfaces and facades, stacked in bands that each span the whole width (so u repeats) with
// a margin of their own edge colour around them (so smaller mip levels do not bleed).
class CityAtlas {
public:
    static constexpr int kWidth = 512;
    static constexpr int kFacadeColumns = 16;  // window columns across the width
    static constexpr int kFacadeFloors = 4;    // floors a band holds

    explicit CityAtlas(const CityConfig& config);

    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }

    // The middle of a colour's square.
    engine::Vector2 Uv(Paint paint) const;
    // A band's rows as v (without its margins).
    struct Band {
        float v0 = 0.0f;
        float v1 = 0.0f;
    };
    Band Ground(GroundTile tile) const { return ground_[static_cast<size_t>(tile)]; }
    // World metres one band height stands for, and one repeat of its width.
    float GroundMetres(GroundTile tile) const { return groundMetres_[static_cast<size_t>(tile)]; }
    float GroundPeriod(GroundTile tile) const { return groundPeriod_[static_cast<size_t>(tile)]; }
    Band FacadeBand(Facade f) const { return facades_[static_cast<size_t>(f)]; }
    static int FloorsOf(Facade f) { return f >= Facade::ShopRed ? 1 : kFacadeFloors; }

private:
    std::shared_ptr<engine::Texture2D> texture_;
    std::array<Band, static_cast<size_t>(GroundTile::Count)> ground_{};
    std::array<float, static_cast<size_t>(GroundTile::Count)> groundMetres_{};
    std::array<float, static_cast<size_t>(GroundTile::Count)> groundPeriod_{};
    std::array<Band, static_cast<size_t>(Facade::Count)> facades_{};
    int height_ = 0;
};

}  // namespace content
