#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/nav/NavMeshTypes.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// A solid that blocks walking: its outline seen from above (a convex polygon) and the height
// range it fills. Building footprints come in as these.
struct NavMeshObstacle {
    std::vector<Vector3> outline;  // convex, y unused
    float minY = 0.0f;
    float maxY = 0.0f;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

// The world-space input of a navigation mesh build: triangles (each walkable or solid) and
// obstacle volumes. Everything is copied in; the build reads it as flat arrays.
class NavMeshGeometry {
public:
    // Triangles given by index triples into vertices. Walkable triangles whose slope the agent
    // can climb become ground (either winding); the rest only block. Bad input (indices out of
    // range, a count that is not a multiple of 3, non-finite vertices) is refused with a log
    // line and adds nothing.
    bool AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                      NavMeshArea area);
    // A box: walkable boxes add their six faces (the top becomes ground); not-walkable boxes
    // carve their footprint out of whatever lies inside their height range.
    bool AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                NavMeshArea area);
    void Append(const NavMeshGeometry& other);
    void Clear();

    bool hasWalkable() const { return walkableCount_ > 0; }
    // Flat arrays for the builder: xyz per vertex, three indices and one walkable flag per
    // triangle.
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<uint8_t>& walkable() const { return walkable_; }
    const std::vector<NavMeshObstacle>& obstacles() const { return obstacles_; }
    int triangleCount() const { return static_cast<int>(walkable_.size()); }
    // Bounds of the walkable triangles (where tiles are needed).
    Vector3 walkableMin() const { return walkableMin_; }
    Vector3 walkableMax() const { return walkableMax_; }
    // Bounds of everything, for the height range of the voxel grid.
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }

private:
    void AddTriangle(int a, int b, int c, bool walkable);
    void Grow(const Vector3& p, Vector3& min, Vector3& max, bool& any);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<uint8_t> walkable_;
    std::vector<NavMeshObstacle> obstacles_;
    int walkableCount_ = 0;
    bool anyBounds_ = false;
    bool anyWalkableBounds_ = false;
    Vector3 boundsMin_, boundsMax_;
    Vector3 walkableMin_, walkableMax_;
};

}  // namespace engine
