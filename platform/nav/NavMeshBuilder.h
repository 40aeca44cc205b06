#pragma once

#include "platform/nav/DetourMeshPtr.h"
#include "platform/nav/NavMeshBuildSettings.h"

namespace engine {

class NavMeshGeometry;

struct NavMeshBuildStats {
    int tilesX = 0;
    int tilesZ = 0;
    int tiles = 0;  // tiles that hold polygons
    int polygons = 0;
    int threads = 0;
    double milliseconds = 0.0;
};

// Builds a tiled Detour mesh from world geometry. Tiles are independent, so they are built
// on worker threads and then added to the mesh in a fixed order: the result is the same
// whatever the thread count.
class NavMeshBuilder {
public:
    explicit NavMeshBuilder(NavMeshBuildSettings settings) : settings_(settings) {}

    // Null when the geometry has nothing walkable or the build failed (logged).
    DetourMeshPtr Build(const NavMeshGeometry& geometry, NavMeshBuildStats& stats) const;

private:
    NavMeshBuildSettings settings_;
};

}  // namespace engine
