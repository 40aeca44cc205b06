/*
 * Generates vertex and index data for simple solids and flat sheets in code. Each shape function
 * fills a local MeshBuilder, clamping its detail arguments first where it has them, and returns
 * the mesh from Finish. Vertices must be added before the triangles that index them, since
 * Triangle reads their positions and normals to settle the winding; a shape may therefore pass
 * corners in either direction round, as long as the normals point outwards. Lathe and Disc append
 * to what is already there, so one mesh can combine a wall with its caps.
 */
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"

namespace engine {
namespace {

// Collects vertices and triangles; every triangle is wound so its face normal agrees with
// the normals of its corners, which keeps the winding rule in one place.
class MeshBuilder {
public:
    explicit MeshBuilder(const char* name) : mesh_(std::make_shared<Mesh>()) { mesh_->name = name; }

    // Returns the index of the new vertex within the whole mesh, which is what Triangle and Quad
    // expect. The normal is normalised here, so callers may pass one of another length.
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        mesh_->vertices.push_back({p, n.normalized(), uv});
        return static_cast<uint32_t>(mesh_->vertices.size() - 1);
    }

    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mesh_->vertices;
        const Vector3 face =
            Vector3::Cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // The sum of the corner normals is enough here, because only the sign of its dot product
        // with the face normal is used.
        const Vector3 normal = v[a].normal + v[b].normal + v[c].normal;
        // The cross product's length is twice the triangle's area, so this drops areas below about
        // 5e-8. Without it a band touching a pole would add slivers whose face normal has no
        // reliable direction.
        if (face.sqrMagnitude() < 1e-14f) {
            return;  // degenerate (a pole of a sphere band)
        }
        if (Vector3::Dot(face, normal) < 0.0f) {
            std::swap(b, c);
        }
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }

    // Splits along the a-c diagonal, so the corners must go round the outline; a crossed order
    // would give overlapping triangles.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat face from four corners in order around it.
    void FlatQuad(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                  const Vector3& normal) {
        // Four new vertices per face, shared with no neighbour, keep the lighting flat and the
        // edges hard.
        const uint32_t a = Vertex(p0, normal, {0, 0});
        const uint32_t b = Vertex(p1, normal, {1, 0});
        const uint32_t c = Vertex(p2, normal, {1, 1});
        const uint32_t d = Vertex(p3, normal, {0, 1});
        Quad(a, b, c, d);
    }

    // A flat disc at height y facing up or down.
    void Disc(float y, float radius, int segments, bool up) {
        const Vector3 n = up ? Vector3::up() : Vector3::down();
        const uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t previous = 0;
        // Runs to segments inclusive: the last rim vertex lands on the first one's position and
        // closes the disc. The first pass only places a vertex, as there is no previous one to
        // join yet.
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(a);
            const float s = std::sin(a);
            const uint32_t v =
                Vertex({c * radius, y, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
            if (i > 0) {
                Triangle(centre, previous, v);
            }
            previous = v;
        }
    }

    // Rings of vertices around the y axis, joined band by band. Each ring is (y, radius,
    // normal's y part, normal's horizontal part, v).
    struct Ring {
        float y;
        float radius;
        float ny;
        float nr;
        float v;
    };
    void Lathe(const std::vector<Ring>& rings, int segments) {
        const auto base = static_cast<uint32_t>(mesh_->vertices.size());
        // Each ring has one vertex more than it has segments: the seam is stored twice, with u = 0
        // and u = 1, so the texture does not run backwards across the last segment. With 20
        // segments the stride is 21, and ring 2, column 3 sits at base + 45.
        const auto stride = static_cast<uint32_t>(segments + 1);
        for (const Ring& r : rings) {
            for (int j = 0; j <= segments; ++j) {
                const float u = static_cast<float>(j) / static_cast<float>(segments);
                const float a = 2.0f * Mathf::PI * u;
                const float c = std::cos(a);
                const float s = std::sin(a);
                Vertex({c * r.radius, r.y, s * r.radius}, {c * r.nr, r.ny, s * r.nr}, {u, r.v});
            }
        }
        // Written as i + 1 < size because size is unsigned: size - 1 would wrap round to a huge
        // count for an empty list.
        for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
            for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
                const uint32_t a = base + i * stride + j;
                const uint32_t b = a + 1;
                const uint32_t c = a + stride + 1;
                const uint32_t d = a + stride;
                Quad(a, b, c, d);
            }
        }
    }

    // closed: a solid without holes (seen from outside only).
    std::shared_ptr<Mesh> Finish(bool closed = false) {
        mesh_->closed = closed;
        mesh_->RecalculateBounds();
        return mesh_;
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace

const char* PrimitiveMesh::Name(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Cube";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Cone:
            return "Cone";
        case PrimitiveType::Quad:
            return "Quad";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Mesh";
}

// Shapes with detail arguments get the defaults declared in the header, for example 20 segments
// and 12 rings for the sphere. A value outside the enum yields a box.
std::shared_ptr<Mesh> PrimitiveMesh::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Cone:
            return Cone();
        case PrimitiveType::Quad:
            return Quad();
    }
    return Box();
}

std::shared_ptr<Mesh> PrimitiveMesh::Box() {
    MeshBuilder b("Cube");
    const float h = 0.5f;
    // Each face: its normal and two axes spanning it.
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals) {
        // For the up and down faces the cross product with up would be zero, so they take right as
        // their first axis instead.
        const Vector3 u =
            std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::Cross(Vector3::up(), n);
        const Vector3 v = Vector3::Cross(n, u);
        // The centre of the face, half a unit out from the origin; the corners are then half a
        // unit along u and v. Six faces of four corners give 24 vertices.
        const Vector3 c = n * h;
        b.FlatQuad(c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
    }
    return b.Finish(true);
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(int segments, int rings) {
    // Fewer than 3 segments enclose no volume, and with a single ring band both rings would be
    // poles and every triangle would be dropped.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    MeshBuilder b("Sphere");
    std::vector<MeshBuilder::Ring> list;
    for (int i = 0; i <= rings; ++i) {
        // The angle from the top pole: 0 at the top, half of pi at the equator, pi at the bottom.
        // With 12 rings, i = 6 gives y = 0, radius 0.5 and v = 0.5. The normal is the position's
        // direction, so the surface shades smoothly.
        const float t = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        const float ny = std::cos(t);
        const float nr = std::sin(t);
        list.push_back({ny * 0.5f, nr * 0.5f, ny, nr,
                        1.0f - static_cast<float>(i) / static_cast<float>(rings)});
    }
    b.Lathe(list, segments);
    return b.Finish(true);
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(int segments) {
    segments = std::max(3, segments);
    MeshBuilder b("Cylinder");
    // The wall needs just two rings with horizontal normals. The caps below bring their own rim
    // vertices with vertical normals, which keeps the edge between wall and cap sharp.
    b.Lathe({{1.0f, 0.5f, 0.0f, 1.0f, 1.0f}, {-1.0f, 0.5f, 0.0f, 1.0f, 0.0f}}, segments);
    b.Disc(1.0f, 0.5f, segments, true);
    b.Disc(-1.0f, 0.5f, segments, false);
    return b.Finish(true);
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(int segments, int ringsPerCap) {
    segments = std::max(3, segments);
    ringsPerCap = std::max(1, ringsPerCap);
    MeshBuilder b("Capsule");
    std::vector<MeshBuilder::Ring> list;
    // Top cap from the pole down to the equator, then the bottom cap from its equator.
    for (int half = 0; half < 2; ++half) {
        // Both halves include their equator ring, at y = 0.5 and y = -0.5 with the same radius.
        // Lathe joins these two neighbours like any other pair, and that band is the straight side
        // of the capsule.
        const float offset = half == 0 ? 0.5f : -0.5f;
        for (int i = 0; i <= ringsPerCap; ++i) {
            const float t = Mathf::PI * 0.5f *
                            (static_cast<float>(half) +
                             static_cast<float>(i) / static_cast<float>(ringsPerCap));
            const float ny = std::cos(t);
            const float nr = std::sin(t);
            const float y = ny * 0.5f + offset;
            // v follows the height rather than the ring number: the poles get 1 and 0, the two
            // equators 0.75 and 0.25.
            list.push_back({y, nr * 0.5f, ny, nr, (y + 1.0f) * 0.5f});
        }
    }
    b.Lathe(list, segments);
    return b.Finish(true);
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(int divisions) {
    divisions = std::max(1, divisions);
    MeshBuilder b("Plane");
    // Vertices are stored row by row, so the one a row further on is stride away. Ten divisions
    // make 11 x 11 = 121 vertices and 200 triangles.
    const auto stride = static_cast<uint32_t>(divisions + 1);
    for (int i = 0; i <= divisions; ++i) {
        for (int j = 0; j <= divisions; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(divisions);
            const float v = static_cast<float>(i) / static_cast<float>(divisions);
            b.Vertex({(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, Vector3::up(), {u, v});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(divisions); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(divisions); ++j) {
            const uint32_t a = i * stride + j;
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(int segments) {
    segments = std::max(3, segments);
    MeshBuilder b("Cone");
    const float radius = 0.5f;
    const float height = 1.0f;
    // One tip vertex per side segment, so each side gets its own slanted normal.
    const float slope = std::atan2(radius, height);
    // The side normal is perpendicular to the slanted side: with radius 0.5 and height 1 it is
    // about 0.447 up and 0.894 outwards.
    const float ny = std::sin(slope);
    const float nr = std::cos(slope);
    for (int j = 0; j < segments; ++j) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        const float a1 =
            2.0f * Mathf::PI * static_cast<float>(j + 1) / static_cast<float>(segments);
        // The tip's normal points along the middle of its segment, while the rim normals use the
        // exact angles a0 and a1. Neighbouring segments thus agree along their shared edge at the
        // rim.
        const float am = (a0 + a1) * 0.5f;
        const uint32_t tip = b.Vertex({0, height * 0.5f, 0},
                                      {std::cos(am) * nr, ny, std::sin(am) * nr}, {0.5f, 1.0f});
        const uint32_t p0 = b.Vertex({std::cos(a0) * radius, -height * 0.5f, std::sin(a0) * radius},
                                     {std::cos(a0) * nr, ny, std::sin(a0) * nr}, {0.0f, 0.0f});
        const uint32_t p1 = b.Vertex({std::cos(a1) * radius, -height * 0.5f, std::sin(a1) * radius},
                                     {std::cos(a1) * nr, ny, std::sin(a1) * nr}, {1.0f, 0.0f});
        b.Triangle(tip, p0, p1);
    }
    b.Disc(-height * 0.5f, radius, segments, false);
    return b.Finish(true);
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad() {
    MeshBuilder b("Quad");
    const Vector3 n = Vector3::back();
    const uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
    const uint32_t c = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
    const uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
    const uint32_t e = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
    // The corners run counter-clockwise in x and y, so their cross product points to +z, against
    // the normal; Triangle swaps two indices of each half to turn them round.
    b.Quad(a, c, d, e);
    return b.Finish();
}

}  // namespace engine
