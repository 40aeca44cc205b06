#include "platform/render/Material.h"

#include <cstdint>

namespace engine {
namespace {

// Frost: pale streaks and specks on white, repeated across the surface. A fixed hash keeps
// the pattern the same on every run.
std::shared_ptr<Texture2D> FrostTexture() {
    constexpr int kSize = 64;
    auto t = std::make_shared<Texture2D>(kSize, kSize, Color::white());
    t->name = "Frost";
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            uint32_t h =
                static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
            h = (h ^ (h >> 13)) * 1274126177u;
            const float noise = static_cast<float>(h & 0xffu) / 255.0f;
            // Diagonal crack lines every few texels, softened by the noise.
            const bool crack = ((x + 2 * y) % 23 == 0) || ((3 * x - y + 640) % 31 == 0);
            const float shade = crack ? 0.78f : 0.93f + noise * 0.07f;
            t->SetPixel(x, y, {shade, shade, 1.0f, 1.0f});
        }
    }
    return t;
}

}  // namespace

std::shared_ptr<Material> Material::Lit(Color c, std::string name) {
    auto m = std::make_shared<Material>(std::move(name), c);
    if (c.a < 1.0f) {
        m->blendMode = BlendMode::Transparent;
    }
    return m;
}

std::shared_ptr<Material> Material::Unlit(Color c, std::string name) {
    auto m = Lit(c, std::move(name));
    m->shader = ShaderKind::Unlit;
    return m;
}

std::shared_ptr<Material> Material::Ice() {
    auto m = std::make_shared<Material>("Ice", Color{0.62f, 0.84f, 0.98f, 1.0f});
    m->shader = ShaderKind::Ice;
    m->mainTexture = FrostTexture();
    m->textureScale = {2.0f, 2.0f};
    m->smoothness = 0.85f;
    m->emission = {0.05f, 0.09f, 0.13f, 1.0f};
    return m;
}

}  // namespace engine
