/*
 * Gathers the vertices and triangles of simple solids in shared buffers and hands them over as one
 * mesh. Flat-sided shapes go through Face, which turns a polygon's normal away from a point inside
 * the solid; curved walls give Vertex their own smooth normals and join the results with Triangle.
 * Triangle orders corners to agree with the normals, so shape code need not care about winding.
 * Build empties the buffers, so an index from Vertex holds only until then.
 */
#include "content/models/ModelMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

uint32_t ModelMeshBuilder::Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
    vertices_.push_back({p, n.normalized(), uv});
    // Equal positions are not merged, so faces can meet at a hard edge. Consecutive calls give
    // consecutive indices, which Tube, Torus and Append count on.
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void ModelMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = Vector3::Cross(vertices_[b].position - vertices_[a].position,
                                        vertices_[c].position - vertices_[a].position);
    // A collapsed triangle has no usable direction, so it is dropped while its vertices stay. A
    // cone relies on this: at the tip, one of each segment's two triangles has no area.
    if (face.sqrMagnitude() < 1e-14f) {
        return;
    }
    const Vector3 normal = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // Only the sign matters. Corners (0,0,0), (1,0,0), (0,0,1) have the cross product (0,-1,0); if
    // their normals point up, the dot is negative and b and c swap.
    if (Vector3::Dot(face, normal) < 0.0f) {
        std::swap(b, c);
    }
    indices_.insert(indices_.end(), {a, b, c});
}

// The corners must run round a flat polygon, in either direction, and each must be in plain view
// of the first, as in a convex shape, because the triangles fan out from there.
void ModelMeshBuilder::Face(const std::vector<Vector3>& corners, const Vector3& inside) {
    if (corners.size() < 3) {
        return;
    }
    // Newell's normal copes with corners that repeat (a profile point of zero width).
    Vector3 normal;
    Vector3 centre;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3& p = corners[i];
        const Vector3& q = corners[(i + 1) % corners.size()];
        normal.x += (p.y - q.y) * (p.z + q.z);
        normal.y += (p.z - q.z) * (p.x + q.x);
        normal.z += (p.x - q.x) * (p.y + q.y);
        centre += p;
    }
    centre = centre / static_cast<float>(corners.size());
    if (normal.sqrMagnitude() < 1e-12f) {
        return;
    }
    // For a top face at y = 1 with the inside point at the origin, a normal of (0,-4,0) gives -4
    // and is flipped.
    if (Vector3::Dot(normal, centre - inside) < 0.0f) {
        normal = -normal;
    }
    // Texture laid flat on the face along the two axes it faces least, one repeat a metre,
    // so a textured surface (frost, soot, stripes) keeps its scale across every part.
    const Vector3 a(std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z));
    auto uv = [&](const Vector3& p) {
        if (a.x >= a.y && a.x >= a.z) {
            return Vector2(p.z, p.y);
        }
        if (a.y >= a.z) {
            return Vector2(p.x, p.z);
        }
        return Vector2(p.x, p.y);
    };
    // Each face gets vertices of its own with one shared normal, so edges between faces shade
    // hard.
    const uint32_t first = Vertex(corners[0], normal, uv(corners[0]));
    uint32_t previous = Vertex(corners[1], normal, uv(corners[1]));
    for (size_t i = 2; i < corners.size(); ++i) {
        const uint32_t next = Vertex(corners[i], normal, uv(corners[i]));
        Triangle(first, previous, next);
        previous = next;
    }
}

// Extrudes a side view across x. An outline point's x becomes the mesh's z, and its y stays the
// height.
void ModelMeshBuilder::Profile(const std::vector<Vector2>& outline, float halfWidthLow,
                               float halfWidthHigh, const Vector3& offset) {
    if (outline.size() < 3) {
        return;
    }
    float low = outline[0].y;
    float high = outline[0].y;
    for (const Vector2& p : outline) {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    auto halfWidth = [&](float y) {
        // With half widths 0.9 at y = 0 and 0.6 at y = 1.5, a point at 0.75 gets 0.75. An outline
        // without height takes the low width instead of dividing by zero.
        const float t = high > low ? (y - low) / (high - low) : 0.0f;
        return engine::Mathf::Lerp(halfWidthLow, halfWidthHigh, t);
    };
    std::vector<Vector3> left;
    std::vector<Vector3> right;
    Vector3 inside;
    for (const Vector2& p : outline) {
        // The width is linear in y, so the left points share one plane, as do the right ones. A
        // curved taper would break the flat polygon Face expects.
        const float w = halfWidth(p.y);
        left.push_back(offset + Vector3(-w, p.y, p.x));
        right.push_back(offset + Vector3(w, p.y, p.x));
        inside += offset + Vector3(0.0f, p.y, p.x);
    }
    // The outline's average on the middle plane is the inside point, so each edge must face away
    // from it; a deep notch can turn a strip inward.
    inside = inside / static_cast<float>(outline.size());
    Face(left, inside);
    Face(right, inside);
    for (size_t i = 0; i < outline.size(); ++i) {
        const size_t j = (i + 1) % outline.size();
        Face({left[i], left[j], right[j], right[i]}, inside);
    }
}

void ModelMeshBuilder::Box(const Vector3& center, const Vector3& size) {
    Box(center, size, engine::Quaternion::identity());
}

void ModelMeshBuilder::Box(const Vector3& center, const Vector3& size,
                           const engine::Quaternion& rotation) {
    const Vector3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        return center + rotation * Vector3(sx * h.x, sy * h.y, sz * h.z);
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            std::vector<Vector3> quad;
            // The signs walk round the quad edge by edge; a zigzag order would cross itself and
            // cancel the normal in Face.
            const float a[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& uv : a) {
                if (axis == 0) {
                    quad.push_back(corner(side, uv[0], uv[1]));
                } else if (axis == 1) {
                    quad.push_back(corner(uv[0], side, uv[1]));
                } else {
                    quad.push_back(corner(uv[0], uv[1], side));
                }
            }
            Face(quad, center);
        }
    }
}

void ModelMeshBuilder::Cylinder(const Vector3& center, float radius, float length, int axis,
                                int segments, float radiusEnd) {
    // Negative means a straight cylinder; zero is a real value and makes a cone.
    if (radiusEnd < 0.0f) {
        radiusEnd = radius;
    }
    // Local frame: `along` is the axis, u and v span the cross-section.
    const Vector3 along = axis == 0   ? Vector3::right()
                          : axis == 1 ? Vector3::up()
                                      : Vector3::forward();
    const Vector3 u = axis == 1 ? Vector3::right() : Vector3::up();
    const Vector3 v = Vector3::Cross(along, u);
    const Vector3 a = center - along * (length * 0.5f);
    const Vector3 b = center + along * (length * 0.5f);
    std::vector<Vector3> capA;
    std::vector<Vector3> capB;
    // Tilts the wall normals towards the narrower end: radius 0.5 to 0.3 over length 1 gives 0.2
    // along the axis for each 1 outwards. The minimum covers a length of zero.
    const float slope = (radius - radiusEnd) / std::max(length, 1e-4f);
    for (int i = 0; i < segments; ++i) {
        const float t0 =
            2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float t1 =
            2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0 = u * std::cos(t0) + v * std::sin(t0);
        const Vector3 d1 = u * std::cos(t1) + v * std::sin(t1);
        const Vector3 n0 = d0 + along * slope;
        const Vector3 n1 = d1 + along * slope;
        const uint32_t p0 = Vertex(a + d0 * radius, n0);
        const uint32_t p1 = Vertex(a + d1 * radius, n1);
        const uint32_t q0 = Vertex(b + d0 * radiusEnd, n0);
        const uint32_t q1 = Vertex(b + d1 * radiusEnd, n1);
        Triangle(p0, p1, q1);
        Triangle(p0, q1, q0);
        capA.push_back(a + d0 * radius);
        capB.push_back(b + d0 * radiusEnd);
    }
    // The caps have their own vertices with flat normals, which keeps the rim sharp.
    Face(capA, center);
    if (radiusEnd > 1e-4f) {
        Face(capB, center);
    }
}

void ModelMeshBuilder::Tube(const Vector3& center, float radius, float height, int segments) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    // One column more than segments: the last lies on the first but has u = 1, so the texture does
    // not run backwards to 0 in the closing segment.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = 2.0f * engine::Mathf::PI * u;
        const Vector3 out(std::cos(a), 0.0f, std::sin(a));
        Vertex(center + out * radius, out, {u, 0.0f});
        Vertex(center + out * radius + Vector3(0.0f, height, 0.0f), out, {u, 1.0f});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        const uint32_t p = base + i * 2;
        Triangle(p, p + 2, p + 3);
        Triangle(p, p + 3, p + 1);
    }
}

void ModelMeshBuilder::Torus(const Vector3& center, float radius, float tube, int segments,
                             int sides) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i <= segments; ++i) {
        const float a =
            2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 out(std::cos(a), 0.0f, std::sin(a));
        for (int j = 0; j <= sides; ++j) {
            const float b =
                2.0f * engine::Mathf::PI * static_cast<float>(j) / static_cast<float>(sides);
            const Vector3 n = out * std::cos(b) + Vector3::up() * std::sin(b);
            Vertex(center + out * radius + n * tube, n);
        }
    }
    // Rings and sides both repeat their first vertex, so no index has to wrap. 24 segments of 8
    // sides make 25 * 9 = 225 vertices.
    const auto stride = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            const uint32_t p = base + i * stride + j;
            Triangle(p, p + stride, p + stride + 1);
            Triangle(p, p + stride + 1, p + 1);
        }
    }
}

void ModelMeshBuilder::Annulus(const Vector3& center, float inner, float outer, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 d0(std::cos(a0), 0.0f, std::sin(a0));
        const Vector3 d1(std::cos(a1), 0.0f, std::sin(a1));
        // The texture is read along its diagonal from the inner edge to the outer, the same at
        // every angle. An inner radius of 0 gives a disc, as Triangle drops the collapsed half.
        const uint32_t p0 = Vertex(center + d0 * inner, Vector3::up(), {0.0f, 0.0f});
        const uint32_t p1 = Vertex(center + d1 * inner, Vector3::up(), {0.0f, 0.0f});
        const uint32_t q0 = Vertex(center + d0 * outer, Vector3::up(), {1.0f, 1.0f});
        const uint32_t q1 = Vertex(center + d1 * outer, Vector3::up(), {1.0f, 1.0f});
        Triangle(p0, p1, q1);
        Triangle(p0, q1, q0);
    }
}

void ModelMeshBuilder::Octahedron(const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    const Vector3 top = center + Vector3(0.0f, h.y, 0.0f);
    const Vector3 bottom = center - Vector3(0.0f, h.y, 0.0f);
    const Vector3 ring[4] = {center + Vector3(h.x, 0, 0), center + Vector3(0, 0, h.z),
                             center - Vector3(h.x, 0, 0), center - Vector3(0, 0, h.z)};
    for (int i = 0; i < 4; ++i) {
        // Face takes the direction from center, so both halves can use the same corner order
        // although they wind opposite ways.
        Face({top, ring[i], ring[(i + 1) % 4]}, center);
        Face({bottom, ring[i], ring[(i + 1) % 4]}, center);
    }
}

void ModelMeshBuilder::Append(const engine::Mesh& mesh, const Vector3& position,
                              const engine::Quaternion& rotation, const Vector3& scale) {
    // Copied indices are shifted by this base. The source's own submeshes are not carried over;
    // its triangles join the current one.
    const auto base = static_cast<uint32_t>(vertices_.size());
    // Keeps normals square to a stretched surface: under scale (2,1,1) the normal (1,1,0) becomes
    // (0.5,1,0), still at right angles to the slope (1,-1,0), now (2,-1,0). No scale component may
    // be zero.
    const Vector3 inverseScale(1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z);
    for (const engine::MeshVertex& v : mesh.vertices) {
        const Vector3 p = position + rotation * Vector3::Scale(v.position, scale);
        const Vector3 n = rotation * Vector3::Scale(v.normal, inverseScale);
        Vertex(p, n, v.uv);
    }
    // A mirroring scale turns the faces inside out; the winding check puts them right.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Triangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]);
    }
}

void ModelMeshBuilder::NextSubMesh() {
    // Triangles added from here on belong to the next submesh; a call with none after it leaves an
    // empty range.
    subMeshStarts_.push_back(static_cast<uint32_t>(indices_.size()));
}

std::shared_ptr<engine::Mesh> ModelMeshBuilder::Build(bool closed) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name_;
    mesh->vertices = std::move(vertices_);
    mesh->indices = std::move(indices_);
    mesh->closed = closed;
    if (subMeshStarts_.size() > 1) {
        for (size_t i = 0; i < subMeshStarts_.size(); ++i) {
            const uint32_t start = subMeshStarts_[i];
            // Starts {0, 36} with 60 indices give the ranges (0, 36) and (36, 24). The count comes
            // from the mesh because indices_ has been moved out.
            const uint32_t end = i + 1 < subMeshStarts_.size()
                                     ? subMeshStarts_[i + 1]
                                     : static_cast<uint32_t>(mesh->indices.size());
            mesh->subMeshes.push_back({start, end - start});
        }
    }
    mesh->RecalculateBounds();
    // A moved-from vector has unspecified contents, so it is cleared to a known state. With the
    // starts back at {0}, the builder can make another mesh under the same name.
    vertices_.clear();
    indices_.clear();
    subMeshStarts_ = {0};
    return mesh;
}

}  // namespace content
