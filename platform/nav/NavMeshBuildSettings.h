#pragma once

#include "platform/runtime/Vector3.h"

namespace engine {

// How the navigation mesh is voxelised and how agents query it. The defaults suit a city of
// about a kilometre square: a 0.5 m grid (one cell is exactly the agent radius, so erosion
// keeps exactly that room) in tiles of 64 m, built on every core. The edge error stays below
// one cell: simplifying an outline by a whole cell would give back all of the eroded room and
// let paths graze walls.
struct NavMeshBuildSettings {
    // Voxel grid.
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
    int tileSize = 128;  // cells along a tile side

    // The agent the mesh is made for (every agent shares one mesh).
    float agentHeight = 2.0f;
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees

    // Polygon shaping.
    float regionMinSize = 8.0f;  // cells; smaller islands are dropped
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;        // world units
    float edgeMaxError = 0.9f;          // cells
    float detailSampleDistance = 6.0f;  // cells
    float detailSampleMaxError = 1.0f;  // cell heights

    // 0 uses every hardware thread.
    int buildThreads = 0;

    // Queries. Agents are placed on the mesh within placementExtents of their position;
    // destinations and path ends are projected within destinationExtents.
    Vector3 placementExtents{1.0f, 2.0f, 1.0f};
    Vector3 destinationExtents{10.0f, 50.0f, 10.0f};
    int maxPathPolygons = 1024;
    int maxSearchNodes = 16384;
    // Path requests start while fewer than this many search iterations were spent this
    // frame; the rest wait for the next frame (they stay pending).
    int pathIterationsPerFrame = 20000;
};

}  // namespace engine
