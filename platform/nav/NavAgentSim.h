#pragma once

#include <vector>

#include "platform/nav/NavCorridor.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/runtime/Vector3.h"

namespace engine {

class NavQueryContext;

// What the movement step reads from the agent's settings.
struct NavAgentSteering {
    float speed = 0.0f;
    float acceleration = 0.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
};

// The simulated side of one agent: where it stands on the mesh, its corridor of polygons
// towards the destination and its velocity. Each step steers at the next string-pulled
// corner, limits the change of velocity by the acceleration, brakes before the end when asked
// to, and slides along the mesh surface. Seen only inside platform/nav.
//
// An agent at rest (held by a zero speed, or at the end of its path) costs almost nothing:
// while its corridor and position stay as they were, the corners found last are still the
// corners, and sliding by nothing from a point inside its polygon leaves everything as it is,
// so neither query runs again.
class NavAgentSim {
public:
    explicit NavAgentSim(int maxPathPolygons);

    // Puts the agent on the polygon nearest to position. On failure nothing changes.
    bool Place(NavQueryContext& ctx, const Vector3& position, const Vector3& extents);
    // Off the mesh: no polygon, no path, no motion.
    void Unplace();
    // Moves the simulated position towards target, held to the mesh (the path is kept).
    void MoveTo(NavQueryContext& ctx, const Vector3& target);

    void ApplyPath(const dtPolyRef* path, int count, const Vector3& end, NavMeshPathStatus status);
    void ClearPath();

    void Step(NavQueryContext& ctx, const NavAgentSteering& steering, float dt);
    void Halt() { velocity_ = {}; }

    // Distance along the path from the simulated position to its end.
    float RemainingDistance(NavQueryContext& ctx);
    // The path's corners: the simulated position, the turns, the end.
    const std::vector<Vector3>& Corners(NavQueryContext& ctx);

    bool placed() const { return placed_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus status() const { return status_; }
    dtPolyRef polygon() const { return corridor_.getFirstPoly(); }
    const Vector3& position() const { return position_; }
    const Vector3& velocity() const { return velocity_; }

    // Path request bookkeeping, owned by the mesh's request queue.
    Vector3 destination;
    bool pending = false;
    bool queued = false;

private:
    // Steering looks this many corners ahead: enough to see the end of most short legs.
    static constexpr int kLookAheadCorners = 4;

    // Every change to the corridor or the position on it goes through here.
    void Touched() { ++stamp_; }
    // The corners ahead, string-pulled again only when the corridor changed.
    int FindCorners(NavQueryContext& ctx);
    // Slides the corridor's position to target.
    void Slide(NavQueryContext& ctx, const float* target);
    void Invalidate() {
        remainingKnown_ = false;
        cornersKnown_ = false;
    }
    void ForgetRoute() {
        Invalidate();
        routeValid_ = false;
    }
    // String-pulls the whole corridor from the simulated position into route_.
    void RebuildRoute(NavQueryContext& ctx);
    // After a step: finds the corner the agent heads for in route_ and reads the remaining
    // distance from the lengths stored there.
    void FollowRoute(const float* nextCorner);

    NavCorridor corridor_;
    unsigned stamp_ = 1;      // counts the corridor's changes
    unsigned cornersAt_ = 0;  // the stamp corners ahead were found at
    int cornerCount_ = 0;
    float cornerVerts_[kLookAheadCorners * 3];
    unsigned char cornerFlags_[kLookAheadCorners];
    dtPolyRef cornerPolys_[kLookAheadCorners];
    Vector3 position_;
    Vector3 velocity_;
    bool placed_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    float remaining_ = 0.0f;
    bool remainingKnown_ = false;
    std::vector<Vector3> corners_;
    bool cornersKnown_ = false;

    // The path's corners as last string-pulled, with the length from each to the end. The
    // corners ahead of an agent that follows its corridor stay the same, so one full
    // string-pull per path serves every later remaining-distance and corner query.
    std::vector<Vector3> route_;
    std::vector<float> routeLength_;
    size_t routeIndex_ = 0;  // the corner being walked to
    bool routeValid_ = false;
};

}  // namespace engine
