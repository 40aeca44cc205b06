#include "platform/nav/NavCorridor.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>  // dtMergeCorridorStartMoved

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Polygons a slide may cross in one move (as Detour's corridor allows).
constexpr int kMaxVisited = 16;

// The polygon's corners, as the mesh's point-in-polygon tests take them.
int PolygonVerts(const dtMeshTile& tile, const dtPoly& poly, float* verts) {
    for (int i = 0; i < poly.vertCount; ++i) {
        dtVcopy(&verts[i * 3], &tile.verts[poly.verts[i] * 3]);
    }
    return poly.vertCount;
}

}  // namespace

NavCorridor::NavCorridor(int maxPathPolygons) : path_(static_cast<size_t>(maxPathPolygons)) {}

void NavCorridor::Reset(dtPolyRef ref, const float* pos) {
    dtVcopy(pos_, pos);
    dtVcopy(target_, pos);
    path_[0] = ref;
    count_ = 1;
    settled_ = false;
}

void NavCorridor::SetCorridor(const float* target, const dtPolyRef* path, int count) {
    dtVcopy(target_, target);
    std::memcpy(path_.data(), path, sizeof(dtPolyRef) * static_cast<size_t>(count));
    count_ = count;
    settled_ = false;
}

void NavCorridor::ForgetMesh() {
    finder_.Forget();
    flatPoly_ = 0;
    settled_ = false;
}

bool NavCorridor::FlatHeight(const dtMeshTile& tile, const dtPoly& poly, float& height) {
    const dtPolyRef ref = path_[0];
    if (ref != flatPoly_) {
        flatPoly_ = ref;
        flat_ = false;
        const unsigned int ip = static_cast<unsigned int>(&poly - tile.polys);
        const dtPolyDetail& detail = tile.detailMeshes[ip];
        const float y = tile.verts[poly.verts[0] * 3 + 1];
        // The height between equal corners is that height exactly (a negative zero could
        // come out positive, so it is left to the mesh).
        bool same = detail.triCount > 0 && !(y == 0.0f && std::signbit(y));
        for (int i = 1; same && i < poly.vertCount; ++i) {
            same = tile.verts[poly.verts[i] * 3 + 1] == y;
        }
        for (int t = 0; same && t < detail.triCount; ++t) {
            const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * 4];
            for (int k = 0; same && k < 3; ++k) {
                const float* v =
                    tri[k] < poly.vertCount
                        ? &tile.verts[poly.verts[tri[k]] * 3]
                        : &tile.detailVerts[(detail.vertBase + (tri[k] - poly.vertCount)) * 3];
                same = v[1] == y;
            }
        }
        flat_ = same;
        flatHeight_ = y;
    }
    height = flatHeight_;
    return flat_;
}

bool NavCorridor::MovePosition(const float* npos, dtNavMeshQuery* query,
                               const dtQueryFilter* filter) {
    // 1. Standing still where the last slide left the agent: nothing changes.
    if (settled_ && std::memcmp(npos, pos_, sizeof pos_) == 0) {
        return false;
    }
    settled_ = false;
    // 2. A target inside the first polygon: the surface walk ends on it at once, having
    //    visited that polygon alone, so the path stays and only the height is read.
    const dtNavMesh* mesh = query->getAttachedNavMesh();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (mesh != nullptr && count_ > 0 && filter != nullptr && dtVisfinite(pos_) &&
        dtVisfinite(npos) && dtStatusSucceed(mesh->getTileAndPolyByRef(path_[0], &tile, &poly)) &&
        poly->getType() == DT_POLYTYPE_GROUND) {
        float verts[DT_VERTS_PER_POLYGON * 3];
        if (dtPointInPolygon(npos, verts, PolygonVerts(*tile, *poly, verts))) {
            float h = pos_[1];
            if (!FlatHeight(*tile, *poly, h)) {
                h = pos_[1];
                query->getPolyHeight(path_[0], npos, &h);
            }
            pos_[0] = npos[0];
            pos_[1] = h;
            pos_[2] = npos[2];
            settled_ = true;
            return true;
        }
    }
    // 3. Anything else: Detour's own slide.
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (!dtStatusSucceed(query->moveAlongSurface(path_[0], pos_, npos, filter, result, visited,
                                                 &visitedCount, kMaxVisited))) {
        return false;
    }
    count_ = dtMergeCorridorStartMoved(path_.data(), count_, static_cast<int>(path_.size()),
                                       visited, visitedCount);
    float h = pos_[1];
    query->getPolyHeight(path_[0], result, &h);
    result[1] = h;
    dtVcopy(pos_, result);
    return true;
}

int NavCorridor::FindCorners(float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys,
                             int maxCorners, dtNavMeshQuery* query) {
    return finder_.FindCorners(pos_, target_, path_.data(), count_, settled_, cornerVerts,
                               cornerFlags, cornerPolys, maxCorners, query);
}

int NavCorridor::StraightPath(float* points, unsigned char* flags, dtPolyRef* refs, int maxPoints,
                              dtNavMeshQuery* query) {
    return finder_.StraightPath(pos_, target_, path_.data(), count_, settled_, points, flags, refs,
                                maxPoints, query);
}

}  // namespace engine
