#include "platform/render/gl/UiImageBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/runtime/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {
namespace {

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Maps points of the unit square (u right, v up) onto the item's quad; uv follows them
// within the picture's part [uv0, uv1].
struct QuadMap {
    Vector2 origin, xAxis, yAxis;
    Vector2 uv0{0, 0}, uv1{1, 1};
    uint8_t r, g, b, a;
    StreamVertex At(Vector2 p) const {
        const Vector2 s = origin + xAxis * p.x + yAxis * p.y;
        return {s.x, s.y, 0.0f, uv0.x + (uv1.x - uv0.x) * p.x, uv0.y + (uv1.y - uv0.y) * p.y, r,
                g,   b,   a};
    }
};

void Quad(const QuadMap& m, Vector2 lo, Vector2 hi, std::vector<StreamVertex>& out) {
    out.push_back(m.At(lo));
    out.push_back(m.At({hi.x, lo.y}));
    out.push_back(m.At(hi));
    out.push_back(m.At(lo));
    out.push_back(m.At(hi));
    out.push_back(m.At({lo.x, hi.y}));
}

// Where a ray from c at angle (radians) leaves the unit square.
Vector2 Exit(Vector2 c, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (1.0f - c.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -c.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.0f - c.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

// A fan from c sweeping `sweep` radians from `start` (negative sweeps run clockwise), with
// a vertex at every square corner passed so the edges stay straight.
void Fan(const QuadMap& m, Vector2 c, float start, float sweep, std::vector<StreamVertex>& out) {
    if (std::fabs(sweep) < 1e-5f) {
        return;
    }
    std::array<float, 6> cuts{};
    size_t n = 0;
    cuts[n++] = 0.0f;
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& k : corners) {
        if (std::fabs(k.x - c.x) < 1e-6f && std::fabs(k.y - c.y) < 1e-6f) {
            continue;
        }
        float a = std::atan2(k.y - c.y, k.x - c.x) - start;
        // The corner's offset along the sweep direction, in [0, 2pi).
        a = sweep > 0 ? a : -a;
        a = std::fmod(a, Mathf::PI * 2.0f);
        if (a < 0)
            a += Mathf::PI * 2.0f;
        if (a > 1e-5f && a < std::fabs(sweep) - 1e-5f) {
            cuts[n++] = a;
        }
    }
    for (size_t i = 2; i < n; ++i) {  // at most four corners: an insertion sort
        for (size_t j = i; j > 1 && cuts[j - 1] > cuts[j]; --j) {
            std::swap(cuts[j - 1], cuts[j]);
        }
    }
    cuts[n++] = std::fabs(sweep);
    const float dir = sweep > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i + 1 < n; ++i) {
        out.push_back(m.At(c));
        out.push_back(m.At(Exit(c, start + dir * cuts[i])));
        out.push_back(m.At(Exit(c, start + dir * cuts[i + 1])));
    }
}

// The ellipse inscribed in the unit square, as a fan of thin wedges fine enough to look
// round at any size the interface draws it.
void Ellipse(const QuadMap& m, std::vector<StreamVertex>& out) {
    constexpr int kSegments = 72;
    const Vector2 c{0.5f, 0.5f};
    Vector2 previous{1.0f, 0.5f};
    for (int i = 1; i <= kSegments; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
        const Vector2 next{0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        out.push_back(m.At(c));
        out.push_back(m.At(previous));
        out.push_back(m.At(next));
        previous = next;
    }
}

}  // namespace

size_t UiImageBuilder::Build(const UiDrawItem& item, Vector2 pictureSize,
                             std::vector<StreamVertex>& out) {
    const Image& image = *item.image;
    if (item.color.a <= 0.0f) {
        return 0;
    }
    QuadMap m;
    m.origin = item.corners[0];
    m.xAxis = item.corners[3] - item.corners[0];
    m.yAxis = item.corners[1] - item.corners[0];
    m.r = Byte(item.color.r);
    m.g = Byte(item.color.g);
    m.b = Byte(item.color.b);
    m.a = Byte(item.color.a);
    if (image.preserveAspect && pictureSize.x > 0 && pictureSize.y > 0) {
        const float w = m.xAxis.magnitude();
        const float h = m.yAxis.magnitude();
        if (w > 0 && h > 0) {
            const float pictureAspect = pictureSize.x / pictureSize.y;
            if (w / h > pictureAspect) {
                const float keep = pictureAspect * h / w;
                m.origin = m.origin + m.xAxis * ((1.0f - keep) * 0.5f);
                m.xAxis = m.xAxis * keep;
            } else {
                const float keep = w / (pictureAspect * h);
                m.origin = m.origin + m.yAxis * ((1.0f - keep) * 0.5f);
                m.yAxis = m.yAxis * keep;
            }
        }
    }
    const size_t before = out.size();
    if (image.roundClip) {
        Ellipse(m, out);
        return out.size() - before;
    }
    if (image.type != ImageType::Filled) {
        Quad(m, {0, 0}, {1, 1}, out);
        return out.size() - before;
    }
    const float fill = image.fillAmount();
    if (fill <= 0.0f) {
        return 0;
    }
    constexpr float kPi = Mathf::PI;
    const int origin = image.fillOrigin;
    const float turn = image.fillClockwise ? -1.0f : 1.0f;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            if (origin == 1) {
                Quad(m, {1.0f - fill, 0}, {1, 1}, out);
            } else {
                Quad(m, {0, 0}, {fill, 1}, out);
            }
            break;
        case FillMethod::Vertical:
            if (origin == 1) {
                Quad(m, {0, 1.0f - fill}, {1, 1}, out);
            } else {
                Quad(m, {0, 0}, {1, fill}, out);
            }
            break;
        case FillMethod::Radial90: {
            // From a corner: bottom left, top left, top right, bottom right.
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The edge the clockwise sweep starts along, per corner.
            static constexpr float kStart[4] = {0.5f, 0.0f, -0.5f, 1.0f};
            const int o = std::clamp(origin, 0, 3);
            float start = kStart[o] * kPi;
            if (!image.fillClockwise) {
                start -= 0.5f * kPi;
            }
            Fan(m, kCorner[o], start, turn * fill * 0.5f * kPi, out);
            break;
        }
        case FillMethod::Radial180: {
            // From the middle of an edge: bottom, left, top, right.
            static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kStart[4] = {1.0f, 0.5f, 0.0f, -0.5f};
            const int o = std::clamp(origin, 0, 3);
            float start = kStart[o] * kPi;
            if (!image.fillClockwise) {
                start -= kPi;
            }
            Fan(m, kEdge[o], start, turn * fill * kPi, out);
            break;
        }
        case FillMethod::Radial360: {
            // From the centre, starting at the bottom, right, top or left.
            static constexpr float kStart[4] = {-0.5f, 0.0f, 0.5f, 1.0f};
            const int o = std::clamp(origin, 0, 3);
            Fan(m, {0.5f, 0.5f}, kStart[o] * kPi, turn * fill * 2.0f * kPi, out);
            break;
        }
    }
    return out.size() - before;
}

}  // namespace engine
