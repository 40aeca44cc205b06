/*
 * Paints the city layout into a top-down texture, and each landmark's name into a small
 * transparent one. MapPainter lays flat shapes over one another on a single canvas, so whatever is
 * painted later hides what lies beneath, and landmarks come last to keep their icons whole. Layout
 * data stays in metres until X, Y or a multiplication by the pixel density turns it into pixels,
 * with rows counted from the south edge. Labels take a separate path: two canvases, one for colour
 * and one for coverage, are merged into one RGBA buffer.
 */
#include "content/city/CityMapPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/PixelCanvas.h"
#include "content/city/StrokeFont.h"
#include "platform/render/Texture2D.h"

namespace content {
namespace {

using engine::Color;

// `fill` paints the landmark's tiers, while `icon` colours both its outline and the round badge
// that carries the white glyph.
struct Look {
    Color fill;
    Color icon;
    char glyph;
};

// Glyphs are not unique: shop and mafia share 'M', president and police share 'P', so the colours
// have to differ. There is no default case, which lets compilers that check enum switches point
// out a newly added kind; until it has a case, it gets the white and black fallback with a blank
// glyph.
Look LookOf(LandmarkKind kind) {
    switch (kind) {
        case LandmarkKind::Bank:
            return {Color::Hex(0xe8c25a), Color::Hex(0xc99a1c), '$'};
        case LandmarkKind::Shop:
            return {Color::Hex(0x7cc48a), Color::Hex(0x2f9a4e), 'M'};
        case LandmarkKind::Jewellery:
            return {Color::Hex(0xb59be0), Color::Hex(0x7a4fc4), 'J'};
        case LandmarkKind::Gold:
            return {Color::Hex(0xf0cf6a), Color::Hex(0xd4a017), 'G'};
        case LandmarkKind::Hospital:
            return {Color::Hex(0xffffff), Color::Hex(0xe02828), '+'};
        case LandmarkKind::President:
            return {Color::Hex(0xf4f0e4), Color::Hex(0x1f3f9a), 'P'};
        case LandmarkKind::Gangsters:
            return {Color::Hex(0xa9876a), Color::Hex(0x6b4a2e), 'X'};
        case LandmarkKind::Mafia:
            return {Color::Hex(0x3a3036), Color::Hex(0xb3141c), 'M'};
        case LandmarkKind::School:
            return {Color::Hex(0xf2a35e), Color::Hex(0xe07b2e), 'S'};
        case LandmarkKind::Police:
            return {Color::Hex(0x86a8e0), Color::Hex(0x1f4fa8), 'P'};
        case LandmarkKind::Helipad:
            return {Color::Hex(0xc9d3dd), Color::Hex(0xe0a800), 'H'};
        case LandmarkKind::Count:
            break;
    }
    return {Color::white(), Color::black(), ' '};
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // std::toupper is undefined for negative values other than EOF, so a char that may be
        // signed goes through unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

class MapPainter {
public:
    // The canvas is the area times the density, rounded, so 600 m at 2 pixels a metre gives 1200
    // pixels; at least 1 keeps a tiny area from giving an empty canvas. Its starting colour shows
    // wherever no later shape lands. The city is held by reference and must outlive the painter.
    MapPainter(const CityLayout& city, const Rect& area, float ppm)
        : city_(city),
          area_(area),
          ppm_(ppm),
          canvas_(std::max(1, static_cast<int>(std::lround(area.width() * ppm))),
                  std::max(1, static_cast<int>(std::lround(area.depth() * ppm))),
                  Color::Hex(0xcfdcb8)) {}

    // The order of the steps is the stacking order. Water goes first so that the walkable bounds
    // cover it where they overlap, and each later step adds finer detail on top.
    std::shared_ptr<engine::Texture2D> Run() {
        const Waterfront& w = city_.waterfront;
        FillRect(w.water, Color::Hex(0x5aa9d6));
        FillRect(city_.bounds, Color::Hex(0xe2ddd2));
        FillRect(w.promenade, Color::Hex(0xe9d9b2));
        FillRect(city_.land, Color::Hex(0xf7f6f2));  // the streets
        for (const Rect& belt : city_.belt) {
            FillRect(belt, Color::Hex(0xdcd5c6));
        }
        // Blocks hide most of the land colour painted above; what stays visible between their
        // slabs is the streets.
        for (const Block& b : city_.blocks) {
            FillRect(b.slab, Color::Hex(0xdcd5c6));
        }
        for (const OpenArea& p : city_.parks) {
            FillRect(p.area, Color::Hex(0x8cc56c));
            const Rect& a = p.area;
            // Two paths 5 m wide cross in the middle of the park.
            FillRect({a.centerX() - 2.5f, a.minZ, a.centerX() + 2.5f, a.maxZ},
                     Color::Hex(0xe6dcc8));
            FillRect({a.minX, a.centerZ() - 2.5f, a.maxX, a.centerZ() + 2.5f},
                     Color::Hex(0xe6dcc8));
            // The pond sits north-east of the crossing and scales with the park. In a 50 by 50 m
            // park its radius is 7 m and its centre 11 m from each path's middle, so its edge
            // stays 4 m away, clear of the path's 2.5 m half width.
            const float r = std::min(a.width(), a.depth()) * 0.14f;
            Disc(a.centerX() + a.width() * 0.22f, a.centerZ() + a.depth() * 0.22f, r,
                 Color::Hex(0x5aa9d6));
        }
        for (const OpenArea& s : city_.squares) {
            FillRect(s.area, Color::Hex(0xeadfc9));
            Disc(s.area.centerX(), s.area.centerZ(), 5.0f, Color::Hex(0x5aa9d6));
        }
        CentreLines();
        for (const Building& b : city_.buildings) {
            // Landmarks are buildings too; they are left for DrawLandmark, which paints them in
            // their own colours.
            if (b.landmark >= 0) {
                continue;
            }
            // Taller means darker, levelling off at 110 m. A 55 m roof gives t = 0.5 and the
            // colour (0.55, 0.59, 0.65); the outline takes 0.8 of that, so neighbours of equal
            // height still stand apart.
            const float t = std::clamp(b.roofHeight / 110.0f, 0.0f, 1.0f);
            const Color c{0.66f - 0.22f * t, 0.69f - 0.2f * t, 0.73f - 0.16f * t, 1.0f};
            for (const Tier& tier : b.tiers) {
                FillRect(tier.rect, c);
            }
            Outline(b.footprint, Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1.0f});
        }
        for (const Ramp& r : city_.ramps) {
            Disc(r.foot.x, r.foot.z, 2.0f, Color::Hex(0xf3c623));
        }
        for (const Landmark& l : city_.landmarks) {
            DrawLandmark(l);
        }
        return canvas_.TakeTexture();
    }

private:
    // X and Y turn world metres into canvas pixels. The area's south-west corner becomes (0, 0)
    // and Y grows to the north, so nothing needs flipping here.
    float X(float x) const { return (x - area_.minX) * ppm_; }
    float Y(float z) const { return (z - area_.minZ) * ppm_; }

    // Edges are rounded rather than sizes, so two rectangles that share an edge in the world get
    // the same pixel coordinate for it.
    void FillRect(const Rect& r, const Color& c) {
        canvas_.Fill(
            static_cast<int>(std::lround(X(r.minX))), static_cast<int>(std::lround(Y(r.minZ))),
            static_cast<int>(std::lround(X(r.maxX))), static_cast<int>(std::lround(Y(r.maxZ))), c);
    }
    void Outline(const Rect& r, const Color& c) {
        // Half a metre wide, but never below one pixel, so outlines survive at low densities: 2
        // pixels a metre gives 1 pixel, 4 gives 2.
        const float w = std::max(1.0f, ppm_ * 0.5f);
        canvas_.Line(X(r.minX), Y(r.minZ), X(r.maxX), Y(r.minZ), w, c);
        canvas_.Line(X(r.maxX), Y(r.minZ), X(r.maxX), Y(r.maxZ), w, c);
        canvas_.Line(X(r.maxX), Y(r.maxZ), X(r.minX), Y(r.maxZ), w, c);
        canvas_.Line(X(r.minX), Y(r.maxZ), X(r.minX), Y(r.minZ), w, c);
    }
    void Disc(float x, float z, float r, const Color& c) { canvas_.Disc(X(x), Y(z), r * ppm_, c); }

    // Lines run from crossing middle to crossing middle, so those of joining streets meet there.
    // Segment ends must be valid indices into the nodes; they are not checked.
    void CentreLines() {
        const StreetGraph& s = city_.streets;
        const Color line = Color::Hex(0xf2c94c);
        for (const StreetSegment& seg : s.segments) {
            const engine::Vector3 a = s.nodes[static_cast<size_t>(seg.from)].position;
            const engine::Vector3 b = s.nodes[static_cast<size_t>(seg.to)].position;
            canvas_.Line(X(a.x), Y(a.z), X(b.x), Y(b.z), std::max(1.0f, ppm_ * 0.4f), line);
        }
    }

    // Needs `l.building` to be a valid index, because the default of -1 would read outside the
    // buildings. The tiers come from that building, the outline and badge position from the
    // landmark's own footprint.
    void DrawLandmark(const Landmark& l) {
        const Look look = LookOf(l.kind);
        const Building& b = city_.buildings[static_cast<size_t>(l.building)];
        for (const Tier& t : b.tiers) {
            FillRect(t.rect, look.fill);
        }
        Outline(l.footprint, look.icon);
        const float cx = l.footprint.centerX(), cz = l.footprint.centerZ();
        const float r = 9.0f;
        // A white disc 1.2 m larger goes under the badge and leaves a ring that parts it from a
        // fill of similar colour.
        Disc(cx, cz, r + 1.2f, Color::white());
        Disc(cx, cz, r, look.icon);
        // The glyph's height in pixels, since the canvas calls below take pixels while Disc takes
        // metres: 9.9 m, or 19.8 pixels at 2 a metre.
        const float gh = r * 1.1f * ppm_;
        if (look.glyph == '+') {
            canvas_.Line(X(cx), Y(cz) - gh * 0.45f, X(cx), Y(cz) + gh * 0.45f, gh * 0.28f,
                         Color::white());
            canvas_.Line(X(cx) - gh * 0.45f, Y(cz), X(cx) + gh * 0.45f, Y(cz), gh * 0.28f,
                         Color::white());
        } else if (look.glyph == '*') {
            // A star of five strokes.
            for (int k = 0; k < 5; ++k) {
                const float a0 = 6.2831853f * static_cast<float>(k * 2) / 5.0f;
                const float a1 = 6.2831853f * static_cast<float>(k * 2 + 2) / 5.0f;
                canvas_.Line(X(cx) + std::sin(a0) * gh * 0.45f, Y(cz) + std::cos(a0) * gh * 0.45f,
                             X(cx) + std::sin(a1) * gh * 0.45f, Y(cz) + std::cos(a1) * gh * 0.45f,
                             gh * 0.1f, Color::white());
            }
        } else if (look.glyph == '$') {
            StrokeFont::Draw(canvas_, "B", X(cx) - gh * 0.33f, Y(cz) - gh * 0.5f, gh, gh * 0.16f,
                             Color::white());
        } else {
            const std::string g(1, look.glyph);
            StrokeFont::Draw(canvas_, g, X(cx) - gh * 0.33f, Y(cz) - gh * 0.5f, gh, gh * 0.16f,
                             Color::white());
        }
    }

    const CityLayout& city_;
    Rect area_;
    float ppm_;
    PixelCanvas canvas_;
};

}  // namespace

// The facade's sign wins; without one, a name such as "bank" becomes "BANK".
std::string MapLabelText(const Landmark& landmark) {
    return landmark.sign.empty() ? Upper(landmark.name) : landmark.sign;
}

// Draws the same text twice, thin and dark for the colour and thick for the alpha, so the extra
// thickness shows as a white outline. `pixelsPerMetre` must be above zero, as `size` is divided by
// it.
std::shared_ptr<engine::Texture2D> DrawMapLabel(std::string_view text, float height,
                                                float pixelsPerMetre, engine::Vector2& size) {
    // Letters h pixels tall, with room round them for the outline.
    const float h = height * pixelsPerMetre;
    // Wide enough for the thick strokes, which reach 0.21 h past their centre line. Letters 10 m
    // tall at 2 pixels a metre give h = 20, a margin of 6 and a picture 32 pixels tall.
    const float margin = h * 0.3f;
    const int width =
        std::max(1, static_cast<int>(std::ceil(StrokeFont::Width(text, h) + 2 * margin)));
    const int tall = std::max(1, static_cast<int>(std::ceil(h + 2 * margin)));
    // The colours on white, and the outline's coverage as the clear background's alpha.
    PixelCanvas colour(width, tall, Color::white());
    PixelCanvas cover(width, tall, Color::black());
    StrokeFont::Draw(colour, text, margin, margin, h, h * 0.18f, Color::Hex(0x1d2733));
    // Strokes of 0.42 h against 0.18 h leave an outline of 0.12 h on either side. Both calls must
    // share text, origin and height, or the outline would slip off the letters.
    StrokeFont::Draw(cover, text, margin, margin, h, h * 0.42f, Color::white());
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(tall) * 4);
    size_t i = 0;
    for (int y = 0; y < tall; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color c = colour.Get(x, y);
            // The cover canvas holds only greys, so one channel is enough for the alpha. Clear
            // pixels keep white as their colour, which avoids a dark fringe where filtering blends
            // them with the outline.
            const float a = cover.Get(x, y).r;
            rgba[i++] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
            rgba[i++] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
            rgba[i++] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
            rgba[i++] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(width, tall);
    texture->SetPixelData(std::move(rgba));
    texture->name = "MapLabel";
    texture->wrapMode = engine::WrapMode::Clamp;
    // Taken from the rounded pixel counts, not from the text's exact width, so a quad of this size
    // shows the picture without stretching it.
    size = {static_cast<float>(width) / pixelsPerMetre, static_cast<float>(tall) / pixelsPerMetre};
    return texture;
}

std::shared_ptr<engine::Texture2D> DrawCityMap(const CityLayout& city, const Rect& area,
                                               float pixelsPerMetre) {
    auto texture = MapPainter(city, area, pixelsPerMetre).Run();
    texture->name = "CityMap";
    // Clamping keeps filtering at one edge from mixing in pixels of the opposite edge.
    texture->wrapMode = engine::WrapMode::Clamp;
    return texture;
}

}  // namespace content
