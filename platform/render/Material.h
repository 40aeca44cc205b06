#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture2D.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Vector2.h"

namespace engine {

// How a surface is shaded: lit by the sun and the sky, flat colour (map plane, markers,
// lines), or ice (a cold tint, a bright rim towards grazing angles and a sharp glint).
enum class ShaderKind { Lit, Unlit, Ice };
enum class BlendMode { Opaque, Transparent, Additive };

// The look of a surface. Renderers share materials through std::shared_ptr, so painting a
// material slot (the ice of a frozen car) swaps the pointer and changes nothing else.
class Material {
public:
    explicit Material(std::string materialName = "Material", Color baseColor = Color::white())
        : name(std::move(materialName)), color(baseColor) {}

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blendMode = BlendMode::Opaque;
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;  // none: the colour alone
    Vector2 textureScale{1.0f, 1.0f};
    Vector2 textureOffset{0.0f, 0.0f};
    float smoothness = 0.15f;  // 0 matte .. 1 a tight highlight
    Color emission = Color::black();
    // Ice look: rim colour and how tightly it hugs the silhouette.
    Color rimColor{0.85f, 0.97f, 1.0f, 1.0f};
    float rimPower = 2.5f;

    bool transparent() const { return blendMode != BlendMode::Opaque; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    static std::shared_ptr<Material> Lit(Color c, std::string name = "Lit");
    static std::shared_ptr<Material> Unlit(Color c, std::string name = "Unlit");
    // The frozen look painted over cars, people, helicopters, props and signboards.
    static std::shared_ptr<Material> Ice();
};

}  // namespace engine
