/*
 * Gathers the input of a mesh build as flat world-space arrays and keeps its bounds up to date.
 * Triangles, including the faces of walkable boxes, end in AddTriangle, which extends the index
 * list, the flags, the bounds and the walkable count together. Boxes that are not walkable become
 * obstacles, reduced to a ground outline and a height range. Checks come before the first change,
 * so refused input leaves the object as it was. Obstacles widen the overall bounds but not the
 * walkable ones.
 */
#include "platform/nav/NavMeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Twice the signed area of the triangle o, a, b in x/z: positive for a counter-clockwise turn,
// zero for points in line. (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
float Cross2(const Vector3& o, const Vector3& a, const Vector3& b) {
    return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}

// Convex hull of points on the ground plane (monotone chain), counter-clockwise in x/z.
std::vector<Vector3> GroundHull(std::vector<Vector3> points) {
    // The chain below relies on this order; z breaks ties so that equal points end up side by
    // side.
    std::sort(points.begin(), points.end(), [](const Vector3& a, const Vector3& b) {
        return a.x < b.x || (a.x == b.x && a.z < b.z);
    });
    // Each of the two passes adds at most one entry per point, so twice the count is enough room.
    std::vector<Vector3> hull(points.size() * 2);
    size_t k = 0;
    for (const Vector3& p : points) {
        // Using <= also drops duplicates and points in line. The eight corners of an upright box
        // fall on four ground points, each twice, and come out as four.
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the last point but one, and lower keeps it from popping the finished
    // first half. The index arithmetic needs at least one point; AddBox passes eight.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point again, so the last entry is a repeat.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

bool NavMeshGeometry::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                   NavMeshArea area) {
    if (indices.size() % 3 != 0) {
        Log::Warning("NAV", "geometry refused: " + std::to_string(indices.size()) +
                                " indices is not a whole number of triangles");
        return false;
    }
    for (const int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Log::Warning("NAV", "geometry refused: index " + std::to_string(i) + " outside " +
                                    std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    for (const Vector3& v : vertices) {
        if (!Finite(v)) {
            Log::Warning("NAV", "geometry refused: a vertex is not a finite number");
            return false;
        }
    }
    // Incoming indices count from the caller's first vertex. With 8 vertices already stored, index
    // 2 becomes 10.
    const int base = static_cast<int>(vertices_.size() / 3);
    // Vertices that no triangle uses are stored too, but they do not widen the bounds, which grow
    // in AddTriangle.
    for (const Vector3& v : vertices) {
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    }
    for (size_t t = 0; t < indices.size(); t += 3) {
        AddTriangle(base + indices[t], base + indices[t + 1], base + indices[t + 2],
                    area == NavMeshArea::Walkable);
    }
    return true;
}

bool NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                             NavMeshArea area) {
    // The finite test is needed beside the sign test, because NaN <= 0 is false.
    if (!Finite(center) || !Finite(size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        Log::Warning("NAV", "box refused: its size must be positive and finite");
        return false;
    }
    const Vector3 h = size * 0.5f;
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i picks the x side, bit 1 the y side and bit 2 the z side, so corner 5 is (+x,
        // -y, +z). The face table below depends on this numbering.
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corners[i] = center + rotation * local;
    }
    if (area == NavMeshArea::Walkable) {
        // Two triangles per face; the slope test ignores winding.
        static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        std::array<int, 36> indices;
        for (int f = 0; f < 6; ++f) {
            const int* q = kFaces[f];
            // Splits the quad along its q0 to q2 diagonal: the top face {2, 3, 7, 6} becomes 2, 3,
            // 7 and 2, 7, 6.
            const int tri[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
            std::copy(tri, tri + 6, indices.begin() + f * 6);
        }
        return AddTriangles(corners, indices, area);
    }
    NavMeshObstacle obstacle;
    // Taken from the rotated corners, so a tilted box blocks as an upright prism from its lowest
    // to its highest corner.
    obstacle.minY = corners[0].y;
    obstacle.maxY = corners[0].y;
    for (const Vector3& c : corners) {
        obstacle.minY = std::min(obstacle.minY, c.y);
        obstacle.maxY = std::max(obstacle.maxY, c.y);
    }
    obstacle.outline = GroundHull({corners.begin(), corners.end()});
    // Seeded with a real corner; starting from zero would stretch the bounds to the world origin.
    obstacle.boundsMin = {corners[0].x, obstacle.minY, corners[0].z};
    obstacle.boundsMax = {corners[0].x, obstacle.maxY, corners[0].z};
    for (const Vector3& c : corners) {
        obstacle.boundsMin.x = std::min(obstacle.boundsMin.x, c.x);
        obstacle.boundsMin.z = std::min(obstacle.boundsMin.z, c.z);
        obstacle.boundsMax.x = std::max(obstacle.boundsMax.x, c.x);
        obstacle.boundsMax.z = std::max(obstacle.boundsMax.z, c.z);
    }
    // The two extreme corners are enough to widen the overall bounds by the whole box.
    Grow(obstacle.boundsMin, boundsMin_, boundsMax_, anyBounds_);
    Grow(obstacle.boundsMax, boundsMin_, boundsMax_, anyBounds_);
    obstacles_.push_back(std::move(obstacle));
    return true;
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    const int base = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int t = 0; t < other.triangleCount(); ++t) {
        const int* tri = &other.triangles_[t * 3];
        // Going through AddTriangle keeps the bounds and the walkable count right for the merged
        // triangles.
        AddTriangle(base + tri[0], base + tri[1], base + tri[2], other.walkable_[t] != 0);
    }
    for (const NavMeshObstacle& o : other.obstacles_) {
        Grow(o.boundsMin, boundsMin_, boundsMax_, anyBounds_);
        Grow(o.boundsMax, boundsMin_, boundsMax_, anyBounds_);
        obstacles_.push_back(o);
    }
}

void NavMeshGeometry::Clear() {
    *this = NavMeshGeometry{};
}

// Expects indices into vertices_ as stored, already shifted by the caller and with their vertices
// in place, since it reads the positions back for the bounds.
void NavMeshGeometry::AddTriangle(int a, int b, int c, bool walkable) {
    triangles_.insert(triangles_.end(), {a, b, c});
    walkable_.push_back(walkable ? 1 : 0);
    for (const int i : {a, b, c}) {
        const Vector3 p{vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]};
        Grow(p, boundsMin_, boundsMax_, anyBounds_);
        if (walkable) {
            Grow(p, walkableMin_, walkableMax_, anyWalkableBounds_);
        }
    }
    walkableCount_ += walkable ? 1 : 0;
}

void NavMeshGeometry::Grow(const Vector3& p, Vector3& min, Vector3& max, bool& any) {
    // The first point sets both ends. Without the flag, default vectors would count as a point of
    // their own.
    if (!any) {
        min = max = p;
        any = true;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

}  // namespace engine
