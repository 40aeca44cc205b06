#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace content {

// Builds the low-poly shapes of the models: convex solids with flat faces (a car's body
// from its side outline, a tapered cabin), round ones (wheels, barrels, rings) and copies
// of other meshes, all merged into one mesh so a model needs few draw parts. Sub-meshes
// split it into material slots. Faces wind the engine's way: each triangle is turned so
// that it faces along the normals of its corners.
class ModelMeshBuilder {
public:
    explicit ModelMeshBuilder(std::string name) : name_(std::move(name)) {}

    // A solid whose side outline is `outline` (points (z, y), convex, in order around it),
    // extruded across x about `offset.x`: `halfWidthLow` wide at the outline's lowest point
    // narrowing (or widening) to `halfWidthHigh` at its highest. A car's body or cabin.
    void Profile(const std::vector<engine::Vector2>& outline, float halfWidthLow,
                 float halfWidthHigh, const engine::Vector3& offset = engine::Vector3::zero());
    // An axis-aligned box by centre and size.
    void Box(const engine::Vector3& center, const engine::Vector3& size);
    // A box turned by `rotation` about its centre.
    void Box(const engine::Vector3& center, const engine::Vector3& size,
             const engine::Quaternion& rotation);
    // A cylinder along the local axis `axis` (0 x, 1 y, 2 z), smooth sides and flat caps;
    // radiusEnd differs from radius for a cone or a tapered nozzle.
    void Cylinder(const engine::Vector3& center, float radius, float length, int axis,
                  int segments = 16, float radiusEnd = -1.0f);
    // The open side of a cylinder standing on `center`, its texture running from 0 at the
    // bottom to 1 at the top (a column of light that fades upwards).
    void Tube(const engine::Vector3& center, float radius, float height, int segments = 24);
    // A ring around the y axis: a torus with a round tube.
    void Torus(const engine::Vector3& center, float radius, float tube, int segments = 32,
               int sides = 8);
    // A flat ring facing up (a marker painted on the ground).
    void Annulus(const engine::Vector3& center, float inner, float outer, int segments = 40);
    // Two square pyramids base to base (the marker over a parked vehicle).
    void Octahedron(const engine::Vector3& center, const engine::Vector3& size);
    // A copy of another mesh placed by position, rotation and scale.
    void Append(const engine::Mesh& mesh, const engine::Vector3& position,
                const engine::Quaternion& rotation, const engine::Vector3& scale);

    // Starts the next material slot; what follows is drawn with the next material.
    void NextSubMesh();

    std::shared_ptr<engine::Mesh> Build(bool closed = true);

private:
    uint32_t Vertex(const engine::Vector3& p, const engine::Vector3& n,
                    const engine::Vector2& uv = {0.0f, 0.0f});
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // A flat convex face; its normal is turned away from `inside`.
    void Face(const std::vector<engine::Vector3>& corners, const engine::Vector3& inside);

    std::string name_;
    std::vector<engine::MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> subMeshStarts_{0};
};

}  // namespace content
