/*
 * Answers navigation queries through one Detour query object: it snaps points to polygons,
 * searches for a polygon path and pulls that path into corner points. Polygon refs from
 * FindNearest feed FindPath, whose path() and pathEnd can then go to StraightPath. Attach has to
 * succeed first, since FindNearest alone checks for a mesh. Scratch buffers are reused, so a new
 * search overwrites the previous path.
 */
#include "platform/nav/NavQueryContext.h"

#include <cmath>

#include "platform/nav/NavCorridor.h"

namespace engine {

NavQueryContext::NavQueryContext(const NavMeshBuildSettings& settings)
    : settings_(settings), query_(dtAllocNavMeshQuery()) {
    path_.resize(settings.maxPathPolygons);
    // A straight path has at most one corner per polygon plus the two ends.
    straight_.resize((settings.maxPathPolygons + 2) * 3);
    straightFlags_.resize(settings.maxPathPolygons + 2);
    straightRefs_.resize(settings.maxPathPolygons + 2);
}

NavQueryContext::~NavQueryContext() {
    dtFreeNavMeshQuery(query_);
}

void NavQueryContext::Attach(const dtNavMesh* mesh) {
    // Cleared first, so a failed init leaves ready() false rather than reporting the previous
    // mesh.
    mesh_ = nullptr;
    if (mesh != nullptr && query_ != nullptr &&
        dtStatusSucceed(query_->init(mesh, settings_.maxSearchNodes))) {
        mesh_ = mesh;
    }
}

dtPolyRef NavQueryContext::FindNearest(const Vector3& p, const Vector3& extents, Vector3& nearest) {
    if (mesh_ == nullptr) {
        return 0;
    }
    const float center[3] = {p.x, p.y, p.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    dtPolyRef ref = 0;
    // Starts as p because Detour reports success with ref 0, leaving the point alone, when no
    // polygon lies in the box.
    float pt[3] = {p.x, p.y, p.z};
    if (dtStatusFailed(query_->findNearestPoly(center, half, &filter_, &ref, pt))) {
        return 0;
    }
    nearest = {pt[0], pt[1], pt[2]};
    return ref;
}

NavMeshPathStatus NavQueryContext::FindPath(dtPolyRef startRef, const Vector3& start,
                                            dtPolyRef endRef, const Vector3& goal, int& pathCount,
                                            Vector3& pathEnd, int& iterations) {
    pathCount = 0;
    iterations = 0;
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {goal.x, goal.y, goal.z};
    dtStatus status = query_->initSlicedFindPath(startRef, endRef, s, e, &filter_);
    // The search is sliced only to count its steps; it always runs to the end here.
    while (dtStatusInProgress(status)) {
        int done = 0;
        // The node limit doubles as the step limit of a slice: at 100, a search of 250 steps adds
        // 100, 100 and 50.
        status = query_->updateSlicedFindPath(settings_.maxSearchNodes, &done);
        iterations += done;
    }
    if (dtStatusFailed(status)) {
        return NavMeshPathStatus::PathInvalid;
    }
    status =
        query_->finalizeSlicedFindPath(path_.data(), &pathCount, static_cast<int>(path_.size()));
    if (dtStatusFailed(status) || pathCount == 0) {
        pathCount = 0;
        return NavMeshPathStatus::PathInvalid;
    }
    // Detour also succeeds when the goal was not reached or the buffer filled up, so the last
    // polygon decides. With room for 4 polygons, a path of 6 ends at the fourth and counts as
    // partial.
    if (path_[pathCount - 1] == endRef) {
        pathEnd = goal;
        return NavMeshPathStatus::PathComplete;
    }
    // Seeded with the goal so pathEnd is defined even if the query writes nothing.
    float closest[3] = {e[0], e[1], e[2]};
    query_->closestPointOnPoly(path_[pathCount - 1], e, closest, nullptr);
    pathEnd = {closest[0], closest[1], closest[2]};
    return NavMeshPathStatus::PathPartial;
}

void NavQueryContext::StraightPath(const Vector3& start, const Vector3& end, const dtPolyRef* path,
                                   int pathCount, std::vector<Vector3>& out) {
    const float s[3] = {start.x, start.y, start.z};
    const float e[3] = {end.x, end.y, end.z};
    int count = 0;
    // Capacity is counted in points, hence the size of the flags and not of the floats, three per
    // point.
    query_->findStraightPath(s, e, path, pathCount, straight_.data(), straightFlags_.data(),
                             straightRefs_.data(), &count, static_cast<int>(straightFlags_.size()));
    Append(count, out);
}

void NavQueryContext::StraightPath(NavCorridor& corridor, std::vector<Vector3>& out) {
    const int count =
        corridor.StraightPath(straight_.data(), straightFlags_.data(), straightRefs_.data(),
                              static_cast<int>(straightFlags_.size()), query_);
    Append(count, out);
}

// Corners are packed xyz, so corner 2 reads floats 6 to 8; out keeps what it already held.
void NavQueryContext::Append(int count, std::vector<Vector3>& out) const {
    for (int i = 0; i < count; ++i) {
        out.push_back({straight_[i * 3], straight_[i * 3 + 1], straight_[i * 3 + 2]});
    }
}

}  // namespace engine
