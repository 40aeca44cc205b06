#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/city/CityAtlas.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace content {

// Collects triangles for the city's meshes in two slots: 0 lit surfaces, 1 glowing ones
// (drawn unlit), all coloured from the city atlas. Shapes go through the current placement,
// so a model can be built in its own frame and put down anywhere.
//
// Quads take an origin and two edge vectors: u runs to the right and v upwards as seen by
// someone facing the front of the quad; the front is what is drawn.
class CityMeshBuilder {
public:
    enum Slot { kLit = 0, kGlow = 1, kSlotCount = 2 };

    explicit CityMeshBuilder(const CityAtlas& atlas) : atlas_(atlas) {}

    const CityAtlas& atlas() const { return atlas_; }
    void SetPlacement(const engine::Matrix4x4& m);
    void ResetPlacement() { SetPlacement(engine::Matrix4x4::Identity()); }

    // One quad with its corners' uvs (at o, o+u, o+u+v, o+v).
    void Quad(Slot slot, const engine::Vector3& o, const engine::Vector3& u,
              const engine::Vector3& v, engine::Vector2 uv0, engine::Vector2 uv1);
    // A quad of one colour.
    void Quad(Slot slot, const engine::Vector3& o, const engine::Vector3& u,
              const engine::Vector3& v, Paint paint);
    // A flat rectangle facing up at height y, textured with a ground tile laid in world metres
    // (u along x, v along z when alongX, else turned a quarter), cut into strips as tall as the
    // tile's band so the picture repeats.
    void GroundRect(float minX, float minZ, float maxX, float maxZ, float y, GroundTile tile,
                    bool alongX = true, float vOffset = 0.0f);
    // An axis-aligned box (in the current placement) of one colour; faces listed in `skip`
    // (bits: 1 bottom, 2 top) are left out.
    void Box(Slot slot, const engine::Vector3& min, const engine::Vector3& max, Paint paint,
             int skip = 1);
    // A box standing on its centre of the base, turned by `heading` degrees about y.
    void Block(const engine::Vector3& base, const engine::Vector3& size, float heading, Paint paint,
               Slot slot = kLit);
    // An upright prism with n sides and a top (a low-poly cylinder), base at `base`.
    void Cylinder(Slot slot, const engine::Vector3& base, float radius, float height, int sides,
                  Paint paint);
    // A cone or a frustum (topRadius > 0).
    void Cone(Slot slot, const engine::Vector3& base, float radius, float topRadius, float height,
              int sides, Paint paint);
    // A low-poly ball (an octahedron split once), squashed by `scale`.
    void Ball(Slot slot, const engine::Vector3& centre, const engine::Vector3& scale, Paint paint);
    // A parallelogram of one colour (o, o+e1, o+e1+e2, o+e2) whose front faces `normal`.
    void Panel(Slot slot, const engine::Vector3& o, const engine::Vector3& e1,
               const engine::Vector3& e2, const engine::Vector3& normal, Paint paint);
    // A triangle of one colour, front as for quads (a, b, c clockwise seen from the front).
    void Triangle(Slot slot, const engine::Vector3& a, const engine::Vector3& b,
                  const engine::Vector3& c, Paint paint);

    bool empty() const;
    size_t vertexCount() const;
    // The mesh so far (one sub-mesh per slot that has triangles, in slot order), and which
    // slots they are. The builder is left empty.
    std::shared_ptr<engine::Mesh> Take(const std::string& name, std::vector<int>* slots = nullptr);

private:
    void Vertex(Slot slot, const engine::Vector3& p, const engine::Vector3& n, engine::Vector2 uv);

    const CityAtlas& atlas_;
    engine::Matrix4x4 placement_;
    engine::Matrix4x4 normalMatrix_;
    bool identity_ = true;
    std::vector<engine::MeshVertex> vertices_[kSlotCount];
    std::vector<uint32_t> indices_[kSlotCount];
};

}  // namespace content
