/*
 * Turns simple shapes into triangles held in a vertex list and an index list per slot. The shape
 * methods end in Quad or Triangle, which work out one flat normal, append their corners through
 * Vertex and add indices counted from the start of that slot's list. Vertex applies the current
 * placement, so SetPlacement has to come before the shapes it should move and stays in force until
 * it is changed. Take joins both slots into one mesh and empties the lists, but leaves the
 * placement alone.
 */
#include "content/city/CityMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

}  // namespace

// Normals need the inverse transpose, because under uneven scaling the plain matrix would tilt
// them off their surface. The matrix must therefore be invertible. The comparison with the
// identity is exact, so a matrix that is off by a rounding error takes the general path in Vertex.
void CityMeshBuilder::SetPlacement(const engine::Matrix4x4& m) {
    placement_ = m;
    normalMatrix_ = m.inverse().transpose();
    identity_ = true;
    const engine::Matrix4x4 id;
    for (int i = 0; i < 16; ++i) {
        identity_ = identity_ && m.m[i] == id.m[i];
    }
}

void CityMeshBuilder::Vertex(Slot slot, const Vector3& p, const Vector3& n, Vector2 uv) {
    if (identity_) {
        vertices_[slot].push_back({p, n, uv});
        return;
    }
    // Scale in the placement changes a normal's length through the inverse transpose, hence the
    // normalizing after the multiplication.
    vertices_[slot].push_back(
        {placement_.MultiplyPoint3x4(p), normalMatrix_.MultiplyVector(n).normalized(), uv});
}

void CityMeshBuilder::Quad(Slot slot, const Vector3& o, const Vector3& u, const Vector3& v,
                           Vector2 uv0, Vector2 uv1) {
    // With u = +x and v = +z this gives +y, so such a quad faces up. The index order below winds
    // the same way: o, o+v, o+u+v has Cross(v, u) as its normal too.
    const Vector3 n = Vector3::Cross(v, u).normalized();
    // Must be read before the corners are added, since the indices count from the first of them.
    const auto base = static_cast<uint32_t>(vertices_[slot].size());
    Vertex(slot, o, n, {uv0.x, uv0.y});
    Vertex(slot, o + v, n, {uv0.x, uv1.y});
    Vertex(slot, o + u + v, n, {uv1.x, uv1.y});
    Vertex(slot, o + u, n, {uv1.x, uv0.y});
    std::vector<uint32_t>& idx = indices_[slot];
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CityMeshBuilder::Quad(Slot slot, const Vector3& o, const Vector3& u, const Vector3& v,
                           Paint paint) {
    const Vector2 uv = atlas_.Uv(paint);
    // Equal uvs at all corners make the whole quad sample one point of the atlas, which gives a
    // solid colour.
    Quad(slot, o, u, v, uv, uv);
}

void CityMeshBuilder::Panel(Slot slot, const Vector3& o, const Vector3& e1, const Vector3& e2,
                            const Vector3& normal, Paint paint) {
    // Quad fronts face Cross(v, u): pick the edge order that faces the wanted way.
    if (Vector3::Dot(Vector3::Cross(e2, e1), normal) >= 0.0f) {
        Quad(slot, o, e1, e2, paint);
    } else {
        Quad(slot, o, e2, e1, paint);
    }
}

void CityMeshBuilder::Triangle(Slot slot, const Vector3& a, const Vector3& b, const Vector3& c,
                               Paint paint) {
    // The corner order alone decides the front: swapping b and c turns the triangle round. Corners
    // are not shared with neighbouring triangles, so edges stay hard.
    const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    const Vector2 uv = atlas_.Uv(paint);
    const auto base = static_cast<uint32_t>(vertices_[slot].size());
    Vertex(slot, a, n, uv);
    Vertex(slot, b, n, uv);
    Vertex(slot, c, n, uv);
    indices_[slot].insert(indices_[slot].end(), {base, base + 1, base + 2});
}

void CityMeshBuilder::GroundRect(float minX, float minZ, float maxX, float maxZ, float y,
                                 GroundTile tile, bool alongX, float vOffset) {
    // The u coordinate comes from world position, so rectangles that meet end to end continue the
    // picture. The v coordinate starts afresh at the rectangle's own lower edge, shifted by
    // vOffset. An empty or reversed across range draws nothing.
    const CityAtlas::Band band = atlas_.Ground(tile);
    const float metres = atlas_.GroundMetres(tile);
    const float period = atlas_.GroundPeriod(tile);
    // "Across" is the direction the band's height runs in.
    const float acrossMin = alongX ? minZ : minX;
    const float acrossMax = alongX ? maxZ : maxX;
    const float alongMin = alongX ? minX : minZ;
    const float alongMax = alongX ? maxX : maxZ;
    // Walks across the rectangle one strip at a time. With metres = 4, a range of 0 to 10 and
    // vOffset = 1, the strips are 0 to 3 (phase 1), 3 to 7 (phase 0) and 7 to 10, the last ending
    // at three quarters of the band. vOffset must not be negative, because fmod keeps the sign and
    // the phase would fall below the band.
    float a = acrossMin;
    while (a < acrossMax - 1e-3f) {
        // Strips end where the tile repeats, so each maps into the band once.
        float phase = std::fmod(a - acrossMin + vOffset, metres);
        // Without this a phase just under metres would give a sliver of a strip, and the loop
        // would creep forward by almost nothing.
        if (metres - phase < 1e-3f) {
            phase = 0.0f;  // rounding left the strip a hair short of a whole tile
        }
        const float b = std::min(acrossMax, a + (metres - phase));
        const float v0 = band.v0 + (band.v1 - band.v0) * (phase / metres);
        const float v1 = band.v0 + (band.v1 - band.v0) * ((phase + (b - a)) / metres);
        const Vector2 uv0{alongMin / period, v0};
        const Vector2 uv1{alongMax / period, v1};
        if (alongX) {
            // Seen from above: right is +x, up is +z.
            Quad(kLit, {alongMin, y, a}, {alongMax - alongMin, 0, 0}, {0, 0, b - a}, uv0, uv1);
        } else {
            // Seen from above turned a quarter: the picture's right runs south, its up east.
            Quad(kLit, {a, y, alongMax}, {0, 0, -(alongMax - alongMin)}, {b - a, 0, 0},
                 {-alongMax / period, v0}, {-alongMin / period, v1});
        }
        a = b;
    }
}

void CityMeshBuilder::Box(Slot slot, const Vector3& mn, const Vector3& mx, Paint paint, int skip) {
    // mn must not exceed mx on any axis: a negative extent would turn faces inwards.
    const Vector3 s = mx - mn;
    Quad(slot, {mn.x, mn.y, mn.z}, {s.x, 0, 0}, {0, s.y, 0}, paint);   // south
    Quad(slot, {mx.x, mn.y, mx.z}, {-s.x, 0, 0}, {0, s.y, 0}, paint);  // north
    Quad(slot, {mn.x, mn.y, mx.z}, {0, 0, -s.z}, {0, s.y, 0}, paint);  // west
    Quad(slot, {mx.x, mn.y, mn.z}, {0, 0, s.z}, {0, s.y, 0}, paint);   // east
    if ((skip & 2) == 0) {
        Quad(slot, {mn.x, mx.y, mn.z}, {s.x, 0, 0}, {0, 0, s.z}, paint);
    }
    if ((skip & 1) == 0) {
        Quad(slot, {mn.x, mn.y, mx.z}, {s.x, 0, 0}, {0, 0, -s.z}, paint);
    }
}

void CityMeshBuilder::Block(const Vector3& base, const Vector3& size, float heading, Paint paint,
                            Slot slot) {
    // The half edges are turned and the corners built from them, so the box turns about the centre
    // of its base. There is no underside, as the box is meant to stand on something.
    const engine::Quaternion q = engine::Quaternion::Euler(0.0f, heading, 0.0f);
    const Vector3 hx = q * Vector3{size.x * 0.5f, 0, 0};
    const Vector3 hz = q * Vector3{0, 0, size.z * 0.5f};
    const Vector3 up{0, size.y, 0};
    const Vector3 c = base;
    Quad(slot, c - hx - hz, hx * 2.0f, up, paint);
    Quad(slot, c + hx + hz, hx * -2.0f, up, paint);
    Quad(slot, c - hx + hz, hz * -2.0f, up, paint);
    Quad(slot, c + hx - hz, hz * 2.0f, up, paint);
    Quad(slot, c - hx - hz + up, hx * 2.0f, hz * 2.0f, paint);
}

void CityMeshBuilder::Cylinder(Slot slot, const Vector3& base, float radius, float height,
                               int sides, Paint paint) {
    // Equal radii take the frustum path of Cone, which also closes the top.
    Cone(slot, base, radius, radius, height, sides, paint);
}

void CityMeshBuilder::Cone(Slot slot, const Vector3& base, float radius, float topRadius,
                           float height, int sides, Paint paint) {
    sides = std::max(3, sides);
    const float step = 2.0f * engine::Mathf::PI / static_cast<float>(sides);
    // Angle 0 points to +z and grows towards +x, which is clockwise seen from above.
    auto at = [&](int k, float r, float y) {
        const float a = step * static_cast<float>(k);
        return Vector3{base.x + std::sin(a) * r, base.y + y, base.z + std::cos(a) * r};
    };
    const Vector3 top{base.x, base.y + height, base.z};
    // A frustum costs three triangles a side, two for the wall and one for the lid, so 6 sides
    // make 18 triangles. A pointed cone costs one. Neither has a bottom.
    for (int k = 0; k < sides; ++k) {
        const Vector3 b0 = at(k, radius, 0.0f), b1 = at(k + 1, radius, 0.0f);
        if (topRadius > 0.0f) {
            const Vector3 t0 = at(k, topRadius, height), t1 = at(k + 1, topRadius, height);
            // Going round clockwise seen from above, each side faces outwards.
            Triangle(slot, b0, b1, t0, paint);
            Triangle(slot, b1, t1, t0, paint);
            Triangle(slot, top, t0, t1, paint);
        } else {
            Triangle(slot, b0, b1, top, paint);
        }
    }
}

void CityMeshBuilder::Ball(Slot slot, const Vector3& c, const Vector3& s, Paint paint) {
    // An octahedron with each face split in four, pushed out to the sphere.
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const int faces[8][3] = {{2, 4, 0}, {2, 0, 5}, {2, 5, 1}, {2, 1, 4},
                             {3, 0, 4}, {3, 5, 0}, {3, 1, 5}, {3, 4, 1}};
    // Normalizing first puts the point on the unit sphere; s then stretches it per axis, so s
    // holds radii and not diameters.
    auto place = [&](Vector3 d) {
        d = d.normalized();
        return Vector3{c.x + d.x * s.x, c.y + d.y * s.y, c.z + d.z * s.z};
    };
    for (const auto& f : faces) {
        const Vector3 a = axes[f[0]], b = axes[f[1]], d = axes[f[2]];
        const Vector3 ab = (a + b) * 0.5f, bd = (b + d) * 0.5f, da = (d + a) * 0.5f;
        // Three corner triangles and the middle one, from the edge midpoints: 8 faces become 32
        // triangles.
        const Vector3 tri[4][3] = {{a, ab, da}, {ab, b, bd}, {da, bd, d}, {ab, bd, da}};
        for (const auto& t : tri) {
            // Wind so the face points away from the centre.
            Vector3 p0 = place(t[0]), p1 = place(t[1]), p2 = place(t[2]);
            const Vector3 n = Vector3::Cross(p1 - p0, p2 - p0);
            if (Vector3::Dot(n, (p0 + p1 + p2) * (1.0f / 3.0f) - c) < 0.0f) {
                std::swap(p1, p2);
            }
            Triangle(slot, p0, p1, p2, paint);
        }
    }
}

bool CityMeshBuilder::empty() const {
    // Goes by the indices, as Take does when it decides which slots to skip.
    return indices_[0].empty() && indices_[1].empty();
}

size_t CityMeshBuilder::vertexCount() const {
    return vertices_[0].size() + vertices_[1].size();
}

std::shared_ptr<engine::Mesh> CityMeshBuilder::Take(const std::string& name,
                                                    std::vector<int>* slots) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    if (slots != nullptr) {
        slots->clear();
    }
    for (int s = 0; s < kSlotCount; ++s) {
        if (indices_[s].empty()) {
            continue;
        }
        // Slot indices count from 0 in their own list, so they are shifted by what is already in
        // the mesh. After 8 lit vertices, glowing index 0 becomes 8.
        const auto offset = static_cast<uint32_t>(mesh->vertices.size());
        const auto start = static_cast<uint32_t>(mesh->indices.size());
        mesh->vertices.insert(mesh->vertices.end(), vertices_[s].begin(), vertices_[s].end());
        for (uint32_t i : indices_[s]) {
            mesh->indices.push_back(i + offset);
        }
        mesh->subMeshes.push_back({start, static_cast<uint32_t>(indices_[s].size())});
        // Keeps `slots` in step with the sub-meshes: entry i names the slot of sub-mesh i, which
        // is what materials are matched by.
        if (slots != nullptr) {
            slots->push_back(s);
        }
        vertices_[s].clear();
        indices_[s].clear();
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
