#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"

class rcContext;

namespace engine {

class NavMeshGeometry;
struct NavMeshObstacle;

// The Detour data of one built tile; owned until handed to the mesh.
struct NavMeshTileData {
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;
};

// Runs one tile through Recast: rasterise the tile's triangles, filter, carve obstacles,
// erode by the agent radius, build regions, contours, polygons and detail, and pack the
// result for Detour. Each worker thread owns one of these (it keeps scratch buffers).
class NavMeshTileBuilder {
public:
    NavMeshTileBuilder(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                       const float* origin, float maxY);

    // triangles and obstacles are indices into the geometry's lists.
    NavMeshTileData Build(int tileX, int tileZ, const std::vector<int>& triangles,
                          const std::vector<int>& obstacles, rcContext& context);

private:
    const NavMeshBuildSettings& settings_;
    const NavMeshGeometry& geometry_;
    float origin_[3];
    float maxY_;
    std::vector<int> tris_;
    std::vector<unsigned char> areas_;
    std::vector<float> outline_;
    std::vector<Vector3> inset_;
};

}  // namespace engine
