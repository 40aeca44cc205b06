/*
 * Keeps one runtime's meshes, materials and textures in maps by name, paints small pictures texel
 * by texel, and hangs parts under a parent object. The colour helpers end in Material and the
 * pictures in Texture; both look the name up and run the maker only on a miss. The name alone
 * therefore decides what comes back: the same name with another colour returns the first material
 * unchanged. The free functions at the end do not touch the kit; they create children through the
 * parent's runtime.
 */
#include "content/models/ModelKit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::Texture2D;

// The name is also part of the material key in ModelKit::Paint, so two entries with one name would
// share a single material.
struct Paint {
    const char* name;
    Color color;
};

// Bright, clean colours that read well against grey streets.
constexpr std::array<Paint, kPaintCount> kPaints{{
    {"Red", {0.86f, 0.15f, 0.14f, 1.0f}},
    {"Blue", {0.14f, 0.38f, 0.86f, 1.0f}},
    {"White", {0.93f, 0.94f, 0.96f, 1.0f}},
    {"Silver", {0.66f, 0.69f, 0.74f, 1.0f}},
    {"Black", {0.09f, 0.09f, 0.11f, 1.0f}},
    {"Green", {0.18f, 0.62f, 0.32f, 1.0f}},
    {"Orange", {0.96f, 0.5f, 0.1f, 1.0f}},
    {"Teal", {0.08f, 0.58f, 0.62f, 1.0f}},
    {"Purple", {0.5f, 0.24f, 0.72f, 1.0f}},
    {"Sand", {0.88f, 0.76f, 0.45f, 1.0f}},
}};

// An S-curve, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156. The clamp lets the pictures
// below pass values outside 0..1.
float Smooth(float x) {
    x = engine::Mathf::Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}

// A fixed hash of a texel, for the lumpy pictures: the same on every run.
float Noise(int x, int y) {
    // Unsigned products wrap by definition, so overflow here gives the same bits on every
    // platform.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffu) / 255.0f;
}

// Noise that varies smoothly over cells of `cell` texels, wrapping every `period` cells.
float SmoothNoise(int x, int y, int cell, int period) {
    const float fx = static_cast<float>(x) / static_cast<float>(cell);
    const float fy = static_cast<float>(y) / static_cast<float>(cell);
    // Truncation finds the cell, so x and y must not be negative. With cells of 16, texel 20 lies
    // at 1.25: cell 1, blended towards cell 2 with weight Smooth(0.25) = 0.156.
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = Smooth(fx - static_cast<float>(x0));
    const float ty = Smooth(fy - static_cast<float>(y0));
    // The modulo blends the last cell back into cell 0, so a picture of cell * period texels tiles
    // without a seam; Burnt uses 16 * 4 and 8 * 8 for its 64.
    auto at = [&](int i, int j) { return Noise((x0 + i) % period, (y0 + j) % period); };
    const float top = engine::Mathf::Lerp(at(0, 0), at(1, 0), tx);
    const float bottom = engine::Mathf::Lerp(at(0, 1), at(1, 1), tx);
    return engine::Mathf::Lerp(top, bottom, ty);
}

// A square picture of white whose opacity is shape(u, v), u and v from -1 to 1.
template <class Shape>
std::shared_ptr<Texture2D> AlphaPicture(const char* name, int size, Shape shape) {
    auto t = std::make_shared<Texture2D>(size, size, Color::clear());
    t->name = name;
    t->wrapMode = engine::WrapMode::Clamp;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the middle of the texel, which keeps the picture symmetric: at size 64 the
            // first column lies at -0.984 and the last at 0.984.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            t->SetPixel(x, y, {1.0f, 1.0f, 1.0f, engine::Mathf::Clamp01(shape(u, v, x, y))});
        }
    }
    return t;
}

}  // namespace

ModelKit& ModelKit::Of(engine::Runtime& runtime) {
    if (ModelKit* kit = runtime.FindService<ModelKit>()) {
        return *kit;
    }
    return runtime.AddService<ModelKit>(runtime);
}

std::shared_ptr<engine::Mesh> ModelKit::Mesh(
    const std::string& key, const std::function<std::shared_ptr<engine::Mesh>()>& make) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) {
        return it->second;
    }
    // The lookup's iterator is not used after this call, so a maker may ask the kit for other
    // entries. A null result would be stored and returned for this key from then on.
    std::shared_ptr<engine::Mesh> mesh = make();
    meshes_.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<engine::Mesh> ModelKit::Primitive(engine::PrimitiveType type) {
    return engine::RenderWorld::Of(runtime_).Primitive(type);
}

std::shared_ptr<engine::Material> ModelKit::Material(
    const std::string& name, const std::function<std::shared_ptr<engine::Material>()>& make) {
    auto it = materials_.find(name);
    if (it != materials_.end()) {
        return it->second;
    }
    std::shared_ptr<engine::Material> material = make();
    // The maker must not return null. Lit, Glow, Bright and Additive share this one map, so a name
    // taken by one of them cannot give a different look through another.
    material->name = name;
    materials_.emplace(name, material);
    return material;
}

std::shared_ptr<engine::Material> ModelKit::Lit(const std::string& name, Color c,
                                                float smoothness) {
    return Material(name, [&] {
        auto m = engine::Material::Lit(c, name);
        m->smoothness = smoothness;
        return m;
    });
}

std::shared_ptr<engine::Material> ModelKit::Glow(const std::string& name, Color c, float glow) {
    return Material(name, [&] {
        auto m = engine::Material::Lit(c, name);
        m->emission = {c.r * glow, c.g * glow, c.b * glow, 1.0f};
        m->smoothness = 0.6f;
        return m;
    });
}

std::shared_ptr<engine::Material> ModelKit::Bright(const std::string& name, Color c) {
    return Material(name, [&] { return engine::Material::Unlit(c, name); });
}

std::shared_ptr<engine::Material> ModelKit::Additive(const std::string& name, Color c,
                                                     std::shared_ptr<Texture2D> texture) {
    return Material(name, [&] {
        auto m = engine::Material::Unlit(c, name);
        m->blendMode = engine::BlendMode::Additive;
        // Runs only for a new name; otherwise the texture passed in is dropped and the first one
        // stays.
        m->mainTexture = std::move(texture);
        return m;
    });
}

std::shared_ptr<engine::Material> ModelKit::Paint(int index) {
    // A negative index leaves a negative remainder, hence the second step: -1 stays -1, then
    // becomes 9, the last paint. 13 gives 3.
    const int i = ((index % kPaintCount) + kPaintCount) % kPaintCount;
    return Lit(std::string("Paint") + kPaints[static_cast<size_t>(i)].name,
               kPaints[static_cast<size_t>(i)].color, 0.65f);
}

Color ModelKit::PaintColor(int index) {
    return kPaints[static_cast<size_t>(((index % kPaintCount) + kPaintCount) % kPaintCount)].color;
}

const char* ModelKit::PaintName(int index) {
    return kPaints[static_cast<size_t>(((index % kPaintCount) + kPaintCount) % kPaintCount)].name;
}

std::shared_ptr<Texture2D> ModelKit::Texture(
    const std::string& name, const std::function<std::shared_ptr<Texture2D>()>& make) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        return it->second;
    }
    std::shared_ptr<Texture2D> t = make();
    textures_.emplace(name, t);
    return t;
}

std::shared_ptr<Texture2D> ModelKit::SoftGlow() {
    return Texture("SoftGlow", [] {
        return AlphaPicture("SoftGlow", 64, [](float u, float v, int, int) {
            const float r = std::sqrt(u * u + v * v);
            // Halfway out Smooth is 0.5, so the squared opacity is 0.25. In the corners, past r =
            // 1, it is 0.
            const float a = 1.0f - Smooth(r);
            return a * a;
        });
    });
}

std::shared_ptr<Texture2D> ModelKit::Spark() {
    return Texture("Spark", [] {
        return AlphaPicture("Spark", 64, [](float u, float v, int, int) {
            const float r = std::sqrt(u * u + v * v);
            const float rays = std::max(0.0f, 1.0f - std::fabs(u) * 9.0f) +
                               std::max(0.0f, 1.0f - std::fabs(v) * 9.0f);
            // The arms fade with distance, and the round core ends at r = 1 / 2.2 = 0.45. At the
            // centre the sum nears 3 and AlphaPicture clamps it; halfway along an arm 0.5 is left.
            return (rays * (1.0f - r) + (1.0f - Smooth(r * 2.2f)));
        });
    });
}

std::shared_ptr<Texture2D> ModelKit::Shard() {
    return Texture("Shard", [] {
        return AlphaPicture("Shard", 64, [](float u, float v, int, int) {
            // A long thin diamond, pointed at both ends, with a bright edge.
            const float d = std::fabs(u) / 0.42f + std::fabs(v) / 0.95f;
            // d reaches 1 on the outline. At v = 0, u = 0.35 gives 0.83, the opaque edge, and u =
            // 0.21 gives 0.5, the fainter core.
            return d < 1.0f ? (d > 0.8f ? 1.0f : 0.75f) : 0.0f;
        });
    });
}

std::shared_ptr<Texture2D> ModelKit::Flame() {
    return Texture("Flame", [] {
        return AlphaPicture("Flame", 64, [](float u, float v, int, int) {
            // Round at the root (bottom), narrowing to a tip at the top.
            const float width = 0.75f * (1.0f - Smooth((v + 0.2f) / 1.2f)) + 0.08f;
            const float across = std::fabs(u) / width;
            const float along = 1.0f - Smooth((std::fabs(v + 0.25f) - 0.55f) / 0.4f);
            return (1.0f - Smooth(across)) * along;
        });
    });
}

std::shared_ptr<Texture2D> ModelKit::Puff() {
    return Texture("Puff", [] {
        return AlphaPicture("Puff", 64, [](float u, float v, int x, int y) {
            const float r = std::sqrt(u * u + v * v);
            // Integer division gives each block of 6 by 6 texels one noise value, which moves the
            // cloud's edge between r = 0.75 and 1 from block to block.
            const float lumps = 0.75f + 0.25f * Noise(x / 6, y / 6);
            return (1.0f - Smooth(r / lumps)) * 0.9f;
        });
    });
}

std::shared_ptr<Texture2D> ModelKit::Hazard() {
    return Texture("Hazard", [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize, Color::white());
        t->name = "Hazard";
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Sums 0 to 15 are yellow, 16 to 31 black. The pattern repeats every 32 texels,
                // which divides 64, so the stripes line up across tiles.
                const bool yellow = ((x + y) / 16) % 2 == 0;
                t->SetPixel(
                    x, y,
                    yellow ? Color{1.0f, 0.8f, 0.05f, 1.0f} : Color{0.08f, 0.08f, 0.08f, 1.0f});
            }
        }
        return t;
    });
}

std::shared_ptr<Texture2D> ModelKit::Burnt() {
    return Texture("Burnt", [] {
        constexpr int kSize = 64;
        auto t = std::make_shared<Texture2D>(kSize, kSize, Color::white());
        t->name = "Burnt";
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Soft blotches of ash and a little rust over a fine grain of soot.
                const float coarse =
                    0.6f * SmoothNoise(x, y, 16, 4) + 0.4f * SmoothNoise(x, y, 8, 8);
                const float grain = Noise(x, y);
                // Ash climbs from 0.08 at coarse 0.35 to 0.2 at coarse 0.75, before up to 0.03 of
                // grain.
                const float ash = 0.08f + 0.12f * Smooth((coarse - 0.35f) * 2.5f) + 0.03f * grain;
                // Starts at coarse 0.68, so rust shows only within the paler ash, and it adds at
                // most 0.07 to red.
                const float rust = Smooth((coarse - 0.68f) * 4.0f) * 0.07f;
                t->SetPixel(x, y, {ash + rust, ash + rust * 0.45f, ash * 0.9f, 1.0f});
            }
        }
        return t;
    });
}

uint32_t ModelKit::NextRandom() {
    // Each step is reversible and zero maps to itself, so a non-zero state never becomes zero. All
    // callers advance the same state: one extra draw shifts the results of the later ones.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return random_;
}

engine::GameObject* AddPart(engine::Transform* parent, const std::string& name,
                            std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material,
                            const engine::Vector3& position, const engine::Vector3& scale,
                            const engine::Vector3& euler) {
    engine::GameObject* o = parent->gameObject()->runtime().CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    o->transform()->SetLocalEulerAngles(euler);
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(material));
    return o;
}

engine::GameObject* AddMarker(engine::Transform* parent, const std::string& name,
                              const engine::Vector3& position, const engine::Vector3& euler) {
    engine::GameObject* o = parent->gameObject()->runtime().CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalEulerAngles(euler);
    return o;
}

engine::ParticleSystem* AddParticles(engine::Transform* parent, const std::string& name,
                                     const engine::Vector3& position,
                                     const engine::Vector3& euler) {
    engine::GameObject* o = AddMarker(parent, name, position, euler);
    auto* p = o->AddComponent<engine::ParticleSystem>();
    // FNV-1a over the name's bytes. The unsigned cast keeps bytes above 127 from being
    // sign-extended on some platforms. Systems with equal names get equal seeds, whatever their
    // parents.
    uint32_t seed = 2166136261u;
    for (char c : name) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Setting the low bit rules out a zero seed; hashes that differ only in that bit become equal.
    p->randomSeed = seed | 1u;
    return p;
}

// Reaches only the children present at the call, so run it after the last part is added. It
// overwrites layers set on children earlier.
void SetLayerRecursively(engine::GameObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.transform()->children()) {
        SetLayerRecursively(*child->gameObject(), layer);
    }
}

}  // namespace content
