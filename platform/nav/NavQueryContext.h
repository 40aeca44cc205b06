#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshTypes.h"

namespace engine {

// The Detour query state every navigation operation shares: the mesh, one query object, the
// filter and scratch buffers sized once, so per-frame work allocates nothing. Seen only
// inside platform/nav.
class NavCorridor;

class NavQueryContext {
public:
    explicit NavQueryContext(const NavMeshBuildSettings& settings);
    ~NavQueryContext();
    NavQueryContext(const NavQueryContext&) = delete;
    NavQueryContext& operator=(const NavQueryContext&) = delete;

    // Points the queries at a mesh (nullptr: no mesh).
    void Attach(const dtNavMesh* mesh);
    bool ready() const { return mesh_ != nullptr; }
    dtNavMeshQuery* query() { return query_; }
    const dtQueryFilter* filter() const { return &filter_; }

    // The polygon nearest to p within extents (0 when none) and the nearest point on it.
    dtPolyRef FindNearest(const Vector3& p, const Vector3& extents, Vector3& nearest);

    // A full search between two polygons. The polygons land in path(); the end of the path
    // (the goal, or the reachable point nearest to it) in pathEnd; iterations counts the
    // search steps spent.
    NavMeshPathStatus FindPath(dtPolyRef startRef, const Vector3& start, dtPolyRef endRef,
                               const Vector3& goal, int& pathCount, Vector3& pathEnd,
                               int& iterations);
    const dtPolyRef* path() const { return path_.data(); }

    // The string-pulled corners of a polygon path from start to end, appended to out.
    void StraightPath(const Vector3& start, const Vector3& end, const dtPolyRef* path,
                      int pathCount, std::vector<Vector3>& out);
    // The same for an agent's corridor from its position, with the portals it keeps.
    void StraightPath(NavCorridor& corridor, std::vector<Vector3>& out);

private:
    // Appends the first count points of the straight-path buffer to out.
    void Append(int count, std::vector<Vector3>& out) const;

    const NavMeshBuildSettings& settings_;
    const dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    std::vector<dtPolyRef> path_;
    std::vector<float> straight_;
    std::vector<unsigned char> straightFlags_;
    std::vector<dtPolyRef> straightRefs_;
};

}  // namespace engine
