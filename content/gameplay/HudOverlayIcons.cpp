/*
 * Draws the overlay icons and the language flags in code and registers each with the RenderWorld
 * under the name that images ask for. Icons are functions that lay shapes on a HudIconPainter, in
 * coordinates around a centre of (0, 0) with y upward; flags are layered on a FlagPainter, whose
 * coordinates run from 0 to 1. In both, order matters, because a later shape covers or cuts what
 * is already there. PaintOverlayIcons drives it all, with a fresh painter for each picture, so no
 * shape or drawing mode carries over to the next.
 */
#include "content/gameplay/HudOverlayIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ContentTables.h"
#include "content/gameplay/HudIconPainter.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"

namespace content {
namespace {

using P = HudIconPainter;
using V = engine::Vector2;
using engine::Color;

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

// Shared by Speaker and SpeakerOff, so both icons keep the same body when one replaces the other.
void SpeakerBody(P& p) {
    p.Box({-0.55f, 0}, {0.16f, 0.22f}, 0.04f);
    p.Polygon({{-0.45f, 0.22f}, {0.05f, 0.62f}, {0.05f, -0.62f}, {-0.45f, -0.22f}});
}

void Speaker(P& p) {
    SpeakerBody(p);
    p.Arc({0.1f, 0}, 0.4f, 0.11f, -50.0f, 50.0f);
    p.Arc({0.1f, 0}, 0.66f, 0.11f, -50.0f, 50.0f);
}

// The wide cut comes first and the thinner bar is drawn inside it, which leaves a clear gap on
// both sides of the bar. In the other order the cut would remove the bar. The picture to strike
// through must already be painted.
void Silenced(P& p, V from, V to) {
    p.Cut().Line(from, to, 0.3f);
    p.Add().Line(from, to, 0.12f);
}

void SpeakerOff(P& p) {
    SpeakerBody(p);
    p.Line({0.3f, 0.3f}, {0.8f, -0.3f}, 0.13f);
    p.Line({0.3f, -0.3f}, {0.8f, 0.3f}, 0.13f);
}

void Note(P& p) {
    p.Disc({-0.42f, -0.5f}, 0.22f);
    p.Disc({0.38f, -0.36f}, 0.22f);
    p.Line({-0.25f, -0.5f}, {-0.25f, 0.52f}, 0.1f);
    p.Line({0.55f, -0.36f}, {0.55f, 0.68f}, 0.1f);
    p.Polygon({{-0.3f, 0.56f}, {0.6f, 0.72f}, {0.6f, 0.5f}, {-0.3f, 0.34f}});
}

void NoteOff(P& p) {
    Note(p);
    Silenced(p, {-0.78f, 0.78f}, {0.78f, -0.78f});
}

void Gear(P& p) {
    p.Disc({0, 0}, 0.58f);
    for (int k = 0; k < 8; ++k) {
        // Eight teeth, 45 degrees apart. `along` points outward and `across` is the same vector
        // turned by a quarter, so at(r, w) means r out from the centre and w sideways. For k = 2,
        // at(0.86, 0.11) is (-0.11, 0.86), a corner at the top of the gear.
        const float a = static_cast<float>(k) * kPi / 4.0f;
        const V along{std::cos(a), std::sin(a)};
        const V across{-along.y, along.x};
        const auto at = [&](float r, float w) {
            return V{along.x * r + across.x * w, along.y * r + across.y * w};
        };
        // The tooth starts at 0.5, inside the disc of radius 0.58, so no seam shows between them.
        p.Polygon({at(0.5f, -0.15f), at(0.86f, -0.11f), at(0.86f, 0.11f), at(0.5f, 0.15f)});
    }
    p.Cut().Disc({0, 0}, 0.24f);
    p.Add();
}

void Screen(P& p) {
    p.Box({0, 0.14f}, {0.82f, 0.52f}, 0.08f);
    p.Cut().Box({0, 0.16f}, {0.68f, 0.38f}, 0.03f);
    // Back to adding before the stand, since a cut stays in force for every shape that follows it.
    p.Add().Box({0, -0.5f}, {0.09f, 0.14f}, 0.0f);
    p.Box({0, -0.66f}, {0.4f, 0.06f}, 0.05f);
}

void Gamepad(P& p) {
    p.Box({0, 0.02f}, {0.78f, 0.34f}, 0.3f);
    p.Disc({-0.52f, -0.22f}, 0.3f);
    p.Disc({0.52f, -0.22f}, 0.3f);
    // One cut serves the four shapes below: two crossed bars for the direction pad and two discs
    // for the buttons.
    p.Cut().Box({-0.42f, 0.02f}, {0.2f, 0.06f}, 0.0f);
    p.Box({-0.42f, 0.02f}, {0.06f, 0.2f}, 0.0f);
    p.Disc({0.36f, 0.12f}, 0.08f);
    p.Disc({0.56f, -0.06f}, 0.08f);
    p.Add();
}

void Globe(P& p) {
    p.Ring({0, 0}, 0.78f, 0.1f);
    p.Line({-0.78f, 0}, {0.78f, 0}, 0.08f);
    p.Line({0, -0.78f}, {0, 0.78f}, 0.08f);
    // At height 0.44 a circle of radius 0.78 is about 0.64 wide to each side, so these lines end
    // within the ring.
    p.Line({-0.62f, 0.44f}, {0.62f, 0.44f}, 0.07f);
    p.Line({-0.62f, -0.44f}, {0.62f, -0.44f}, 0.07f);
    // Meridians, as parts of large circles centred outside the globe. This one reaches x = 0.92 -
    // 1.2 = -0.28 at the middle, and its ends come to about (-0.01, 0.76) and (-0.01, -0.76),
    // close to the poles. The next line mirrors it.
    p.Arc({0.92f, 0}, 1.2f, 0.08f, 141.0f, 219.0f);
    p.Arc({-0.92f, 0}, 1.2f, 0.08f, -39.0f, 39.0f);
}

void Shield(P& p) {
    p.Polygon(
        {{0, 0.86f}, {0.7f, 0.6f}, {0.62f, -0.15f}, {0, -0.86f}, {-0.62f, -0.15f}, {-0.7f, 0.6f}});
    p.Cut().Line({-0.3f, 0.0f}, {-0.06f, -0.26f}, 0.13f);
    p.Line({-0.06f, -0.26f}, {0.34f, 0.28f}, 0.13f);
    p.Add();
}

void Handle(P& p) {
    p.Line({-0.82f, 0}, {0.82f, 0}, 0.12f);
    p.Disc({0.18f, 0}, 0.3f);
    p.Cut().Disc({0.18f, 0}, 0.14f);
    p.Add();
}

void Phone(P& p) {
    // The handset's grip. The arc ends at (-0.4, 0.46) and (0.46, -0.4), and the two discs sit
    // over those ends as earpiece and mouthpiece; moving the arc means moving them too.
    p.Arc({0.46f, 0.46f}, 0.86f, 0.26f, 180.0f, 270.0f);
    p.Disc({-0.38f, 0.5f}, 0.22f);
    p.Disc({0.5f, -0.38f}, 0.22f);
    p.Arc({-0.1f, -0.1f}, 0.55f, 0.09f, 10.0f, 80.0f);
    p.Arc({-0.1f, -0.1f}, 0.82f, 0.09f, 15.0f, 75.0f);
}

// A hand pointing up, or (flipped) down.
void Hand(P& p, bool down) {
    // Only the y values are multiplied by s, so the hand is mirrored and not rotated: the thumb
    // stays on the left in both versions.
    const float s = down ? -1.0f : 1.0f;
    p.Box({-0.16f, 0.36f * s}, {0.14f, 0.5f}, 0.14f);  // the pointing finger
    p.Box({0.1f, -0.32f * s}, {0.44f, 0.42f}, 0.24f);  // palm and folded fingers
    p.Disc({0.14f, 0.06f * s}, 0.15f);
    p.Disc({0.4f, 0.02f * s}, 0.14f);
    p.Line({-0.5f, -0.1f * s}, {-0.26f, -0.32f * s}, 0.2f);  // thumb
}

void Check(P& p) {
    p.Line({-0.62f, 0.02f}, {-0.16f, -0.46f}, 0.2f);
    p.Line({-0.16f, -0.46f}, {0.66f, 0.5f}, 0.2f);
}

void Lock(P& p) {
    p.Box({0, -0.26f}, {0.56f, 0.44f}, 0.1f);
    p.Arc({0, 0.22f}, 0.36f, 0.14f, 0.0f, 180.0f);
    // The shackle's half circle ends at (-0.36, 0.22) and (0.36, 0.22); these lines carry both
    // ends on down towards the body.
    p.Line({-0.36f, 0.22f}, {-0.36f, 0.08f}, 0.14f);
    p.Line({0.36f, 0.22f}, {0.36f, 0.08f}, 0.14f);
    p.Cut().Disc({0, -0.16f}, 0.11f);
    p.Box({0, -0.36f}, {0.04f, 0.14f}, 0.02f);
    p.Add();
}

void Parking(P& p) {
    p.Box({0, 0}, {0.82f, 0.82f}, 0.2f);
    p.Cut().Box({0, 0}, {0.68f, 0.68f}, 0.12f);
    p.Add().Line({-0.22f, -0.46f}, {-0.22f, 0.46f}, 0.17f);
    // The bowl of the P. Its ends lie at 0.2 + 0.26 = 0.46 and 0.2 - 0.26 = -0.06, the heights of
    // the two short lines that join it to the stem.
    p.Arc({-0.02f, 0.2f}, 0.26f, 0.17f, -90.0f, 90.0f);
    p.Line({-0.22f, 0.46f}, {-0.02f, 0.46f}, 0.17f);
    p.Line({-0.22f, -0.06f}, {-0.02f, -0.06f}, 0.17f);
}

void Cross(P& p) {
    p.Line({-0.55f, 0.55f}, {0.55f, -0.55f}, 0.22f);
    p.Line({-0.55f, -0.55f}, {0.55f, 0.55f}, 0.22f);
}

// Flags --------------------------------------------------------------------------------------

// A small flag in full colour; coordinates from (0, 0) bottom left to (1, 1) top right.
class FlagPainter {
public:
    // The 3 to 2 shape matters to the round forms: Disc, Line and Star stretch u by 96 / 64 = 1.5,
    // so their radii and widths are fractions of the flag's height.
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    FlagPainter() : texture_(std::make_shared<engine::Texture2D>(kWidth, kHeight)) {}

    // The base of all the shapes. `inside` gets a point in flag coordinates and says whether the
    // shape covers it; it is called nine times per pixel, so it should stay cheap. The alpha of
    // `c` is not used.
    template <class Inside>
    void Paint(Color c, Inside inside) {
        constexpr int kSamples = 3;  // per side, for smooth edges
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float u = (x + (sx + 0.5f) / kSamples) / kWidth;
                        const float v = (y + (sy + 0.5f) / kSamples) / kHeight;
                        hits += inside(u, v) ? 1 : 0;
                    }
                }
                if (hits == 0) {
                    continue;
                }
                // The share of samples hit is the share of new colour: 3 of 9 moves the pixel a
                // third of the way from its old colour to `c`. This is why edges blend with
                // whatever was painted before, and why a background has to come first.
                const float a = static_cast<float>(hits) / (kSamples * kSamples);
                const Color was = texture_->GetPixel(x, y);
                texture_->SetPixel(x, y,
                                   {was.r + (c.r - was.r) * a, was.g + (c.g - was.g) * a,
                                    was.b + (c.b - was.b) * a, 1.0f});
            }
        }
    }
    void Fill(Color c) {
        Paint(c, [](float, float) { return true; });
    }
    // Bands from the top down (horizontal) or from the left (vertical), by weight.
    void Bands(bool horizontal, std::vector<std::pair<Color, float>> bands) {
        // Weights are relative and need a positive sum. Weights 1, 2, 1 give the ranges 0 to 0.25,
        // 0.25 to 0.75 and 0.75 to 1.
        float total = 0.0f;
        for (const auto& band : bands) {
            total += band.second;
        }
        float from = 0.0f;
        for (const auto& [colour, weight] : bands) {
            const float a = from / total;
            const float b = (from + weight) / total;
            Paint(colour, [=](float u, float v) {
                // v grows upward while horizontal bands are listed from the top, hence the
                // reversal.
                const float t = horizontal ? 1.0f - v : u;
                return t >= a && t <= b;
            });
            from += weight;
        }
    }
    void Disc(Color c, float cu, float cv, float r) {
        Paint(c, [=](float u, float v) {
            const float du = (u - cu) * kWidth / kHeight;
            const float dv = v - cv;
            return du * du + dv * dv <= r * r;
        });
    }
    void Box(Color c, float u0, float v0, float u1, float v1) {
        Paint(c, [=](float u, float v) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; });
    }
    // Covers the points within half of `width` of the segment, which gives round ends. The two end
    // points must differ, as the squared length is a divisor.
    void Line(Color c, float u0, float v0, float u1, float v1, float width) {
        const float aspect = static_cast<float>(kWidth) / kHeight;
        Paint(c, [=](float u, float v) {
            const float ax = u0 * aspect, bx = u1 * aspect, px = u * aspect;
            const float dx = bx - ax, dy = v1 - v0;
            // The nearest place on the segment, 0 at the first end and 1 at the second; the clamp
            // stops the line from running on past its ends.
            const float t =
                std::clamp(((px - ax) * dx + (v - v0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            const float ex = px - (ax + dx * t), ey = v - (v0 + dy * t);
            return ex * ex + ey * ey <= width * width * 0.25f;
        });
    }
    void Star(Color c, float cu, float cv, float r, float turnDeg = 0.0f) {
        const float aspect = static_cast<float>(kWidth) / kHeight;
        Paint(c, [=](float u, float v) {
            const float x = (u - cu) * aspect;
            const float y = v - cv;
            // Inside when every edge of the pentagram's outline has the point on its inner side.
            float angle = std::atan2(y, x) - (90.0f + turnDeg) * kPi / 180.0f;
            const float sector = 2.0f * kPi / 5.0f;
            // Folds all five arms onto one sector, measured from its middle. fmod keeps the sign
            // of a negative angle, so the sector is added and the remainder taken again: -100
            // degrees becomes -28, then 44, and 8 after taking off the half sector.
            angle = std::fmod(std::fmod(angle, sector) + sector, sector) - sector / 2.0f;
            const float d = std::sqrt(x * x + y * y);
            // Radius of the star's edge at this angle: from the tip (r) to the notch (0.38 r).
            const float inner = r * 0.382f;
            // t is 0 in the middle of the sector, where the edge lies at r, and 1 at its borders,
            // where the formula comes down to `inner`.
            const float t = std::abs(angle) / (sector / 2.0f);
            const float edge = r * inner / (inner + (r - inner) * t);
            return d <= edge;
        });
    }

    // To be called after the last shape, since Apply runs here, once for the whole picture. The
    // texture is then shared with the caller.
    std::shared_ptr<engine::Texture2D> Finish() {
        texture_->Apply();
        return texture_;
    }

private:
    std::shared_ptr<engine::Texture2D> texture_;
};

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{0.85f, 0.13f, 0.17f, 1.0f};
constexpr Color kBlue{0.0f, 0.2f, 0.55f, 1.0f};
constexpr Color kGreen{0.0f, 0.55f, 0.3f, 1.0f};
constexpr Color kYellow{1.0f, 0.82f, 0.0f, 1.0f};

// Matches the exact language name and paints from the background up. A name without a branch gets
// a plain fill, so a new language still has a picture.
void PaintFlag(const std::string& language, FlagPainter& f) {
    if (language == "French") {
        f.Bands(false, {{kBlue, 1}, {kWhite, 1}, {kRed, 1}});
    } else if (language == "German") {
        f.Bands(true, {{{0.05f, 0.05f, 0.05f, 1}, 1}, {kRed, 1}, {kYellow, 1}});
    } else if (language == "Spanish") {
        f.Bands(true, {{kRed, 1}, {kYellow, 2}, {kRed, 1}});
    } else if (language == "English") {
        f.Fill({0.0f, 0.14f, 0.45f, 1});
        // Each white stroke goes under a narrower red one, and the upright cross covers the
        // diagonals. The white bars look equally thick because 0.24 of 64 and 0.16 of 96 are both
        // about 15 pixels.
        f.Line(kWhite, 0, 0, 1, 1, 0.2f);
        f.Line(kWhite, 0, 1, 1, 0, 0.2f);
        f.Line(kRed, 0, 0, 1, 1, 0.07f);
        f.Line(kRed, 0, 1, 1, 0, 0.07f);
        f.Box(kWhite, 0.0f, 0.38f, 1.0f, 0.62f);
        f.Box(kWhite, 0.42f, 0.0f, 0.58f, 1.0f);
        f.Box(kRed, 0.0f, 0.43f, 1.0f, 0.57f);
        f.Box(kRed, 0.455f, 0.0f, 0.545f, 1.0f);
    } else if (language == "Portuguese") {
        f.Bands(false, {{{0.0f, 0.4f, 0.0f, 1}, 2}, {kRed, 3}});
        // The bands weigh 2 and 3, so they meet at 0.4, where the discs are centred.
        f.Disc(kYellow, 0.4f, 0.5f, 0.22f);
        f.Disc(kRed, 0.4f, 0.5f, 0.14f);
        f.Disc(kWhite, 0.4f, 0.5f, 0.09f);
    } else if (language == "Italian") {
        f.Bands(false, {{kGreen, 1}, {kWhite, 1}, {kRed, 1}});
    } else if (language == "Russian") {
        f.Bands(true, {{kWhite, 1}, {kBlue, 1}, {kRed, 1}});
    } else if (language == "Turkish") {
        f.Fill({0.89f, 0.04f, 0.09f, 1});
        f.Disc(kWhite, 0.38f, 0.5f, 0.25f);
        // The crescent is a white disc partly covered by one in the background colour. The shift
        // of 0.04 counts as 0.06 of the height, so the smaller disc reaches 0.26 to the right,
        // past the white one's 0.25, and the crescent opens on that side.
        f.Disc({0.89f, 0.04f, 0.09f, 1}, 0.42f, 0.5f, 0.2f);
        f.Star(kWhite, 0.6f, 0.5f, 0.12f, -90.0f);
    } else if (language == "Arabic") {
        f.Fill({0.0f, 0.42f, 0.21f, 1});
        f.Box(kWhite, 0.22f, 0.52f, 0.78f, 0.62f);
        f.Line(kWhite, 0.25f, 0.3f, 0.75f, 0.3f, 0.05f);
        f.Box(kWhite, 0.7f, 0.26f, 0.73f, 0.36f);
    } else if (language == "Hindi") {
        f.Bands(true, {{{1.0f, 0.6f, 0.2f, 1}, 1}, {kWhite, 1}, {{0.07f, 0.53f, 0.03f, 1}, 1}});
        // Three discs, each smaller than the last, leave a blue ring with a blue dot in its
        // middle.
        f.Disc({0.0f, 0.0f, 0.5f, 1}, 0.5f, 0.5f, 0.13f);
        f.Disc(kWhite, 0.5f, 0.5f, 0.1f);
        f.Disc({0.0f, 0.0f, 0.5f, 1}, 0.5f, 0.5f, 0.035f);
    } else if (language == "Indonesian") {
        f.Bands(true, {{kRed, 1}, {kWhite, 1}});
    } else if (language == "Japanese") {
        f.Fill(kWhite);
        f.Disc({0.74f, 0.0f, 0.15f, 1}, 0.5f, 0.5f, 0.3f);
    } else if (language == "Korean") {
        f.Fill(kWhite);
        f.Disc({0.8f, 0.1f, 0.2f, 1}, 0.5f, 0.5f, 0.25f);
        // Covers the lower half of the red disc: 0.0625 is its radius 0.25 squared, and 1.5 is the
        // same stretch of u that Disc applies.
        f.Paint({0.0f, 0.2f, 0.55f, 1}, [](float u, float v) {
            const float du = (u - 0.5f) * 1.5f;
            const float dv = v - 0.5f;
            return du * du + dv * dv <= 0.0625f && dv < 0.0f;
        });
        const Color ink{0.05f, 0.05f, 0.05f, 1};
        for (const float u : {0.14f, 0.86f}) {
            for (const float v : {0.18f, 0.82f}) {
                f.Box(ink, u - 0.07f, v - 0.1f, u + 0.07f, v + 0.1f);
            }
        }
    } else if (language == "Chinese") {
        f.Fill({0.87f, 0.16f, 0.06f, 1});
        f.Star(kYellow, 0.18f, 0.72f, 0.16f);
        f.Star(kYellow, 0.34f, 0.9f, 0.05f, 20.0f);
        f.Star(kYellow, 0.41f, 0.79f, 0.05f, 40.0f);
        f.Star(kYellow, 0.41f, 0.64f, 0.05f, 0.0f);
        f.Star(kYellow, 0.34f, 0.53f, 0.05f, 20.0f);
    } else if (language == "Thai") {
        f.Bands(true,
                {{kRed, 1}, {kWhite, 1}, {{0.18f, 0.16f, 0.45f, 1}, 2}, {kWhite, 1}, {kRed, 1}});
    } else if (language == "Vietnamese") {
        f.Fill({0.85f, 0.15f, 0.11f, 1});
        f.Star(kYellow, 0.5f, 0.5f, 0.3f);
    } else {
        f.Fill({0.3f, 0.45f, 0.65f, 1});
    }
}

}  // namespace

void PaintOverlayIcons(engine::Runtime& runtime) {
    using namespace overlay_icons;
    // std::function lets the plain functions share the table with the two lambdas that fix Hand's
    // direction.
    const struct {
        const char* name;
        std::function<void(P&)> paint;
    } kIcons[] = {
        {kSpeaker, Speaker},
        {kSpeakerOff, SpeakerOff},
        {kNote, Note},
        {kNoteOff, NoteOff},
        {kGear, Gear},
        {kScreen, Screen},
        {kGamepad, Gamepad},
        {kGlobe, Globe},
        {kShield, Shield},
        {kHandle, Handle},
        {kPhone, Phone},
        {kHand, [](P& p) { Hand(p, false); }},
        {kHandDown, [](P& p) { Hand(p, true); }},
        {kCheck, Check},
        {kLock, Lock},
        {kParking, Parking},
        {kCross, Cross},
    };
    engine::RenderWorld& world = engine::RenderWorld::Of(runtime);
    for (const auto& icon : kIcons) {
        P painter(kSize);
        icon.paint(painter);
        world.SetPicture(icon.name, painter.Finish());
    }
    // The names come from the same list the languages are taken from, so "French" is registered as
    // "flag_French" and a lookup must use that spelling.
    for (const std::string& language : LanguageNames()) {
        FlagPainter flag;
        PaintFlag(language, flag);
        world.SetPicture("flag_" + language, flag.Finish());
    }
}

}  // namespace content
