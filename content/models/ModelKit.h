#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

// The paints of traffic cars, in the order a paint index picks them.
inline constexpr int kPaintCount = 10;

// What the models share, one per runtime: every mesh and material is made once and handed
// to every copy, so the renderer batches all cars of a kind and colour into one draw. Also
// the seeded draw that gives copies of the traffic templates their kind and colour, so a
// run that makes the same copies in the same order gets the same cars.
class ModelKit {
public:
    static ModelKit& Of(engine::Runtime& runtime);

    explicit ModelKit(engine::Runtime& runtime) : runtime_(runtime) {}

    engine::Runtime& runtime() const { return runtime_; }

    // A shared mesh made by `make` the first time `key` is asked for.
    std::shared_ptr<engine::Mesh> Mesh(const std::string& key,
                                       const std::function<std::shared_ptr<engine::Mesh>()>& make);
    std::shared_ptr<engine::Mesh> Primitive(engine::PrimitiveType type);

    // A shared material made by `make` the first time `name` is asked for.
    std::shared_ptr<engine::Material> Material(
        const std::string& name, const std::function<std::shared_ptr<engine::Material>()>& make);
    // Lit surfaces: a matte or glossy colour.
    std::shared_ptr<engine::Material> Lit(const std::string& name, engine::Color c,
                                          float smoothness = 0.2f);
    // A lit colour that also glows (lamps, thrusters, edge strips).
    std::shared_ptr<engine::Material> Glow(const std::string& name, engine::Color c,
                                           float glow = 0.8f);
    // Flat bright colour, unaffected by light (head lights, signs).
    std::shared_ptr<engine::Material> Bright(const std::string& name, engine::Color c);
    // See-through light added to what is behind (booster glow, beams, light columns).
    std::shared_ptr<engine::Material> Additive(const std::string& name, engine::Color c,
                                               std::shared_ptr<engine::Texture2D> texture = {});
    // The car paint of an index (wrapped into 0..kPaintCount-1) and its name.
    std::shared_ptr<engine::Material> Paint(int index);
    static engine::Color PaintColor(int index);
    static const char* PaintName(int index);

    // Small procedural pictures for particles and glows.
    std::shared_ptr<engine::Texture2D> SoftGlow();  // a round glow fading to the edge
    std::shared_ptr<engine::Texture2D> Spark();     // a four-pointed star
    std::shared_ptr<engine::Texture2D> Shard();     // a sharp sliver of ice
    std::shared_ptr<engine::Texture2D> Flame();     // a tongue of fire, brighter at its root
    std::shared_ptr<engine::Texture2D> Puff();      // a lumpy cloud of smoke
    std::shared_ptr<engine::Texture2D> Hazard();    // diagonal yellow and black stripes
    std::shared_ptr<engine::Texture2D> Burnt();     // soot blotched with ash and rust

    // The next draw of the run's seeded generator (xorshift).
    uint32_t NextRandom();

private:
    std::shared_ptr<engine::Texture2D> Texture(
        const std::string& name, const std::function<std::shared_ptr<engine::Texture2D>()>& make);

    engine::Runtime& runtime_;
    std::map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
    std::map<std::string, std::shared_ptr<engine::Texture2D>> textures_;
    uint32_t random_ = 0x6C8E9CF5u;
};

// One visible part of a model: a child object with a mesh and a material.
engine::GameObject* AddPart(engine::Transform* parent, const std::string& name,
                            std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material,
                            const engine::Vector3& position = engine::Vector3::zero(),
                            const engine::Vector3& scale = engine::Vector3::one(),
                            const engine::Vector3& euler = engine::Vector3::zero());
// An empty child that marks a place (where a rider stands, where a shot leaves).
engine::GameObject* AddMarker(engine::Transform* parent, const std::string& name,
                              const engine::Vector3& position,
                              const engine::Vector3& euler = engine::Vector3::zero());
// A child emitting particles, its cone opening along the child's up axis turned by `euler`;
// the caller sets the look. Seeded from its name, so two systems differ but every run agrees.
engine::ParticleSystem* AddParticles(engine::Transform* parent, const std::string& name,
                                     const engine::Vector3& position = engine::Vector3::zero(),
                                     const engine::Vector3& euler = engine::Vector3::zero());
// Puts the object and everything under it on a layer.
void SetLayerRecursively(engine::GameObject& object, int layer);

}  // namespace content
