/*
 * Draws simple shapes into a square grid of opacity values and turns the grid into a white
 * texture. Each shape gives Paint a distance function, negative inside and positive outside,
 * together with a bounding box. Paint converts the distance into pixel coverage and either merges
 * it into alpha_ or takes it away, depending on the current mode. Order therefore matters: a cut
 * affects only what was painted before it, and the mode lasts until it is switched. Finish only
 * reads the grid, so painting may go on afterwards.
 */
#include "content/gameplay/HudIconPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture2D.h"
#include "platform/runtime/Mathf.h"

namespace content {
namespace {

using engine::Vector2;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const Vector2 ap{p.x - a.x, p.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // The nearest point is held between the two ends, which is what gives strokes their round
    // caps. For a segment from (0,0) to (1,0) and the point (2,0), t is limited to 1 and the
    // distance is 1. A segment of no length counts as the single point a.
    const float t = len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Length({ap.x - ab.x * t, ap.y - ab.y * t});
}

}  // namespace

// The size must be positive. The picture spans two units, so at 128 one pixel is 0.015625. The
// grid starts fully transparent, so cutting before anything is painted has no effect.
HudIconPainter::HudIconPainter(int size)
    : size_(size),
      pixel_(2.0f / static_cast<float>(size)),
      alpha_(static_cast<size_t>(size * size), 0.0f) {}

template <class Distance>
void HudIconPainter::Paint(Distance distance, Vector2 min, Vector2 max) {
    const float half = static_cast<float>(size_) * 0.5f;
    // Maps -1 to pixel 0 and, at size 128, 0 to pixel 64 and 1 to pixel 128. The limits below
    // bring that last value back to 127 and add two pixels around the shape for its faded edge.
    const auto toPixel = [&](float v) { return static_cast<int>(std::floor((v + 1.0f) * half)); };
    const int x0 = std::max(0, toPixel(min.x) - 2);
    const int x1 = std::min(size_ - 1, toPixel(max.x) + 2);
    const int y0 = std::max(0, toPixel(min.y) - 2);
    const int y1 = std::min(size_ - 1, toPixel(max.y) + 2);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Samples at the pixel's centre. Row 0 is the lowest y, so the grid is stored from the
            // bottom up.
            const Vector2 p{(static_cast<float>(x) + 0.5f) / half - 1.0f,
                            (static_cast<float>(y) + 0.5f) / half - 1.0f};
            // Coverage is 0.5 exactly on the edge, 1 from half a pixel inside and 0 from half a
            // pixel outside.
            const float cover = std::clamp(0.5f - distance(p) / pixel_, 0.0f, 1.0f);
            float& a = alpha_[static_cast<size_t>(y * size_ + x)];
            // Adding keeps the larger value, so overlapping shapes never exceed full opacity.
            // Cutting scales what is there: 0.8 under a coverage of 0.25 becomes 0.6.
            a = cutting_ ? a * (1.0f - cover) : std::max(a, cover);
        }
    }
}

void HudIconPainter::Disc(Vector2 c, float r) {
    Paint(
        [=](Vector2 p) {
            return Length({p.x - c.x, p.y - c.y}) - r;
        },
        {c.x - r, c.y - r}, {c.x + r, c.y + r});
}

void HudIconPainter::Ring(Vector2 c, float r, float w) {
    // The width is centred on the radius, so a ring of radius 0.72 and width 0.16 runs from 0.64
    // to 0.80.
    const float reach = r + w * 0.5f;
    Paint(
        [=](Vector2 p) {
            return std::abs(Length({p.x - c.x, p.y - c.y}) - r) - w * 0.5f;
        },
        {c.x - reach, c.y - reach}, {c.x + reach, c.y + reach});
}

void HudIconPainter::Arc(Vector2 c, float r, float w, float fromDeg, float toDeg) {
    const float from = fromDeg * engine::Mathf::Deg2Rad;
    // Brings the sweep into one turn, so an arc may pass through 0 degrees: from 70 to 20 gives
    // 670, then 310. Equal angles, or a full 360 apart, give 0 and leave just a round dot; a full
    // circle needs Ring.
    const float span = std::fmod(toDeg - fromDeg + 720.0f, 360.0f) * engine::Mathf::Deg2Rad;
    const Vector2 a{c.x + r * std::cos(from), c.y + r * std::sin(from)};
    const Vector2 b{c.x + r * std::cos(from + span), c.y + r * std::sin(from + span)};
    const float reach = r + w * 0.5f;
    Paint(
        [=](Vector2 p) {
            // The angle is measured from the arc's start and wrapped to be non-negative, so one
            // comparison with the span decides. With a start at 70, a point at 10 degrees becomes
            // 300 and lies within a span of 310.
            float angle = std::atan2(p.y - c.y, p.x - c.x) - from;
            while (angle < 0.0f) {
                angle += 2.0f * engine::Mathf::PI;
            }
            if (angle <= span) {
                return std::abs(Length({p.x - c.x, p.y - c.y}) - r) - w * 0.5f;
            }
            // Beyond the ends: round caps.
            return std::min(Length({p.x - a.x, p.y - a.y}), Length({p.x - b.x, p.y - b.y})) -
                   w * 0.5f;
        },
        {c.x - reach, c.y - reach}, {c.x + reach, c.y + reach});
}

void HudIconPainter::Line(Vector2 a, Vector2 b, float w) {
    const float h = w * 0.5f;
    Paint([=](Vector2 p) { return SegmentDistance(p, a, b) - h; },
          {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h},
          {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h});
}

void HudIconPainter::Box(Vector2 c, Vector2 half, float round) {
    Paint(
        [=](Vector2 p) {
            // Measures against a core shrunk by the corner radius, then grows the result by that
            // radius, so the straight sides stay at the given half size. With half width 0.46 and
            // radius 0.08, a point in the middle of the right side gives 0.08 - 0.08 = 0, right on
            // the edge.
            const float qx = std::abs(p.x - c.x) - (half.x - round);
            const float qy = std::abs(p.y - c.y) - (half.y - round);
            const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            return outside + std::min(std::max(qx, qy), 0.0f) - round;
        },
        {c.x - half.x, c.y - half.y}, {c.x + half.x, c.y + half.y});
}

void HudIconPainter::Polygon(std::initializer_list<Vector2> corners) {
    const std::vector<Vector2> pts(corners);
    // Fewer than three corners enclose nothing, so nothing is painted.
    if (pts.size() < 3) {
        return;
    }
    // Turning order: the sign of the area.
    float area = 0.0f;
    Vector2 lo = pts[0];
    Vector2 hi = pts[0];
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2& a = pts[i];
        const Vector2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
        lo = {std::min(lo.x, a.x), std::min(lo.y, a.y)};
        hi = {std::max(hi.x, a.x), std::max(hi.y, a.y)};
    }
    const float turn = area >= 0.0f ? 1.0f : -1.0f;
    Paint(
        [pts, turn](Vector2 p) {
            // The largest distance to any edge line decides, so a point is inside only when it
            // lies behind all of them. That holds for convex outlines only; a concave one would
            // lose parts. Corners stay sharp, not rounded.
            float d = -1e9f;
            for (size_t i = 0; i < pts.size(); ++i) {
                const Vector2& a = pts[i];
                const Vector2& b = pts[(i + 1) % pts.size()];
                const Vector2 edge{b.x - a.x, b.y - a.y};
                const float len = Length(edge);
                // Repeated corners make an edge without length, which is skipped to avoid dividing
                // by zero.
                if (len <= 0.0f) {
                    continue;
                }
                // Outward normal for the turning order.
                const Vector2 n{edge.y * turn / len, -edge.x * turn / len};
                d = std::max(d, (p.x - a.x) * n.x + (p.y - a.y) * n.y);
            }
            return d;
        },
        lo, hi);
}

void HudIconPainter::Star(Vector2 c, float outer, float inner) {
    Vector2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step, so even points are the tips and odd ones
        // the notches.
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * engine::Mathf::Deg2Rad;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
    }
    // Five convex points around a convex middle.
    for (int i = 0; i < 10; i += 2) {
        // Adding 9 modulo 10 steps back one point without a negative index: tip 0 uses notches 1
        // and 9. The split is needed because Polygon handles convex outlines only.
        Polygon({points[i], points[(i + 1) % 10], points[(i + 9) % 10]});
    }
    Polygon({points[1], points[3], points[5], points[7], points[9]});
}

std::shared_ptr<engine::Texture2D> HudIconPainter::Finish() const {
    auto texture = std::make_shared<engine::Texture2D>(size_, size_, engine::Color{1, 1, 1, 0});
    // Every byte starts at 255 and only the opacity is overwritten, so transparent pixels are
    // white too and smooth scaling brings no dark fringe. An opacity of 0.5 is stored as 128.
    std::vector<uint8_t> rgba(static_cast<size_t>(size_ * size_ * 4), 255);
    for (size_t i = 0; i < alpha_.size(); ++i) {
        rgba[i * 4 + 3] =
            static_cast<uint8_t>(std::lround(std::clamp(alpha_[i], 0.0f, 1.0f) * 255.0f));
    }
    texture->SetPixelData(std::move(rgba));
    texture->Apply();
    return texture;
}

}  // namespace content
