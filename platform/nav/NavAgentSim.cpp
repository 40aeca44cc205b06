/*
 * Walks one agent along a corridor of polygons and reports how far it still has to go. Place puts
 * it on the mesh, ApplyPath hands over a path, and Step then looks up the corners ahead, chooses a
 * velocity, slides the corridor and updates the remaining distance. stamp_ tells whether the
 * look-ahead corners still fit the corridor, while the stored route lasts until ForgetRoute or
 * until FollowRoute loses it. A change to the corridor must therefore bump the stamp, and a new
 * path must also drop the route.
 */
#include "platform/nav/NavAgentSim.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavQueryContext.h"

namespace engine {
namespace {

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

float Distance(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

NavAgentSim::NavAgentSim(int maxPathPolygons) : corridor_(maxPathPolygons) {
    corners_.reserve(32);
    route_.reserve(32);
    routeLength_.reserve(32);
}

bool NavAgentSim::Place(NavQueryContext& ctx, const Vector3& position, const Vector3& extents) {
    Vector3 nearest;
    const dtPolyRef ref = ctx.FindNearest(position, extents, nearest);
    if (ref == 0) {
        return false;
    }
    const float p[3] = {nearest.x, nearest.y, nearest.z};
    corridor_.ForgetMesh();  // the mesh may be a new one
    corridor_.Reset(ref, p);
    Touched();
    position_ = nearest;
    velocity_ = {};
    placed_ = true;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    ForgetRoute();
    return true;
}

void NavAgentSim::Unplace() {
    placed_ = false;
    hasPath_ = false;
    pending = false;
    velocity_ = {};
    status_ = NavMeshPathStatus::PathInvalid;
    // Polygon 0 makes polygon() report none, while position_ keeps the last place.
    const float p[3] = {position_.x, position_.y, position_.z};
    corridor_.ForgetMesh();
    corridor_.Reset(0, p);
    Touched();
    ForgetRoute();
}

void NavAgentSim::MoveTo(NavQueryContext& ctx, const Vector3& target) {
    const float p[3] = {target.x, target.y, target.z};
    Slide(ctx, p);
    // Read back from the corridor, since the slide may stop short of the target and sets its own
    // height.
    position_ = ToVector(corridor_.getPos());
    ForgetRoute();
}

void NavAgentSim::ApplyPath(const dtPolyRef* path, int count, const Vector3& end,
                            NavMeshPathStatus status) {
    const float e[3] = {end.x, end.y, end.z};
    // The corridor keeps its position, so path has to begin at the polygon the agent stands on,
    // and count may not exceed the maxPathPolygons given to the constructor.
    corridor_.SetCorridor(e, path, count);
    Touched();
    hasPath_ = true;
    status_ = status;
    ForgetRoute();
}

void NavAgentSim::ClearPath() {
    if (placed_) {
        const float p[3] = {position_.x, position_.y, position_.z};
        corridor_.Reset(corridor_.getFirstPoly(), p);
        Touched();
    }
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    velocity_ = {};
    ForgetRoute();
}

void NavAgentSim::Step(NavQueryContext& ctx, const NavAgentSteering& steering, float dt) {
    if (!hasPath_) {
        velocity_ = {};
        return;
    }
    const int n = FindCorners(ctx);
    const float* corners = cornerVerts_;
    const unsigned char* flags = cornerFlags_;
    const Vector3 before = ToVector(corridor_.getPos());
    const float pos[3] = {before.x, before.y, before.z};
    if (n == 0) {
        // Standing on the end of the path.
        velocity_ = {};
        remaining_ = 0.0f;
        remainingKnown_ = true;
        return;
    }

    // 1. How far the end is, when it is among the corners in sight.
    const bool endInSight = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    float toEnd = Distance(pos, corners);
    for (int i = 1; i < n; ++i) {
        toEnd += Distance(&corners[(i - 1) * 3], &corners[i * 3]);
    }

    // 2. Desired velocity: full speed at the next corner, less when braking for the end,
    //    nothing once inside the stopping distance.
    Vector3 desired;
    // Infinity stands for an end not yet in sight, so neither braking nor the stopping distance
    // acts on a partial length.
    const float toStop = endInSight ? toEnd - steering.stoppingDistance : Mathf::Infinity;
    Vector3 toCorner{corners[0] - pos[0], 0.0f, corners[2] - pos[2]};
    const float cornerDistance = toCorner.magnitude();
    if (toStop > 0.0f && cornerDistance > 0.0f) {
        float speed = steering.speed;
        if (steering.autoBraking && endInSight) {
            // From v * v = 2 * a * d: with acceleration 8 and 1 unit left to the stop, the speed
            // is capped at sqrt(16) = 4.
            speed = std::min(speed, std::sqrt(2.0f * steering.acceleration * toStop));
        }
        desired = toCorner / cornerDistance * speed;
    }

    // 3. Velocity changes by at most the acceleration; the end is never overshot.
    Vector3 flat{velocity_.x, 0.0f, velocity_.z};
    flat = Vector3::MoveTowards(flat, desired, steering.acceleration * dt);
    Vector3 move = flat * dt;
    bool arrives = false;
    // With the end as the one corner left, a move of 0.3 towards a corner 0.2 away is cut to 0.2.
    if (endInSight && n == 1 && move.magnitude() >= cornerDistance) {
        move = toCorner;
        arrives = true;
    }

    // 4. Slide along the mesh.
    const float target[3] = {pos[0] + move.x, pos[1], pos[2] + move.z};
    Slide(ctx, target);
    position_ = ToVector(corridor_.getPos());
    // Taken from the way really covered, so speed lost against a mesh border is gone in the next
    // step too; a zero dt would divide by zero.
    velocity_ = arrives || dt <= 0.0f ? Vector3{} : (position_ - before) / dt;
    // Must come before the distance is set below, and leaves routeValid_ alone so that FollowRoute
    // can use the stored route.
    Invalidate();

    if (endInSight) {
        // The corners are still those of the path from here: only the leg to the first one
        // changed.
        remaining_ =
            toEnd - Distance(pos, corners) + Vector3::Distance(position_, ToVector(corners));
        remaining_ = std::max(0.0f, remaining_);
        if (arrives) {
            remaining_ = Vector3::Distance(position_, ToVector(corridor_.getTarget()));
        }
        remainingKnown_ = true;
    }
    FollowRoute(corners);
}

int NavAgentSim::FindCorners(NavQueryContext& ctx) {
    // stamp_ starts at 1 and cornersAt_ at 0, so the first call does search.
    if (cornersAt_ != stamp_) {
        cornerCount_ = corridor_.FindCorners(cornerVerts_, cornerFlags_, cornerPolys_,
                                             kLookAheadCorners, ctx.query());
        cornersAt_ = stamp_;
    }
    return cornerCount_;
}

void NavAgentSim::Slide(NavQueryContext& ctx, const float* target) {
    if (corridor_.MovePosition(target, ctx.query(), ctx.filter())) {
        Touched();
    }
}

void NavAgentSim::FollowRoute(const float* nextCorner) {
    if (!routeValid_) {
        return;
    }
    // Corners are mesh vertices, so the one ahead matches a stored one exactly (up to the
    // height a detail mesh may give it).
    constexpr float kSame = 1e-3f;
    size_t j = routeIndex_;
    // Searches forward only: corners already passed are not looked at again.
    while (j < route_.size() && (std::fabs(route_[j].x - nextCorner[0]) > kSame ||
                                 std::fabs(route_[j].z - nextCorner[2]) > kSame)) {
        ++j;
    }
    if (j == route_.size()) {
        routeValid_ = false;  // the agent left the stored route: string-pull again if asked
        return;
    }
    // Reached it this step: the next one is ahead now (the end always stays).
    if (j + 1 < route_.size() && std::fabs(route_[j].x - position_.x) < 0.01f &&
        std::fabs(route_[j].z - position_.z) < 0.01f) {
        ++j;
    }
    routeIndex_ = j;
    if (!remainingKnown_) {
        remaining_ = Vector3::Distance(position_, route_[j]) + routeLength_[j];
        remainingKnown_ = true;
    }
}

void NavAgentSim::RebuildRoute(NavQueryContext& ctx) {
    route_.clear();
    ctx.StraightPath(corridor_, route_);
    routeLength_.assign(route_.size(), 0.0f);
    // Summed from the end backwards: corners at 0, 3 and 7 on a line get lengths 7, 4 and 0.
    for (size_t i = route_.size(); i-- > 1;) {
        routeLength_[i - 1] = routeLength_[i] + Vector3::Distance(route_[i - 1], route_[i]);
    }
    // Point 0 is where the agent stood, so it heads for point 1 unless the route has a single
    // point.
    routeIndex_ = route_.size() > 1 ? 1 : 0;
    routeValid_ = !route_.empty();
}

float NavAgentSim::RemainingDistance(NavQueryContext& ctx) {
    if (!hasPath_) {
        return 0.0f;
    }
    if (!remainingKnown_) {
        RebuildRoute(ctx);
        // Length 0 counts from the present position only because the route was just rebuilt;
        // without a route the distance is 0.
        remaining_ = routeValid_ ? routeLength_[0] : 0.0f;
        remainingKnown_ = true;
    }
    return remaining_;
}

const std::vector<Vector3>& NavAgentSim::Corners(NavQueryContext& ctx) {
    if (!cornersKnown_) {
        corners_.clear();
        if (hasPath_) {
            if (!routeValid_) {
                RebuildRoute(ctx);
            }
            corners_.push_back(position_);
            // Turns before routeIndex_ are behind the agent and left out.
            corners_.insert(corners_.end(), route_.begin() + static_cast<long>(routeIndex_),
                            route_.end());
        }
        cornersKnown_ = true;
    }
    return corners_;
}

}  // namespace engine
