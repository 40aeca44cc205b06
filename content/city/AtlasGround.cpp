/*
 * Paints one ground or roof surface into a horizontal band of the atlas, rows y0 to y0 + h across
 * the full width. PaintGroundTile maps each tile kind to a painter with its colours, sizes and
 * seed. Tiles with real dimensions turn metres into pixels through ppm, the band height divided by
 * the metres it stands for; the others are plain noise. Painters lay an opaque base first and then
 * grain, tracks or lines, since the base overwrites what was there.
 */
#include <algorithm>
#include <cmath>

#include "content/city/AtlasPainters.h"

namespace content {
namespace {

using engine::Color;

// Scales brightness without clamping and makes the colour opaque; k above 1 lightens.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

// Straight mix from a at 0 to b at 1, with t not clamped and the result opaque.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Two octaves of noise that repeat across the width.
float Cloud(int x, int y, int cells, uint32_t seed) {
    // This scale fits exactly `cells` noise cells into the width, and the same number is passed as
    // the repeat, so left and right edges meet. The finer octave multiplies both by 4; changing
    // just one of them would show a seam.
    const float s = static_cast<float>(cells) / static_cast<float>(CityAtlas::kWidth);
    const float a =
        PixelCanvas::Smooth(static_cast<float>(x) * s, static_cast<float>(y) * s, cells, seed);
    const float b = PixelCanvas::Smooth(static_cast<float>(x) * s * 4.0f,
                                        static_cast<float>(y) * s * 4.0f, cells * 4, seed + 7u);
    // The weights add up to 1, so the sum keeps the range of a single octave.
    return a * 0.65f + b * 0.35f;
}

// The broad noise shifts the brightness between about 0.88 and 1.1, and the grain on top adds the
// fine speckle. Road uses this as its base too.
void Asphalt(PixelCanvas& c, int y0, int h, uint32_t seed) {
    const Color base = PaintColor(Paint::Asphalt);
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            const float n = Cloud(x, y, 8, seed);
            c.Set(x, y, Shade(base, 0.88f + 0.22f * n));
        }
    }
    c.Grain(0, y0, CityAtlas::kWidth, y0 + h, 0.18f, seed + 1u);
}

// A horizontal line across the band at metres v (width in metres), optionally dashed.
void Marking(PixelCanvas& c, int y0, float ppm, float v, float width, const Color& colour,
             int dashes) {
    // v is the centre of the line, not its edge. Rows are not clipped to the band, so callers must
    // keep v far enough inside it.
    const float yc = static_cast<float>(y0) + v * ppm;
    // At least 1.2 px wide, so thin lines do not vanish at low resolution. A line wider than one
    // row also cannot lie wholly inside a row, which the coverage sum below depends on.
    const float half = std::max(0.6f, width * ppm * 0.5f);
    const int ya = static_cast<int>(std::floor(yc - half));
    const int yb = static_cast<int>(std::ceil(yc + half));
    const int period = dashes > 0 ? CityAtlas::kWidth / dashes : CityAtlas::kWidth;
    for (int y = ya; y <= yb; ++y) {
        // The share of this row that the line covers, for soft edges. With a centre of 10 and a
        // half width of 0.6, rows 9 and 10 each get 0.6, and row 11 comes out negative and is
        // clamped to 0.
        const float cover = std::clamp(std::min(static_cast<float>(y) + 1.0f - (yc - half),
                                                (yc + half) - static_cast<float>(y)),
                                       0.0f, 1.0f);
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            // Paint fills the first third of each period and the other two thirds stay bare.
            if (dashes > 0 && (x % period) >= period / 3) {
                continue;
            }
            c.Blend(x, y, colour, cover * 0.92f);
        }
    }
}

// The road runs along x, and metres is its width from kerb to kerb. A crossing shares the asphalt
// and the scale but returns before the tracks and lane lines.
void Road(PixelCanvas& c, int y0, int h, float metres, const CityConfig& config, bool zebra) {
    Asphalt(c, y0, h, zebra ? 91u : 17u);
    const float ppm = static_cast<float>(h) / metres;
    const Color white = PaintColor(Paint::LineWhite);
    const Color yellow = PaintColor(Paint::LineYellow);
    const float cw = metres;
    if (zebra) {
        // Stripes along the traffic, half a metre wide, kerb to kerb.
        for (float v = 0.9f; v + 0.5f < cw - 0.6f; v += 1.0f) {
            Marking(c, y0, ppm, v + 0.25f, 0.5f, white, 0);
        }
        return;
    }
    // Tyre-polished tracks in the middle of each lane.
    const int lanes = config.lanesPerDirection;
    const float lw = config.laneWidth;
    for (int side = 0; side < 2; ++side) {
        // Each lane gets two tracks, 0.8 m either side of its middle. With a 14 m road and 3 m
        // lanes, the first lane on side 0 has its middle at 5.5 and tracks at 4.7 and 6.3. They
        // are blended before the lines, so they do not darken the paint.
        for (int k = 0; k < lanes; ++k) {
            const float mid =
                cw * 0.5f + (side == 0 ? -1.0f : 1.0f) * (static_cast<float>(k) + 0.5f) * lw;
            for (float t : {-0.8f, 0.8f}) {
                const float yc = static_cast<float>(y0) + (mid + t) * ppm;
                c.BlendRect(0, static_cast<int>(yc - ppm * 0.3f), CityAtlas::kWidth,
                            static_cast<int>(yc + ppm * 0.3f),
                            Shade(PaintColor(Paint::Asphalt), 0.82f), 0.35f);
            }
        }
    }
    Marking(c, y0, ppm, 0.35f, 0.15f, white, 0);
    Marking(c, y0, ppm, cw - 0.35f, 0.15f, white, 0);
    Marking(c, y0, ppm, cw * 0.5f - 0.14f, 0.12f, yellow, 0);
    Marking(c, y0, ppm, cw * 0.5f + 0.14f, 0.12f, yellow, 0);
    // About one dash per 9 m, which paints roughly 3 m and leaves 6 m bare. A tile 64 m long gets
    // 7. The count is whole, and at least 1 because Marking takes 0 to mean a solid line.
    const int dashes = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(CityAtlas::kWidth) / ppm / 9.0f)));
    // Starts at 1 because the yellow lines already mark the centre; a single lane per direction
    // gets no dashed line.
    for (int k = 1; k < lanes; ++k) {
        Marking(c, y0, ppm, cw * 0.5f - static_cast<float>(k) * lw, 0.13f, white, dashes);
        Marking(c, y0, ppm, cw * 0.5f + static_cast<float>(k) * lw, 0.13f, white, dashes);
    }
}

void Slabs(PixelCanvas& c, int y0, int h, float ppm, float slab, Color base, Color joint,
           float variation, uint32_t seed, int kerbRows) {
    // Rounds to whole slabs so that none is cut at the tile's edge, and cellW then stretches to
    // fit. On a width of 512 px, slabs of 30 px become 17 of about 30.1 px. The height keeps its
    // true size.
    const int cells = std::max(1, static_cast<int>(std::lround(CityAtlas::kWidth / (slab * ppm))));
    const float cellW = static_cast<float>(CityAtlas::kWidth) / static_cast<float>(cells);
    const float cellH = slab * ppm;
    for (int y = y0 + kerbRows; y < y0 + h; ++y) {
        const int row = static_cast<int>(static_cast<float>(y - y0 - kerbRows) / cellH);
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            const int col = static_cast<int>(static_cast<float>(x) / cellW);
            // Hashed by slab, so one slab has one shade. A variation of 0.1 gives 0.95 to 1.05.
            const float k = 1.0f + variation * (PixelCanvas::Hash01(col, row, seed) - 0.5f);
            const float fx = std::fmod(static_cast<float>(x), cellW);
            const float fy = std::fmod(static_cast<float>(y - y0 - kerbRows), cellH);
            const bool isJoint = fx < 1.0f || fy < 1.0f;
            c.Set(x, y, isJoint ? joint : Shade(base, k));
        }
    }
    // The grain also covers the kerb rows that the loop above skipped, so a caller must paint
    // those before calling Slabs.
    c.Grain(0, y0, CityAtlas::kWidth, y0 + h, 0.08f, seed + 3u);
}

void Sidewalk(PixelCanvas& c, int y0, int h, float metres) {
    const float ppm = static_cast<float>(h) / metres;
    // The kerb is 0.3 m deep but never under two rows, leaving one for the darker edge towards the
    // paving.
    const int kerbRows = std::max(2, static_cast<int>(std::lround(0.3f * ppm)));
    const Color kerb = PaintColor(Paint::Kerb);
    for (int y = y0; y < y0 + kerbRows; ++y) {
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            // Kerb stones are about a metre long. The minimum of 4 px keeps the joints apart and
            // the divisor above zero.
            const bool joint = x % static_cast<int>(std::max(4.0f, ppm)) == 0;
            c.Set(x, y,
                  joint ? Shade(kerb, 0.8f) : Shade(kerb, y == y0 + kerbRows - 1 ? 0.85f : 1.0f));
        }
    }
    Slabs(c, y0, h, ppm, 1.0f, PaintColor(Paint::Paving), Shade(PaintColor(Paint::Paving), 0.78f),
          0.1f, 5u, kerbRows);
}

// Noise picks a point between the two colours for each pixel. A higher `cells` makes smaller
// patches: 24 for gravel gives patches a third as wide as 8 for dirt.
void Natural(PixelCanvas& c, int y0, int h, Color a, Color b, int cells, float grain,
             uint32_t seed) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            c.Set(x, y, Lerp(a, b, Cloud(x, y, cells, seed)));
        }
    }
    c.Grain(0, y0, CityAtlas::kWidth, y0 + h, grain, seed + 9u);
}

void Deck(PixelCanvas& c, int y0, int h, float metres) {
    const float ppm = static_cast<float>(h) / metres;
    const float plank = 0.3f * ppm;
    const Color wood = PaintColor(Paint::Wood);
    for (int y = y0; y < y0 + h; ++y) {
        const int row = static_cast<int>(static_cast<float>(y - y0) / plank);
        // Each plank row slides by its own random amount, so the board ends, four per row, do not
        // line up from row to row.
        const int offset = static_cast<int>(PixelCanvas::Hash01(row, 0, 41u) * CityAtlas::kWidth);
        const float k = 0.85f + 0.3f * PixelCanvas::Hash01(row, 1, 41u);
        const bool gap = std::fmod(static_cast<float>(y - y0), plank) < 1.0f;
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            const bool end = ((x + offset) % (CityAtlas::kWidth / 4)) == 0;
            // The period of 128 at a quarter step per pixel repeats every 512 px, so the width has
            // to be a multiple of that for the streaks to meet at the edges.
            const float streak =
                0.94f + 0.12f * PixelCanvas::Smooth(static_cast<float>(x) * 0.25f,
                                                    static_cast<float>(row), 128, 43u);
            c.Set(x, y, gap || end ? Shade(wood, 0.55f) : Shade(wood, k * streak));
        }
    }
}

void WaterTile(PixelCanvas& c, int y0, int h) {
    const Color deep = PaintColor(Paint::Water);
    const Color light = Lerp(deep, {0.85f, 0.95f, 1.0f, 1.0f}, 0.55f);
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            const float n = Cloud(x, y, 6, 61u);
            // Noise cells 24 px long and 3 px high give flat, stretched ripples.
            const float ripple =
                PixelCanvas::Smooth(static_cast<float>(x) / 24.0f, static_cast<float>(y) / 3.0f,
                                    CityAtlas::kWidth / 24, 67u);
            // Only the crests shine: a ripple of 0.72 or less gives 0, 0.82 gives 0.5 and 0.92 or
            // more gives 1.
            const float glint = std::clamp((ripple - 0.72f) * 5.0f, 0.0f, 1.0f);
            c.Set(x, y, Lerp(Shade(deep, 0.85f + 0.25f * n), light, glint * 0.7f));
        }
    }
}

void Court(PixelCanvas& c, int y0, int h) {
    const Color surface = Color::Hex(0xc2573f);
    Natural(c, y0, h, Shade(surface, 0.95f), Shade(surface, 1.05f), 8, 0.08f, 71u);
    const int period = CityAtlas::kWidth / 4;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = 0; x < CityAtlas::kWidth; ++x) {
            const bool line = (x % period) < 2 || y - y0 == h / 2 || y - y0 == h / 2 + 1;
            if (line) {
                c.Set(x, y, PaintColor(Paint::LineWhite));
            }
        }
    }
}

}  // namespace

// metres must not be zero for the tiles that divide by it: road, crossing, sidewalk, plaza, deck
// and both slab roofs. The others ignore it, and config matters to the road alone. Seeds are
// constants, so a tile's pattern does not depend on the caller.
void PaintGroundTile(PixelCanvas& canvas, GroundTile tile, int y0, int h, float metres,
                     const CityConfig& config) {
    switch (tile) {
        case GroundTile::Road:
            Road(canvas, y0, h, metres, config, false);
            break;
        case GroundTile::Crossing:
            Road(canvas, y0, h, metres, config, true);
            break;
        case GroundTile::Asphalt:
            Asphalt(canvas, y0, h, 23u);
            break;
        case GroundTile::Sidewalk:
            Sidewalk(canvas, y0, h, metres);
            break;
        case GroundTile::Plaza:
            Slabs(canvas, y0, h, static_cast<float>(h) / metres, 2.33f, PaintColor(Paint::Paving),
                  Shade(PaintColor(Paint::Paving), 0.86f), 0.08f, 29u, 0);
            break;
        case GroundTile::Grass:
            Natural(canvas, y0, h, Shade(PaintColor(Paint::Grass), 0.82f),
                    Shade(PaintColor(Paint::Grass), 1.12f), 10, 0.22f, 31u);
            break;
        case GroundTile::Deck:
            Deck(canvas, y0, h, metres);
            break;
        case GroundTile::Water:
            WaterTile(canvas, y0, h);
            break;
        case GroundTile::Gravel:
            Natural(canvas, y0, h, Shade(PaintColor(Paint::RoofGravel), 0.92f),
                    Shade(PaintColor(Paint::RoofGravel), 1.06f), 24, 0.07f, 37u);
            break;
        case GroundTile::Dirt:
            Natural(canvas, y0, h, Shade(PaintColor(Paint::Soil), 0.85f),
                    Shade(PaintColor(Paint::Soil), 1.15f), 8, 0.3f, 47u);
            break;
        case GroundTile::Court:
            Court(canvas, y0, h);
            break;
        case GroundTile::RoofTar:
            Slabs(canvas, y0, h, static_cast<float>(h) / metres, 3.0f, PaintColor(Paint::RoofDark),
                  Shade(PaintColor(Paint::RoofDark), 0.8f), 0.06f, 53u, 0);
            break;
        case GroundTile::RoofPavers:
            Slabs(canvas, y0, h, static_cast<float>(h) / metres, 1.0f, PaintColor(Paint::RoofLight),
                  Shade(PaintColor(Paint::RoofLight), 0.85f), 0.1f, 59u, 0);
            break;
        // Count is no surface, so the band is left as it was.
        case GroundTile::Count:
            break;
    }
}

}  // namespace content
