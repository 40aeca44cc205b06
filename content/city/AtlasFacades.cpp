/*
 * Paints one building facade into a horizontal band of the atlas, rows y0 to y0 + h, with row y0
 * at street level. PaintFacade chooses the route: the four shop facades go to ShopFront, which
 * draws one tall storey, and the rest become a Look that Floors lays out as a grid of floors and
 * columns. Cell fills one place in that grid with wall, frame and glass. The painters write
 * straight into the shared PixelCanvas and later strokes cover earlier ones, so the order of calls
 * shapes the picture. Variation comes from hashes of position and seed.
 */
#include <algorithm>
#include <cmath>

#include "content/city/AtlasPainters.h"

namespace content {
namespace {

using engine::Color;

// Everything is laid out per column, so the shop goods, the stains and the 8 px brick length all
// rely on this being 32.
constexpr int kColumn = CityAtlas::kWidth / CityAtlas::kFacadeColumns;  // 32 px

// k above 1 brightens. Nothing is clamped here, and the result is opaque whatever alpha came in.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1.0f};
}

// t is not clamped: 0 gives a, 1 gives b, and callers keep it between them.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

const Color kWarm = PaintColor(Paint::WindowWarm);

// How a facade family draws one window cell (a column of one floor).
struct Look {
    // Curtain walls read neither this nor the three window shares below; they are drawn from
    // glass, frame and litShare. Ribbons use the wall but skip windowW, as their glass spans the
    // whole cell.
    Color wall;
    Color glass;
    Color frame;
    float windowW;  // share of the cell
    float windowH;
    float windowY;   // bottom of the window, share of the floor
    float litShare;  // windows with the lights on
    // Cell tests curtainWall first and returns, so it overrides the other flags. brick changes the
    // wall alone and can go with a ribbon or single windows, while boarded counts for single
    // windows only.
    bool brick = false;
    bool curtainWall = false;  // glass from edge to edge, thin mullions
    bool ribbon = false;       // one glass band per floor
    bool boarded = false;
};

// A glass pane: a sky-lit gradient, the occasional warm light, a darker edge.
void Pane(PixelCanvas& c, int x0, int y0, int x1, int y1, const Look& look, uint32_t seed,
          int cellX, int cellY) {
    // One hash decides both the light and the blind. With litShare 0.1, a pick of 0.05 is lit, 0.5
    // is plain glass and 0.9 gets a blind. The two ranges stay apart as long as litShare is below
    // 0.8.
    const float pick = PixelCanvas::Hash01(cellX, cellY, seed);
    const bool lit = pick < look.litShare;
    // A second seed keeps the brightness of a pane, 0.85 to 1.15, independent of whether it is
    // lit.
    const float tint = 0.85f + 0.3f * PixelCanvas::Hash01(cellX, cellY, seed + 1u);
    for (int y = y0; y < y1; ++y) {
        // t runs from 0 on the bottom row to 1 on the top row; five rows give 0, 0.25, 0.5, 0.75
        // and 1. A pane one row high would divide by zero, so it takes 0.
        const float t =
            y1 > y0 + 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0.0f;
        for (int x = x0; x < x1; ++x) {
            // Lit panes dim gently upwards, reaching 0.9 of the warm colour at the top because t
            // is halved. Unlit panes brighten upwards, from 0.8 to 1.25 times the tinted glass.
            Color g =
                lit ? Lerp(kWarm, Shade(kWarm, 0.8f), t * 0.5f)
                    : Lerp(Shade(look.glass, tint * 0.8f), Shade(look.glass, tint * 1.25f), t);
            // A curtain or blind on some unlit windows.
            if (!lit && pick > 0.8f && t > 0.55f) {
                g = Lerp(g, Color::Hex(0xd8d2c4), 0.45f);
            }
            c.Set(x, y, g);
        }
    }
}

// Courses are three rows high with mortar in the third, and bricks are 8 px long with mortar in
// the last pixel. Courses count from y0 but bricks count from the canvas edge, so the bond runs on
// unbroken from one column to the next and starts afresh on each floor.
void Bricks(PixelCanvas& c, int x0, int y0, int x1, int y1, const Color& wall, uint32_t seed) {
    const Color mortar = Lerp(wall, Color::Hex(0xd9d2c5), 0.55f);
    for (int y = y0; y < y1; ++y) {
        const int course = (y - y0) / 3;
        const bool joint = (y - y0) % 3 == 2;
        for (int x = x0; x < x1; ++x) {
            // Odd courses shift by half a brick. In course 1, x = 3 gives 7 and is the upright
            // joint, and x = 4 gives 8, the first pixel of brick 1. The brick and course numbers
            // also feed the hash, so a whole brick shares one shade.
            const int brick = (x + (course % 2) * 4) / 8;
            const bool head = ((x + (course % 2) * 4) % 8) == 7;
            const float k = 0.88f + 0.24f * PixelCanvas::Hash01(brick, course, seed);
            c.Set(x, y, joint || head ? mortar : Shade(wall, k));
        }
    }
}

// Draws one column of one floor with its lower left corner at x0, y0. The three window styles part
// ways here: curtain wall and ribbon return early, and what remains is a single framed window.
void Cell(PixelCanvas& c, int x0, int y0, int h, const Look& look, uint32_t seed, int cellX,
          int cellY) {
    const int w = kColumn;
    if (look.curtainWall) {
        // The glass goes first, then the spandrel and the two mullions at x0 and x0 + 16. The
        // centre mullion starts at y0 + 3 so that it does not cut through the spandrel.
        Pane(c, x0 + 1, y0 + 3, x0 + w - 1, y0 + h, look, seed, cellX, cellY);
        c.Fill(x0, y0, x0 + w, y0 + 3, Shade(look.frame, 0.9f));  // spandrel at the floor
        c.Fill(x0, y0, x0 + 1, y0 + h, look.frame);               // mullion
        c.Fill(x0 + w / 2, y0 + 3, x0 + w / 2 + 1, y0 + h, Shade(look.frame, 0.95f));
        return;
    }
    if (look.brick) {
        Bricks(c, x0, y0, x0 + w, y0 + h, look.wall, seed + 5u);
    } else {
        c.Fill(x0, y0, x0 + w, y0 + h, look.wall);
    }
    if (look.ribbon) {
        // Shares are cut down to whole rows. With h = 64, windowY 0.38 and windowH 0.55 give 24
        // and 35, so the glass fills rows 24 to 58 and the dark line above it takes row 59. The
        // two shares must add up to less than 1 to leave room for that line.
        const int gy0 = y0 + static_cast<int>(static_cast<float>(h) * look.windowY);
        const int gy1 = gy0 + static_cast<int>(static_cast<float>(h) * look.windowH);
        Pane(c, x0, gy0, x0 + w, gy1, look, seed, cellX, cellY);
        c.Fill(x0, gy0, x0 + 1, gy1, look.frame);
        c.Fill(x0, gy1, x0 + w, gy1 + 1, Shade(look.wall, 0.8f));
        return;
    }
    // A windowW of 0.44 gives 14 of the 32 px, and wx then lands at x0 + 9, which leaves 9 px of
    // wall on either side.
    const int ww = static_cast<int>(static_cast<float>(w) * look.windowW);
    const int wh = static_cast<int>(static_cast<float>(h) * look.windowH);
    const int wx = x0 + (w - ww) / 2;
    const int wy = y0 + static_cast<int>(static_cast<float>(h) * look.windowY);
    // This fills a solid block that the glass or boards then cover, leaving one pixel of frame at
    // the sides and top and two rows below. The next fill turns the lowest row into a sill that
    // sticks out one more pixel on each side.
    c.Fill(wx - 1, wy - 2, wx + ww + 1, wy + wh + 1, look.frame);  // frame and sill
    c.Fill(wx - 2, wy - 2, wx + ww + 2, wy - 1, Shade(look.frame, 0.85f));
    // About six windows in ten are boarded. The separate seed keeps this choice apart from the lit
    // one, and the early return leaves out both the glass and the middle bar, while the frame
    // stays.
    if (look.boarded && PixelCanvas::Hash01(cellX, cellY, seed + 9u) < 0.6f) {
        const Color board = PaintColor(Paint::Plywood);
        for (int y = wy; y < wy + wh; ++y) {
            for (int x = wx; x < wx + ww; ++x) {
                // Boards are five rows high, the fifth being the dark seam. Rows count from the
                // window's own bottom, so each window starts with a full board.
                const bool seam = ((y - wy) % 5) == 4;
                c.Set(x, y,
                      seam ? Shade(board, 0.7f)
                           : Shade(board, 0.9f + 0.2f * PixelCanvas::Hash01(x, y, 3u)));
            }
        }
        return;
    }
    Pane(c, wx, wy, wx + ww, wy + wh, look, seed, cellX, cellY);
    c.Fill(wx + ww / 2, wy, wx + ww / 2 + 1, wy + wh, look.frame);  // the window's middle bar
}

void Floors(PixelCanvas& c, int y0, int h, const Look& look, uint32_t seed) {
    // Whole-number division: choose h as a multiple of kFacadeFloors, as rows left over at the top
    // belong to no cell.
    const int floorH = h / CityAtlas::kFacadeFloors;
    for (int f = 0; f < CityAtlas::kFacadeFloors; ++f) {
        for (int col = 0; col < CityAtlas::kFacadeColumns; ++col) {
            // Each cell gets the same seed, and the column and floor numbers make them differ.
            Cell(c, col * kColumn, y0 + f * floorH, floorH, look, seed, col, f);
        }
    }
    // Grain comes after the cells, since their fills would overwrite it. Curtain walls go without
    // it and keep smooth glass.
    if (!look.curtainWall) {
        c.Grain(0, y0, CityAtlas::kWidth, y0 + h, 0.06f, seed + 13u);
    }
}

// Shop windows with a door every fourth column and a coloured fascia above.
void ShopFront(PixelCanvas& c, int y0, int h, const Color& fascia, uint32_t seed) {
    const Color frame = PaintColor(Paint::MetalDark);
    const Color glass = Color::Hex(0x7fa9c4);
    // A fifth of the height, but at least 6 rows: h = 64 gives 12, and h = 20 gives 6 instead of
    // 4.
    const int fasciaH = std::max(6, h / 5);
    // The whole band starts as frame. Whatever the glass leaves bare stays visible as posts, as
    // the bar under the windows and as the row below the fascia.
    c.Fill(0, y0, CityAtlas::kWidth, y0 + h, frame);
    for (int col = 0; col < CityAtlas::kFacadeColumns; ++col) {
        const int x0 = col * kColumn;
        // Columns 1, 5, 9 and so on are doors. Their glass goes down to the ground, while windows
        // stand on three rows of frame.
        const bool door = col % 4 == 1;
        const int top = y0 + h - fasciaH - 1;
        const int bottom = door ? y0 : y0 + 3;
        for (int y = bottom; y < top; ++y) {
            const float t =
                static_cast<float>(y - bottom) / static_cast<float>(std::max(1, top - bottom));
            // Two pixels stay bare on the left and one on the right, which makes a post 3 px wide
            // between neighbouring columns.
            for (int x = x0 + 2; x < x0 + kColumn - 1; ++x) {
                // The lit inside shows through the lower glass.
                Color g = Lerp(Lerp(kWarm, glass, 0.45f), Shade(glass, 1.2f), t);
                if (door) {
                    g = Shade(glass, 0.7f + 0.3f * t);
                }
                c.Set(x, y, g);
            }
        }
        // Goods on display: a few blocks of colour behind the glass.
        if (!door) {
            for (int k = 0; k < 3; ++k) {
                // The same hash sets colour and height: 0.5 picks the second colour and makes the
                // block 3 + 3 = 6 rows high. The three blocks start 4, 12 and 20 px into the
                // column and end before its right post.
                const float hue = PixelCanvas::Hash01(col, k, seed);
                const Color goods = hue < 0.33f   ? Color::Hex(0xe8a23c)
                                    : hue < 0.66f ? Color::Hex(0xd95b5b)
                                                  : Color::Hex(0x5b8fd9);
                const int gx = x0 + 4 + k * 8;
                c.Fill(gx, y0 + 4, gx + 6, y0 + 4 + 3 + static_cast<int>(hue * 6.0f),
                       Shade(goods, 0.9f));
            }
        }
    }
    c.Fill(0, y0 + h - fasciaH, CityAtlas::kWidth, y0 + h, fascia);
    c.Fill(0, y0 + h - fasciaH, CityAtlas::kWidth, y0 + h - fasciaH + 1, Shade(fascia, 0.7f));
}

// The values are matched to the fields of Look by position, so reordering or inserting a field
// there changes each entry below. The trailing flags are brick, curtainWall, ribbon and boarded;
// those left out stay false.
Look LookOf(Facade f) {
    const Color blueGlass = Color::Hex(0x4f7fae);
    const Color darkGlass = Color::Hex(0x2a3a4c);
    switch (f) {
        case Facade::GlassBlue:
            // The 1, 1, 0 here and in the other curtain walls just fill the places of the window
            // shares, which Cell does not read for this style.
            return {Color::Hex(0x3f6f9f),
                    Color::Hex(0x5d95c9),
                    Color::Hex(0x9fb8cc),
                    1,
                    1,
                    0,
                    0.07f,
                    false,
                    true};
        case Facade::GlassTeal:
            return {Color::Hex(0x2f7f7f),
                    Color::Hex(0x4fa8a6),
                    Color::Hex(0x9cc4c0),
                    1,
                    1,
                    0,
                    0.06f,
                    false,
                    true};
        case Facade::GlassDark:
            return {Color::Hex(0x25303d),
                    Color::Hex(0x3a4e66),
                    Color::Hex(0x6c7886),
                    1,
                    1,
                    0,
                    0.1f,
                    false,
                    true};
        case Facade::GlassSilver:
            return {Color::Hex(0x8a99a6),
                    Color::Hex(0x9db4c6),
                    Color::Hex(0xd5dde3),
                    1,
                    1,
                    0,
                    0.05f,
                    false,
                    true};
        case Facade::OfficeBeige:
            return {Color::Hex(0xd8c8a8),
                    blueGlass,
                    Color::Hex(0x5a5f66),
                    1,
                    0.55f,
                    0.38f,
                    0.1f,
                    false,
                    false,
                    true};
        case Facade::OfficeGrey:
            return {Color::Hex(0xa9adb2),
                    darkGlass,
                    Color::Hex(0x3c4046),
                    1,
                    0.6f,
                    0.34f,
                    0.12f,
                    false,
                    false,
                    true};
        case Facade::OfficeWhite:
            return {Color::Hex(0xeeeeea),
                    Color::Hex(0x5a86b0),
                    Color::Hex(0x8a9098),
                    1,
                    0.5f,
                    0.4f,
                    0.1f,
                    false,
                    false,
                    true};
        case Facade::BrickRed:
            return {Color::Hex(0xa4483a),
                    darkGlass,
                    Color::Hex(0xeee8dc),
                    0.44f,
                    0.55f,
                    0.25f,
                    0.14f,
                    true};
        case Facade::BrickBrown:
            return {Color::Hex(0x7a5038),
                    darkGlass,
                    Color::Hex(0xe6dcc8),
                    0.44f,
                    0.55f,
                    0.25f,
                    0.14f,
                    true};
        case Facade::BrickOchre:
            return {Color::Hex(0xc08a4a),
                    darkGlass,
                    Color::Hex(0xf2eee4),
                    0.44f,
                    0.55f,
                    0.25f,
                    0.12f,
                    true};
        case Facade::ModernWhite:
            return {Color::Hex(0xf1efe9),
                    Color::Hex(0x48698a),
                    Color::Hex(0x30343a),
                    0.66f,
                    0.6f,
                    0.22f,
                    0.12f};
        case Facade::ModernCream:
            return {Color::Hex(0xe9dcc0),
                    Color::Hex(0x45607a),
                    Color::Hex(0x3a3a3a),
                    0.62f,
                    0.6f,
                    0.22f,
                    0.12f};
        case Facade::ModernGrey:
            return {Color::Hex(0xbcc2c8),
                    Color::Hex(0x3f5670),
                    Color::Hex(0xf0f0f0),
                    0.66f,
                    0.62f,
                    0.2f,
                    0.12f};
        case Facade::ModernPastel:
            return {Color::Hex(0xa9c9c2),
                    Color::Hex(0x40607a),
                    Color::Hex(0xf4f4f0),
                    0.6f,
                    0.6f,
                    0.22f,
                    0.12f};
        case Facade::Stone:
            return {PaintColor(Paint::Stone),
                    Color::Hex(0x34465a),
                    Color::Hex(0xb8a680),
                    0.4f,
                    0.7f,
                    0.16f,
                    0.12f};
        case Facade::Marble:
            return {PaintColor(Paint::StoneWhite),
                    Color::Hex(0x2f4157),
                    Color::Hex(0xc9c2b0),
                    0.4f,
                    0.7f,
                    0.16f,
                    0.1f};
        case Facade::Hospital:
            return {Color::Hex(0xf6f7f7),
                    Color::Hex(0x4f9db0),
                    Color::Hex(0xa7b3b8),
                    0.7f,
                    0.5f,
                    0.3f,
                    0.15f};
        case Facade::Mafia:
            return {Color::Hex(0x16181c),
                    Color::Hex(0x242a33),
                    Color::Hex(0x6a1016),
                    1,
                    1,
                    0,
                    0.04f,
                    false,
                    true};
        case Facade::School:
            return {PaintColor(Paint::SchoolOrange),
                    Color::Hex(0x3d5a73),
                    Color::Hex(0xf6f2ea),
                    0.62f,
                    0.6f,
                    0.22f,
                    0.1f,
                    true};
        case Facade::Police:
            return {Color::Hex(0xe9edf2),
                    Color::Hex(0x2b4468),
                    PaintColor(Paint::PoliceBlue),
                    0.6f,
                    0.55f,
                    0.25f,
                    0.2f};
        // Three flags are written out as false just to reach boarded, the last field.
        case Facade::Derelict:
            return {Color::Hex(0x8b8378),
                    Color::Hex(0x2b2e30),
                    Color::Hex(0x5c554c),
                    0.45f,
                    0.55f,
                    0.25f,
                    0.02f,
                    false,
                    false,
                    false,
                    true};
        // The shop facades do not get here, as PaintFacade returns before asking for a look. A new
        // facade without a case would have windows of zero size and no colours of its own.
        default:
            return {};
    }
}

}  // namespace

// h covers all floors for the gridded facades but a single storey for shops. Overlays for
// particular facades belong after Floors, which repaints the band.
void PaintFacade(PixelCanvas& canvas, Facade facade, int y0, int h, uint32_t seed) {
    // The painters add up to 13 to the seed for their separate hashes. Steps of 101 keep those
    // ranges from overlapping between facades painted with the same seed.
    const uint32_t s = seed + static_cast<uint32_t>(facade) * 101u;
    switch (facade) {
        case Facade::ShopRed:
            ShopFront(canvas, y0, h, PaintColor(Paint::AwningRed), s);
            return;
        case Facade::ShopGreen:
            ShopFront(canvas, y0, h, PaintColor(Paint::AwningGreen), s);
            return;
        case Facade::ShopBlue:
            ShopFront(canvas, y0, h, PaintColor(Paint::AwningBlue), s);
            return;
        case Facade::ShopYellow:
            ShopFront(canvas, y0, h, PaintColor(Paint::AwningYellow), s);
            return;
        default:
            break;
    }
    Floors(canvas, y0, h, LookOf(facade), s);
    if (facade == Facade::Mafia) {
        // Thin red lines along every floor.
        const int floorH = h / CityAtlas::kFacadeFloors;
        for (int f = 0; f < CityAtlas::kFacadeFloors; ++f) {
            // The line replaces the lowest of the three spandrel rows that Cell has just drawn,
            // using the same floor height as Floors.
            canvas.Fill(0, y0 + f * floorH, CityAtlas::kWidth, y0 + f * floorH + 1,
                        PaintColor(Paint::MafiaRed));
        }
    }
    if (facade == Facade::Derelict) {
        // Stains running down from the sills.
        for (int col = 0; col < CityAtlas::kFacadeColumns; ++col) {
            // One stripe per column, starting 4 to 24 px in: a hash of 0.5 gives 14. At 3 px wide
            // it stays within its column. It is blended over the full height, so windows and
            // boards still show through.
            const int x =
                col * kColumn + 4 + static_cast<int>(PixelCanvas::Hash01(col, 0, s) * 20.0f);
            canvas.BlendRect(x, y0, x + 3, y0 + h, Color::Hex(0x4a4238), 0.35f);
        }
    }
}

}  // namespace content
