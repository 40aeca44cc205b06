/*
 * Builds the navigation data of a single tile. Build voxelises the tile's triangles and obstacles
 * with Recast, filters and erodes the ground, traces it into polygons and packs those into one
 * Detour buffer. The result is either packed data, an error text, or neither of them when the tile
 * has no ground. Scratch members are reused from call to call, so one instance must not serve two
 * threads at once. The packed buffer passes to the caller, who hands it to a mesh or frees it.
 */
#include "platform/nav/NavMeshTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/nav/NavMeshGeometry.h"

namespace engine {
namespace {

// Owners for Recast's intermediate structures, freed however the build ends.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkableFlag = 1;
// How far obstacle sides move in before rasterising, in cells.
constexpr float kObstacleInset = 0.01f;

// Voxel cells are half-open: a face lying exactly on a cell boundary would land in the cell
// beyond it and fatten the obstacle by a whole cell on two of its sides. Moving each side in
// by a sliver keeps the coverage symmetric; thin obstacles still touch their cells.
void InsetOutline(const std::vector<Vector3>& outline, float inset, std::vector<Vector3>& out) {
    const size_t n = outline.size();
    // Overwrites whatever the reused buffer held. Outlines of fewer than three points are passed
    // on as they are.
    out.assign(outline.begin(), outline.end());
    if (n < 3) {
        return;
    }
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& a = outline[i];
        const Vector3& b = outline[(i + 1) % n];
        // Sums up to twice the signed area, of which just the sign is used, so outlines of either
        // winding are moved inwards. The unit square (0,0), (1,0), (1,1), (0,1) gives +2, and its
        // first edge then gets the inward normal (0, 1).
        area += a.x * b.z - b.x * a.z;
    }
    const float side = area > 0.0f ? 1.0f : -1.0f;  // which hand of each edge is inside
    for (size_t i = 0; i < n; ++i) {
        const Vector3& prev = outline[(i + n - 1) % n];
        const Vector3& cur = outline[i];
        const Vector3& next = outline[(i + 1) % n];
        auto inward = [side](const Vector3& a, const Vector3& b) {
            const float dx = b.x - a.x, dz = b.z - a.z;
            const float len = std::sqrt(dx * dx + dz * dz);
            // Repeated points make an edge of no length; a zero normal avoids the division and
            // lets the other edge alone move the corner.
            return len > 0.0f ? Vector3{-dz / len * side, 0.0f, dx / len * side} : Vector3{};
        };
        const Vector3 n1 = inward(prev, cur);
        const Vector3 n2 = inward(cur, next);
        // One plus the cosine between the two normals. Dividing by it moves both edges by exactly
        // inset: at a square corner with normals (1, 0) and (0, 1), k is 1 and the point moves by
        // (inset, inset).
        const float k = 1.0f + n1.x * n2.x + n1.z * n2.z;
        // At a needle-sharp tip k nears 0 and the shift would grow without bound, so such a point
        // stays put.
        if (k > 0.1f) {
            out[i].x += (n1.x + n2.x) * inset / k;
            out[i].z += (n1.z + n2.z) * inset / k;
        }
    }
}

void RasterizeObstacle(const NavMeshObstacle& obstacle, float inset, rcHeightfield& solid,
                       int mergeThreshold, rcContext& ctx, std::vector<Vector3>& outline) {
    InsetOutline(obstacle.outline, inset, outline);
    const size_t n = outline.size();
    const float lo = obstacle.minY;
    const float hi = obstacle.maxY;
    // Each side is a vertical quad from lo to hi, split into two triangles.
    for (size_t i = 0; i < n; ++i) {
        const Vector3& a = outline[i];
        const Vector3& b = outline[(i + 1) % n];
        const float a0[3] = {a.x, lo, a.z}, b0[3] = {b.x, lo, b.z};
        const float a1[3] = {a.x, hi, a.z}, b1[3] = {b.x, hi, b.z};
        rcRasterizeTriangle(&ctx, a0, b0, b1, RC_NULL_AREA, solid, mergeThreshold);
        rcRasterizeTriangle(&ctx, a0, b1, a1, RC_NULL_AREA, solid, mergeThreshold);
    }
    // The top is a fan around corner 0, which works because the outline is convex. There is no
    // bottom face; Build clears the ground inside the footprint later.
    for (size_t i = 1; i + 1 < n; ++i) {
        const float c0[3] = {outline[0].x, hi, outline[0].z};
        const float c1[3] = {outline[i].x, hi, outline[i].z};
        const float c2[3] = {outline[i + 1].x, hi, outline[i + 1].z};
        rcRasterizeTriangle(&ctx, c0, c1, c2, RC_NULL_AREA, solid, mergeThreshold);
    }
}

}  // namespace

NavMeshTileBuilder::NavMeshTileBuilder(const NavMeshBuildSettings& settings,
                                       const NavMeshGeometry& geometry, const float* origin,
                                       float maxY)
    : settings_(settings), geometry_(geometry), maxY_(maxY) {
    // Copies the values, so the caller's array need not outlive the constructor.
    std::memcpy(origin_, origin, sizeof(origin_));
}

NavMeshTileData NavMeshTileBuilder::Build(int tileX, int tileZ, const std::vector<int>& triangles,
                                          const std::vector<int>& obstacles, rcContext& ctx) {
    NavMeshTileData out;
    const NavMeshBuildSettings& s = settings_;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so whole cells never promise the agent
    // more than it can do. The defaults give 10 cells of height, 2 of climb and 1 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is a side length and Recast wants an area: 8 becomes 64 cells.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Must match the pad with which NavMeshBuilder::Build bins geometry. The defaults give 1 + 3 =
    // 4 cells, so the grid is 128 + 2 * 4 = 136 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;  // room for erosion and region seams
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // A distance of 0 turns height sampling off in Recast. The default of 6 cells comes to 3 world
    // units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With the defaults and the origin at 0, tile 1 spans 64 to 128 and is voxelised from 62 to
    // 130. The vertical range is the same for each tile, so height cells line up across seams.
    cfg.bmin[0] = origin_[0] + static_cast<float>(tileX) * tileWorld - border;
    cfg.bmin[1] = origin_[1];
    cfg.bmin[2] = origin_[2] + static_cast<float>(tileZ) * tileWorld - border;
    cfg.bmax[0] = origin_[0] + static_cast<float>(tileX + 1) * tileWorld + border;
    cfg.bmax[1] = maxY_;
    cfg.bmax[2] = origin_[2] + static_cast<float>(tileZ + 1) * tileWorld + border;

    // 1. Rasterise this tile's triangles; walkable ones pass the slope test either side up.
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        out.error = "heightfield allocation failed";
        return out;
    }
    const std::vector<float>& verts = geometry_.vertices();
    const std::vector<int>& allTris = geometry_.triangles();
    // A surface as steep as the limit has this much upward part in its unit normal, about 0.707 at
    // 45 degrees; steeper ones have less.
    const float minNormalY = std::cos(cfg.walkableSlopeAngle / 180.0f * RC_PI);
    tris_.clear();
    areas_.clear();
    for (const int t : triangles) {
        const int* tri = &allTris[t * 3];
        // Indices still refer to the whole geometry, which is why the full vertex array goes to
        // the rasteriser below.
        tris_.insert(tris_.end(), tri, tri + 3);
        unsigned char area = RC_NULL_AREA;
        if (geometry_.walkable()[t] != 0) {
            const float* a = &verts[tri[0] * 3];
            const float* b = &verts[tri[1] * 3];
            const float* c = &verts[tri[2] * 3];
            const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            // The cross product of two edges. Swapping two corners flips its sign, which the fabs
            // below cancels.
            const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                                e0[0] * e1[1] - e0[1] * e1[0]};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // A triangle without area has no normal and stays unwalkable; testing len first also
            // avoids dividing by zero.
            if (len > 0.0f && std::fabs(n[1]) / len > minNormalY) {
                area = RC_WALKABLE_AREA;
            }
        }
        // Blocking triangles are added as well, since they take away headroom and standing room.
        // The list needs one entry per triangle in tris_.
        areas_.push_back(area);
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris_.data(),
                              areas_.data(), static_cast<int>(areas_.size()), *solid,
                              cfg.walkableClimb)) {
        out.error = "rasterisation failed";
        return out;
    }

    // Obstacles also go in as solid prisms (sides and top): rasterisation covers every cell
    // a face touches, so an obstacle thinner than a cell still blocks.
    for (const int o : obstacles) {
        // The inset is a hundredth of a cell, 0.005 m with the defaults. inset_ is lent as a
        // buffer so that no outline is allocated anew.
        RasterizeObstacle(geometry_.obstacles()[o], kObstacleInset * cfg.cs, *solid,
                          cfg.walkableClimb, ctx, inset_);
    }

    // 2. Drop what the agent cannot stand on: low overhangs, ledges, too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // The order counts: the filter before this one can make low steps walkable again, and this and
    // the next then strike those at a ledge or without headroom.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        out.error = "compact heightfield failed";
        return out;
    }
    // The compact form holds what the later steps need, so the larger structure can go early.
    solid.reset();

    // 3. Obstacles carve their whole footprint (the ground inside a building is no floor),
    //    then erosion keeps the agent's radius off every edge.
    for (const int o : obstacles) {
        // Uses the full outline, not the inset one. Recast tests cell centres here, so an obstacle
        // narrower than a cell may mark none; the prisms rasterised above cover that case.
        const NavMeshObstacle& obstacle = geometry_.obstacles()[o];
        outline_.clear();
        for (const Vector3& p : obstacle.outline) {
            outline_.insert(outline_.end(), {p.x, obstacle.minY, p.z});
        }
        rcMarkConvexPolyArea(&ctx, outline_.data(), static_cast<int>(obstacle.outline.size()),
                             obstacle.minY, obstacle.maxY, RC_NULL_AREA, *chf);
    }
    // Has to follow the carving, so that the radius is also kept from obstacle footprints and not
    // just from the ground's own edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        out.error = "erosion failed";
        return out;
    }

    // 4. Regions (layer partitioning: fast and seamless across tiles), contours, polygons.
    if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) {
        out.error = "regions failed";
        return out;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        out.error = "contours failed";
        return out;
    }
    // Not an error: with data null and the error text empty, NavMeshBuilder::Build skips the tile
    // silently.
    if (contours->nconts == 0) {
        return out;  // nothing walkable here
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        out.error = "polygon mesh failed";
        return out;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        out.error = "detail mesh failed";
        return out;
    }
    // Not earlier, because the detail mesh samples its heights from the compact heightfield.
    chf.reset();
    contours.reset();
    // Detour refuses to pack a tile without polygons, so going on would report an empty tile as a
    // failure.
    if (pmesh->npolys == 0) {
        return out;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The flag must be derived before the next line overwrites the area. Polygons left with
        // flag 0 match no query filter.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
        pmesh->areas[i] = 0;
    }

    // 5. Pack for Detour.
    dtNavMeshCreateParams params{};
    // These pointers are borrowed from pmesh and dmesh, which must stay alive until
    // dtCreateNavMeshData has copied from them.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tileX;
    // Detour calls the second grid axis y; on this ground plane it is z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // Recast has already taken the border off these bounds, so they describe the bare tile and fit
    // the tile size given to the mesh.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Allocates out.data with Detour's allocator, which is why the caller releases it with dtFree
    // or lets the mesh do so.
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.error = "packing failed";
        return out;
    }
    // NavMeshBuilder::Build checks this count against the limit its reference bits allow, and adds
    // it to the statistics.
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace engine
