/*
 * Packs the colours, ground surfaces and facades into one texture and remembers where each ended
 * up. The constructor first gives every band its rows, because v depends on the final height, then
 * paints each band and fills its margins. The lookups only read what it stored.
 */
#include "content/city/CityAtlas.h"

#include <algorithm>

#include "content/city/AtlasPainters.h"
#include "platform/render/Texture2D.h"

namespace content {
namespace {

constexpr int kSwatch = 8;
constexpr int kSwatchesPerRow = CityAtlas::kWidth / kSwatch;
constexpr int kMargin = 4;
constexpr int kFacadeBand = 112;  // four floors of 28 pixels
constexpr int kShopBand = 40;

// Rows and metres of each ground band: the road is as tall as the carriageway is wide.
struct GroundSpec {
    int rows;
    float metres;
};

// Rows and metres together set a tile's scale. The road follows the configured carriageway and the
// sidewalk its configured width, so one band height spans them exactly; the others have fixed
// sizes.
GroundSpec SpecOf(GroundTile tile, const CityConfig& c) {
    switch (tile) {
        case GroundTile::Road:
        case GroundTile::Crossing:
            return {176, c.carriageway()};
        case GroundTile::Sidewalk:
        case GroundTile::Dirt:
        case GroundTile::Court:
        case GroundTile::RoofTar:
        case GroundTile::RoofPavers:
            return {64, tile == GroundTile::Sidewalk ? c.sidewalkWidth : 6.0f};
        case GroundTile::Water:
            return {96, 12.0f};
        case GroundTile::Deck:
            return {96, 6.0f};
        case GroundTile::Grass:
            return {96, 8.0f};
        default:
            return {96, 7.0f};
    }
}

// Copies a band's edge rows into its margins, so filtering near an edge finds the band's
// own colours.
void FillMargins(PixelCanvas& canvas, int y0, int rows) {
    for (int m = 1; m <= kMargin; ++m) {
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            canvas.Set(x, y0 - m, canvas.Get(x, y0));
            canvas.Set(x, y0 + rows - 1 + m, canvas.Get(x, y0 + rows - 1));
        }
    }
}

}  // namespace

CityAtlas::CityAtlas(const CityConfig& config) {
    // Rounds up to whole rows of 64 squares: 65 colours would need two rows, 16 pixels.
    const int paletteRows = (kPaintCount + kSwatchesPerRow - 1) / kSwatchesPerRow * kSwatch;
    int y = paletteRows;
    // Lay the bands out first, then paint into a canvas of the height they need.
    struct Pending {
        int y0, rows;
        bool ground;
        int index;
    };
    std::vector<Pending> bands;
    for (int t = 0; t < static_cast<int>(GroundTile::Count); ++t) {
        const GroundSpec s = SpecOf(static_cast<GroundTile>(t), config);
        y += kMargin;
        bands.push_back({y, s.rows, true, t});
        groundMetres_[static_cast<size_t>(t)] = s.metres;
        // Keeps pixels square in the world. Water has 12 m in 96 rows, so its 512 columns stand
        // for 64 m.
        groundPeriod_[static_cast<size_t>(t)] =
            s.metres * static_cast<float>(kWidth) / static_cast<float>(s.rows);
        y += s.rows + kMargin;
    }
    for (int f = 0; f < static_cast<int>(Facade::Count); ++f) {
        const int rows = FloorsOf(static_cast<Facade>(f)) == 1 ? kShopBand : kFacadeBand;
        y += kMargin;
        bands.push_back({y, rows, false, f});
        y += rows + kMargin;
    }
    height_ = y;

    PixelCanvas canvas(kWidth, height_, engine::Color::black());
    for (int p = 0; p < kPaintCount; ++p) {
        const int x0 = (p % kSwatchesPerRow) * kSwatch;
        const int y0 = (p / kSwatchesPerRow) * kSwatch;
        canvas.Fill(x0, y0, x0 + kSwatch, y0 + kSwatch, PaintColor(static_cast<Paint>(p)));
    }
    const float h = static_cast<float>(height_);
    for (const Pending& b : bands) {
        const Band band{static_cast<float>(b.y0) / h, static_cast<float>(b.y0 + b.rows) / h};
        if (b.ground) {
            const auto tile = static_cast<GroundTile>(b.index);
            PaintGroundTile(canvas, tile, b.y0, b.rows, groundMetres_[static_cast<size_t>(b.index)],
                            config);
            ground_[static_cast<size_t>(b.index)] = band;
        } else {
            PaintFacade(canvas, static_cast<Facade>(b.index), b.y0, b.rows, config.seed);
            facades_[static_cast<size_t>(b.index)] = band;
        }
        // Has to follow the painting, because it copies the painted edge rows. Neighbouring bands
        // lie 8 rows apart, 4 for each, so filling one leaves the next alone.
        FillMargins(canvas, b.y0, b.rows);
    }
    texture_ = canvas.TakeTexture();
    texture_->name = "CityAtlas";
    texture_->filterMode = engine::FilterMode::Crisp;
}

// The squares have no margins, so the middle is used to keep filtering away from the neighbours.
// Colour 65 is in column 1 of row 1, with its middle at pixel (12, 12).
engine::Vector2 CityAtlas::Uv(Paint paint) const {
    const int p = static_cast<int>(paint);
    const float x = static_cast<float>((p % kSwatchesPerRow) * kSwatch) + kSwatch * 0.5f;
    const float y = static_cast<float>((p / kSwatchesPerRow) * kSwatch) + kSwatch * 0.5f;
    return {x / static_cast<float>(kWidth), y / static_cast<float>(height_)};
}

}  // namespace content
