#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

namespace engine {

// String-pulls an agent's corridor the way Detour does (findStraightPath, and the corridor's
// findCorners on top of it), to the bit, but keeps what does not depend on where the agent
// stands: the portal between each pair of polygons of the path and the end point clamped to
// the last polygon. An agent walking its corridor trims polygons off the front only, so frame
// after frame the portals ahead are read from here instead of being looked up in the mesh;
// only the funnel itself runs again. Paths through off-mesh links, or polygons the mesh no
// longer has, are left to Detour. Seen only inside platform/nav.
class NavCornerFinder {
public:
    NavCornerFinder();

    // The mesh changed: nothing kept is valid any more.
    void Forget();

    // What findCorners(...) of a dtPathCorridor at pos with this path and target returns,
    // into the same buffers. startInside: pos is known to lie inside path[0] (as the mesh's
    // point-in-polygon test has it), so it needs no clamping onto the polygon.
    int FindCorners(const float* pos, const float* target, const dtPolyRef* path, int pathSize,
                    bool startInside, float* cornerVerts, unsigned char* cornerFlags,
                    dtPolyRef* cornerPolys, int maxCorners, dtNavMeshQuery* query);

    // What query->findStraightPath(start, end, path, pathSize, ...) with no options returns
    // (the number of points; 0 on failure).
    int StraightPath(const float* start, const float* end, const dtPolyRef* path, int pathSize,
                     bool startInside, float* points, unsigned char* flags, dtPolyRef* refs,
                     int maxPoints, dtNavMeshQuery* query);

private:
    struct Portal {
        dtPolyRef from = 0;
        dtPolyRef to = 0;
        float left[3];
        float right[3];
        bool usable = false;  // false: Detour must handle this pair
    };

    // The portal from path[i] to path[i + 1], where the path has pathSize polygons. Kept in a
    // ring by the distance from the end of the path, which trimming the front does not
    // change; a slot holding another pair is read again.
    const Portal& PortalAt(const dtPolyRef* path, int i, int pathSize, const dtNavMesh& mesh);
    static void ReadPortal(dtPolyRef from, dtPolyRef to, const dtNavMesh& mesh, Portal& portal);
    // The end point clamped to the last polygon, kept while both stay the same.
    bool ClampedEnd(dtPolyRef last, const float* end, dtNavMeshQuery* query, float* out);

    std::vector<Portal> portals_;
    dtPolyRef endPoly_ = 0;
    float endTarget_[3] = {0, 0, 0};
    float endClamped_[3] = {0, 0, 0};
};

}  // namespace engine
