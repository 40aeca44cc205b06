#include "content/gameplay/HudPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/render/RenderWorld.h"
#include "platform/render/Texture2D.h"

namespace content {
namespace {

// A square picture whose opacity at each pixel is coverage(d), d the distance from the
// centre in units of the half size (0 centre, 1 edge).
std::shared_ptr<engine::Texture2D> Paint(int size, const std::function<float(float)>& coverage) {
    auto t = std::make_shared<engine::Texture2D>(size, size, engine::Color{1, 1, 1, 0});
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float a = std::clamp(coverage(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            t->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    }
    t->Apply();
    return t;
}

// 1 inside radius r, 0 outside, with an edge `soft` wide so edges are smooth at any scale.
float Inside(float d, float r, float soft) {
    return std::clamp((r - d) / soft + 0.5f, 0.0f, 1.0f);
}

}  // namespace

void PaintHudPictures(engine::Runtime& runtime) {
    engine::RenderWorld& world = engine::RenderWorld::Of(runtime);
    constexpr int kSize = 128;
    constexpr float kEdge = 2.0f / kSize;
    world.SetPicture(hud_pictures::kDisc,
                     Paint(kSize, [](float d) { return Inside(d, 0.97f, kEdge); }));
    world.SetPicture(hud_pictures::kRing, Paint(kSize, [](float d) {
                         return Inside(d, 0.97f, kEdge) * (1.0f - Inside(d, 0.86f, kEdge));
                     }));
    // A ring with a dot: readable over sky and walls alike once tinted.
    world.SetPicture(hud_pictures::kCrosshair, Paint(64, [](float d) {
                         const float e = 2.0f / 64.0f;
                         return Inside(d, 0.9f, e) * (1.0f - Inside(d, 0.72f, e)) +
                                Inside(d, 0.16f, e);
                     }));
    world.SetPicture(hud_pictures::kVignette, Paint(kSize, [](float d) {
                         return std::clamp((d - 0.45f) / 0.6f, 0.0f, 1.0f);
                     }));
}

}  // namespace content
