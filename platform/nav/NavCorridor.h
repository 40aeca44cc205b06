#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/nav/NavCornerFinder.h"

namespace engine {

// An agent's corridor: its position on the mesh, the polygons from the one it stands on to
// the end of its path, and the end point. It gives the same results as Detour's
// dtPathCorridor, to the bit, for the operations agents use, but takes the cheap way where the
// answer is known:
// - a move whose target lies inside the first polygon ends on the target (Detour's surface
//   walk stops there at once), and on a flat polygon its height is the polygon's;
// - a move to where the agent already stands, after such a move, changes nothing;
// - the corners ahead are string-pulled from portals kept between frames (NavCornerFinder),
//   starting from the position itself when it is known to lie inside the first polygon.
// Seen only inside platform/nav.
class NavCorridor {
public:
    explicit NavCorridor(int maxPathPolygons);

    // Stands on ref at pos, with a path of that polygon alone ending at pos.
    void Reset(dtPolyRef ref, const float* pos);
    // A new path and end, the position kept.
    void SetCorridor(const float* target, const dtPolyRef* path, int count);
    // The mesh changed: what was kept about its polygons is stale.
    void ForgetMesh();

    // Slides the position towards npos along the surface, trimming or extending the front of
    // the path by the polygons crossed. False when the slide failed (nothing changed), or when
    // it is known to change nothing.
    bool MovePosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter);

    // The next corners as dtPathCorridor::findCorners gives them.
    int FindCorners(float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys,
                    int maxCorners, dtNavMeshQuery* query);
    // The whole straight path from the position to the end (see NavCornerFinder).
    int StraightPath(float* points, unsigned char* flags, dtPolyRef* refs, int maxPoints,
                     dtNavMeshQuery* query);

    const float* getPos() const { return pos_; }
    const float* getTarget() const { return target_; }
    const dtPolyRef* getPath() const { return path_.data(); }
    int getPathCount() const { return count_; }
    dtPolyRef getFirstPoly() const { return count_ > 0 ? path_[0] : 0; }

private:
    // The first polygon's height at p when the polygon is flat (false: ask the mesh).
    bool FlatHeight(const dtMeshTile& tile, const dtPoly& poly, float& height);

    std::vector<dtPolyRef> path_;
    int count_ = 0;
    float pos_[3] = {0, 0, 0};
    float target_[3] = {0, 0, 0};
    // The position lies inside the first polygon and its height is that polygon's there.
    bool settled_ = false;
    NavCornerFinder finder_;

    // Whether the last polygon asked about was flat, and at what height.
    dtPolyRef flatPoly_ = 0;
    bool flat_ = false;
    float flatHeight_ = 0.0f;
};

}  // namespace engine
