/*
 * Turns world geometry into one tiled Detour mesh. Build lays a tile grid over the walkable
 * bounds, bins triangles and obstacles into the tiles they may affect, has worker threads turn the
 * bins into tile data, and then adds that data to the mesh on the calling thread. The index z *
 * tilesX + x ties the bins, the built tiles and the tile coordinates together. Workers share an
 * atomic counter and input they just read, and each writes to the slots it claimed, so no lock is
 * needed.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshTileBuilder.h"
#include "platform/runtime/Log.h"

namespace engine {

// The mesh comes from dtAllocNavMesh, so it has to go back through Detour's own free function.
// That call also releases the tile buffers added with DT_TILE_FREE_DATA.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Detour's 32-bit polygon references share 22 bits between the tile and polygon indices.
constexpr int kTileAndPolyBits = 22;

// The smallest bit count whose power of two reaches value: 1 gives 0, 5 gives 3 and 64 gives 6.
int BitsFor(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value) {
        ++bits;
    }
    return bits;
}

struct TileGrid {
    float origin[3];
    float maxY;
    float tileWorld;
    int tilesX;
    int tilesZ;
    // Tile cell ranges covered by a box, clamped to the grid.
    void Range(float minX, float minZ, float maxX, float maxZ, float pad, int& x0, int& z0, int& x1,
               int& z1) const {
        // Floor, not truncation, keeps boxes beside the grid out of it. A box whose upper edge
        // lies at -0.5 tiles gets x1 = -1, below x0 = 0, so the caller's loops run zero times;
        // truncation would give 0 and bin it into the first column.
        x0 = std::max(0, static_cast<int>(std::floor((minX - pad - origin[0]) / tileWorld)));
        z0 = std::max(0, static_cast<int>(std::floor((minZ - pad - origin[2]) / tileWorld)));
        x1 = std::min(tilesX - 1,
                      static_cast<int>(std::floor((maxX + pad - origin[0]) / tileWorld)));
        z1 = std::min(tilesZ - 1,
                      static_cast<int>(std::floor((maxZ + pad - origin[2]) / tileWorld)));
    }
};

}  // namespace

DetourMeshPtr NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                    NavMeshBuildStats& stats) const {
    const auto started = std::chrono::steady_clock::now();
    stats = {};
    if (!geometry.hasWalkable()) {
        return nullptr;
    }
    const NavMeshBuildSettings& s = settings_;

    // The grid starts one cell below the lowest geometry, offset by a hair so that a surface
    // lying on a cell boundary (ground at y = 0) comes out at its true height, not a cell up.
    TileGrid grid{};
    const Vector3 wmin = geometry.walkableMin();
    const Vector3 wmax = geometry.walkableMax();
    grid.origin[0] = wmin.x;
    // With the lowest point at y = 0 and cells of 0.2 this gives (0 - 1) * 0.2 + 0.001 = -0.199.
    grid.origin[1] =
        (std::floor(geometry.boundsMin().y / s.cellHeight) - 1.0f) * s.cellHeight + 0.001f;
    grid.origin[2] = wmin.z;
    // Leaves room for a standing agent above the highest ground, plus one cell.
    grid.maxY = std::max(geometry.boundsMax().y, wmax.y + s.agentHeight) + s.cellHeight;
    grid.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    // A 1000 m side with 64 m tiles needs ceil(15.6) = 16 tiles. Ground with no extent along an
    // axis still gets one.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((wmax.x - wmin.x) / grid.tileWorld)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((wmax.z - wmin.z) / grid.tileWorld)));
    stats.tilesX = grid.tilesX;
    stats.tilesZ = grid.tilesZ;

    const int tileCount = grid.tilesX * grid.tilesZ;
    const int tileBits = BitsFor(static_cast<unsigned>(tileCount));
    // Keeps at least 8 bits, or 256 polygons, for each tile, so the limit is 2^14 = 16384 tiles.
    if (tileBits > kTileAndPolyBits - 8) {
        Log::Error("NAV", "navigation mesh refused: " + std::to_string(tileCount) +
                              " tiles; raise the tile size");
        return nullptr;
    }
    // The bits the tile index leaves over go to polygons: 256 tiles take 8 bits, which leaves 14,
    // or 16384 polygons per tile.
    const int maxPolysPerTile = 1 << (kTileAndPolyBits - tileBits);

    // Bin triangles and obstacles into the tiles they touch (with the tile border).
    const float pad =
        static_cast<float>(static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3) *
        s.cellSize;
    std::vector<std::vector<int>> tileTris(tileCount);
    std::vector<std::vector<int>> tileObstacles(tileCount);
    const std::vector<float>& v = geometry.vertices();
    const std::vector<int>& tris = geometry.triangles();
    // The triangle's x/z box picks the tiles, so a long diagonal triangle may be listed in tiles
    // it never crosses. That costs some time but does not change the result.
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        float minX = v[tris[t * 3] * 3], maxX = minX;
        float minZ = v[tris[t * 3] * 3 + 2], maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            const float* p = &v[tris[t * 3 + k] * 3];
            minX = std::min(minX, p[0]);
            maxX = std::max(maxX, p[0]);
            minZ = std::min(minZ, p[2]);
            maxZ = std::max(maxZ, p[2]);
        }
        int x0, z0, x1, z1;
        // pad equals the border NavMeshTileBuilder::Build voxelises around a tile: radius in cells
        // plus 3, so 1 + 3 = 4 cells or 2 m with the defaults. Keep the two in step: with a
        // smaller pad a tile would miss geometry just across its seam.
        grid.Range(minX, minZ, maxX, maxZ, pad, x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                tileTris[z * grid.tilesX + x].push_back(t);
            }
        }
    }
    for (int o = 0; o < static_cast<int>(geometry.obstacles().size()); ++o) {
        const NavMeshObstacle& ob = geometry.obstacles()[o];
        int x0, z0, x1, z1;
        grid.Range(ob.boundsMin.x, ob.boundsMin.z, ob.boundsMax.x, ob.boundsMax.z, pad, x0, z0, x1,
                   z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                tileObstacles[z * grid.tilesX + x].push_back(o);
            }
        }
    }

    // Build the tiles on worker threads.
    int threads =
        s.buildThreads > 0 ? s.buildThreads : static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1.
    // More threads than tiles would have nothing to do.
    threads = std::clamp(threads, 1, tileCount);
    stats.threads = threads;
    std::vector<NavMeshTileData> built(tileCount);
    std::atomic<int> next{0};
    auto work = [&] {
        rcContext ctx(false);
        // One builder per worker, because it keeps scratch buffers between tiles.
        NavMeshTileBuilder builder(s, geometry, grid.origin, grid.maxY);
        // fetch_add hands each index to exactly one worker, and a slow tile does not hold up the
        // others.
        for (int i = next.fetch_add(1); i < tileCount; i = next.fetch_add(1)) {
            // Obstacles alone make no ground, so a tile without triangles keeps its default entry
            // and is skipped on assembly.
            if (!tileTris[i].empty()) {
                built[i] = builder.Build(i % grid.tilesX, i / grid.tilesX, tileTris[i],
                                         tileObstacles[i], ctx);
            }
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does a worker's share itself.
    for (int i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& w : workers) {
        w.join();
    }

    // Assemble in tile order.
    dtNavMeshParams params{};
    params.orig[0] = grid.origin[0];
    params.orig[1] = grid.origin[1];
    params.orig[2] = grid.origin[2];
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    // Rounded up to the power of two that tileBits can address.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = maxPolysPerTile;
    DetourMeshPtr mesh(dtAllocNavMesh());
    bool ok = mesh != nullptr && dtStatusSucceed(mesh->init(&params));
    for (int i = 0; i < tileCount; ++i) {
        NavMeshTileData& tile = built[i];
        if (!tile.error.empty()) {
            Log::Error("NAV", "tile " + std::to_string(i % grid.tilesX) + "," +
                                  std::to_string(i / grid.tilesX) + ": " + tile.error);
        }
        if (tile.data == nullptr) {
            continue;
        }
        // The mesh owns the buffer only once addTile succeeds; until then it must be freed here.
        // The loop therefore also runs when the mesh could not be created, and testing ok first
        // keeps it from touching a null mesh.
        if (!ok || tile.polygons > maxPolysPerTile ||
            dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            if (ok && tile.polygons > maxPolysPerTile) {
                Log::Error("NAV", "tile " + std::to_string(i) + " has too many polygons");
            }
            dtFree(tile.data);
            continue;
        }
        stats.tiles++;
        stats.polygons += tile.polygons;
    }
    if (!ok) {
        Log::Error("NAV", "navigation mesh could not be created");
        return nullptr;
    }
    stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // A mesh without polygons is reported as no mesh at all, though stats is already filled in.
    if (stats.polygons == 0) {
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
