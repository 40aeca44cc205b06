/*
 * Turns a list of polygons into the points where the shortest way through them bends, and cuts
 * those down to the corners still ahead of the agent. FindCorners calls StraightPath, which clamps
 * both ends, runs a funnel over the portals and appends points as they are settled. Portals and
 * the clamped end are cached between calls under their polygon references, so Forget has to run
 * when the mesh changes, or old edges would be served. Input the funnel does not handle goes to
 * the query's findStraightPath.
 */
#include "platform/nav/NavCornerFinder.h"

#include <DetourCommon.h>

#include <cstring>

namespace engine {
namespace {

// Corners this close to the agent (on the flat) are behind it already.
constexpr float kMinTargetDistance = 0.01f;
// An agent this close to the first portal starts from the next one.
constexpr float kOnPortal = 0.001f;
// Portals kept per agent: more than a funnel looks at ahead of the agent.
constexpr size_t kPortalSlots = 128;

// Adds a point to the straight path, or updates the last one when they coincide. True while
// more points may follow.
bool Append(const float* p, unsigned char flag, dtPolyRef ref, float* points, unsigned char* flags,
            dtPolyRef* refs, int& count, int maxPoints) {
    // A coinciding point takes no new slot, and its later flag and ref win: this is how a turn
    // lying on the end becomes the end.
    if (count > 0 && dtVequal(&points[(count - 1) * 3], p)) {
        flags[count - 1] = flag;
        if (refs != nullptr) {
            refs[count - 1] = ref;
        }
        return true;
    }
    dtVcopy(&points[count * 3], p);
    flags[count] = flag;
    if (refs != nullptr) {
        refs[count] = ref;
    }
    ++count;
    // With maxPoints 4 the fourth point already returns false, and the caller stops there.
    return count < maxPoints && flag != DT_STRAIGHTPATH_END;
}

}  // namespace

NavCornerFinder::NavCornerFinder() : portals_(kPortalSlots) {}

void NavCornerFinder::Forget() {
    for (Portal& p : portals_) {
        // Detour gives no polygon the reference 0, so a cleared slot matches no real pair and is
        // read again.
        p.from = p.to = 0;
    }
    endPoly_ = 0;
}

void NavCornerFinder::ReadPortal(dtPolyRef from, dtPolyRef to, const dtNavMesh& mesh,
                                 Portal& portal) {
    // The pair is stored before the lookups, so a failed one is remembered as unusable too, until
    // Forget or another pair takes the slot.
    portal.from = from;
    portal.to = to;
    portal.usable = false;
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(from, &fromTile, &fromPoly)) ||
        dtStatusFailed(mesh.getTileAndPolyByRef(to, &toTile, &toPoly)) ||
        fromPoly->getType() != DT_POLYTYPE_GROUND || toPoly->getType() != DT_POLYTYPE_GROUND) {
        return;
    }
    const dtLink* link = nullptr;
    for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next) {
        if (fromTile->links[i].ref == to) {
            link = &fromTile->links[i];
            break;
        }
    }
    if (link == nullptr) {
        return;
    }
    const float* v0 = &fromTile->verts[fromPoly->verts[link->edge] * 3];
    const float* v1 = &fromTile->verts[fromPoly->verts[(link->edge + 1) % fromPoly->vertCount] * 3];
    dtVcopy(portal.left, v0);
    dtVcopy(portal.right, v1);
    // A link across a tile border covers only its share of the edge.
    if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255)) {
        // bmin and bmax are 255ths of the edge: 51 and 204 keep the part from 0.2 to 0.8.
        const float s = 1.0f / 255.0f;
        dtVlerp(portal.left, v0, v1, link->bmin * s);
        dtVlerp(portal.right, v0, v1, link->bmax * s);
    }
    portal.usable = true;
}

const NavCornerFinder::Portal& NavCornerFinder::PortalAt(const dtPolyRef* path, int i, int pathSize,
                                                         const dtNavMesh& mesh) {
    // Pair 3 of a 10-polygon path uses slot 5; after two polygons are trimmed it is pair 1 of 8
    // and still slot 5. Pairs 128 apart share a slot, which the check below sorts out.
    Portal& portal = portals_[static_cast<size_t>(pathSize - 2 - i) % kPortalSlots];
    if (portal.from != path[i] || portal.to != path[i + 1]) {
        ReadPortal(path[i], path[i + 1], mesh, portal);
    }
    return portal;
}

bool NavCornerFinder::ClampedEnd(dtPolyRef last, const float* end, dtNavMeshQuery* query,
                                 float* out) {
    if (last != endPoly_ || std::memcmp(end, endTarget_, sizeof endTarget_) != 0) {
        // Cleared first, so that a failed query leaves no entry that a later call would take for a
        // valid one.
        endPoly_ = 0;
        if (dtStatusFailed(query->closestPointOnPolyBoundary(last, end, endClamped_))) {
            return false;
        }
        endPoly_ = last;
        dtVcopy(endTarget_, end);
    }
    dtVcopy(out, endClamped_);
    return true;
}

int NavCornerFinder::StraightPath(const float* start, const float* end, const dtPolyRef* path,
                                  int pathSize, bool startInside, float* points,
                                  unsigned char* flags, dtPolyRef* refs, int maxPoints,
                                  dtNavMeshQuery* query) {
    const dtNavMesh* mesh = query->getAttachedNavMesh();
    if (mesh == nullptr || !dtVisfinite(start) || !dtVisfinite(end) || pathSize <= 0 ||
        path[0] == 0 || maxPoints <= 0) {
        int count = 0;
        query->findStraightPath(start, end, path, pathSize, points, flags, refs, &count, maxPoints);
        return count;
    }
    // 1. Both ends clamped onto the path's first and last polygons (a point inside stays).
    float from[3], to[3];
    if (startInside) {
        dtVcopy(from, start);
    } else if (dtStatusFailed(query->closestPointOnPolyBoundary(path[0], start, from))) {
        return 0;
    }
    if (!ClampedEnd(path[pathSize - 1], end, query, to)) {
        return 0;
    }
    int count = 0;
    if (!Append(from, DT_STRAIGHTPATH_START, path[0], points, flags, refs, count, maxPoints)) {
        return count;
    }
    // 2. The funnel: widen it portal by portal; where a side would cross the other, its apex
    //    is a corner and the funnel starts again from there.
    if (pathSize > 1) {
        float apex[3], left[3], right[3];
        dtVcopy(apex, from);
        dtVcopy(left, apex);
        dtVcopy(right, apex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        dtPolyRef leftRef = path[0], rightRef = path[0];
        for (int i = 0; i < pathSize; ++i) {
            // In the last round the end serves as a portal without width, which closes the funnel.
            const float* nextLeft = to;
            const float* nextRight = to;
            if (i + 1 < pathSize) {
                const Portal& portal = PortalAt(path, i, pathSize, *mesh);
                if (!portal.usable) {
                    // Off-mesh links and vanished polygons: Detour's own rules apply.
                    count = 0;
                    query->findStraightPath(start, end, path, pathSize, points, flags, refs, &count,
                                            maxPoints);
                    return count;
                }
                nextLeft = portal.left;
                nextRight = portal.right;
                float t;
                if (i == 0 &&
                    dtDistancePtSegSqr2D(apex, nextLeft, nextRight, t) < dtSqr(kOnPortal)) {
                    continue;
                }
            }
            // Reference 0 marks a side that lies on the end; a corner made from it gets the end
            // flag.
            const dtPolyRef nextRef = i + 1 < pathSize ? path[i + 1] : 0;
            // The right side moves only if the new point does not widen the funnel. If the point
            // is also still on the inner side of the left, or the funnel has no width, it is
            // taken; otherwise the way bends around the left point.
            if (dtTriArea2D(apex, right, nextRight) <= 0.0f) {
                if (dtVequal(apex, right) || dtTriArea2D(apex, left, nextRight) > 0.0f) {
                    dtVcopy(right, nextRight);
                    rightRef = nextRef;
                    rightIndex = i;
                } else {
                    dtVcopy(apex, left);
                    apexIndex = leftIndex;
                    const unsigned char flag = leftRef == 0 ? DT_STRAIGHTPATH_END : 0;
                    if (!Append(apex, flag, leftRef, points, flags, refs, count, maxPoints)) {
                        return count;
                    }
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    // Goes back to the portal the corner came from: if the left side was set at 2
                    // and the crossing showed at 5, ++i resumes at 3.
                    i = apexIndex;
                    continue;
                }
            }
            // The same test mirrored, with the signs turned round: here a crossing makes the right
            // point the corner.
            if (dtTriArea2D(apex, left, nextLeft) >= 0.0f) {
                if (dtVequal(apex, left) || dtTriArea2D(apex, right, nextLeft) < 0.0f) {
                    dtVcopy(left, nextLeft);
                    leftRef = nextRef;
                    leftIndex = i;
                } else {
                    dtVcopy(apex, right);
                    apexIndex = rightIndex;
                    const unsigned char flag = rightRef == 0 ? DT_STRAIGHTPATH_END : 0;
                    if (!Append(apex, flag, rightRef, points, flags, refs, count, maxPoints)) {
                        return count;
                    }
                    dtVcopy(left, apex);
                    dtVcopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }
    // 3. The end.
    Append(to, DT_STRAIGHTPATH_END, 0, points, flags, refs, count, maxPoints);
    return count;
}

int NavCornerFinder::FindCorners(const float* pos, const float* target, const dtPolyRef* path,
                                 int pathSize, bool startInside, float* cornerVerts,
                                 unsigned char* cornerFlags, dtPolyRef* cornerPolys, int maxCorners,
                                 dtNavMeshQuery* query) {
    int n = StraightPath(pos, target, path, pathSize, startInside, cornerVerts, cornerFlags,
                         cornerPolys, maxCorners, query);
    // Corners the agent stands on are passed (at least the start, where it stands).
    int passed = 0;
    // Height is ignored here, and an off-mesh corner is kept even when close. If no corner is
    // left, the agent stands on the end of the path.
    while (passed < n && (cornerFlags[passed] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) == 0 &&
           !(dtVdist2DSqr(&cornerVerts[passed * 3], pos) > dtSqr(kMinTargetDistance))) {
        ++passed;
    }
    if (passed > 0) {
        // With 4 corners and 1 passed, the last 3 move to the front; the ranges overlap, hence
        // memmove. cornerPolys may not be null here, though StraightPath accepts null refs.
        n -= passed;
        std::memmove(cornerFlags, cornerFlags + passed, sizeof(unsigned char) * n);
        std::memmove(cornerPolys, cornerPolys + passed, sizeof(dtPolyRef) * n);
        std::memmove(cornerVerts, cornerVerts + passed * 3, sizeof(float) * 3 * n);
    }
    // Nothing beyond an off-mesh link.
    for (int i = 0; i < n; ++i) {
        if ((cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0) {
            n = i + 1;
            break;
        }
    }
    return n;
}

}  // namespace engine
