/*
 * Walks agents through the city with Detour alone, on the mesh the engine built. Each agent owns a
 * corridor and its own sequence of crossings; the query, filter and path buffer are shared, so
 * agents are handled one after another. RetargetArrived gives routes to agents that have none or
 * are near their goal, and MoveAll then steers along them and updates the distance the next
 * RetargetArrived reads.
 */
#include "bench/support/BareCityAgents.h"

#include <DetourCommon.h>

namespace engine::bench {

BareCityAgents::BareCityAgents(const NavMesh& navMesh, int agents, int blocks)
    : mesh_(navMesh.detourMesh()), path_(navMesh.settings().maxPathPolygons) {
    query_->init(mesh_, navMesh.settings().maxSearchNodes);
    for (int i = 0; i < agents; ++i) {
        auto agent = std::make_unique<Agent>();
        agent->corridor.init(navMesh.settings().maxPathPolygons);
        agent->crossings = StartCrossings(i, blocks);
        // The first crossing is the starting place; the ones after it become goals.
        const Vector3 p = agent->crossings.Next();
        const float at[3] = {p.x, p.y, p.z};
        dtPolyRef ref = 0;
        float nearest[3];
        query_->findNearestPoly(at, placeExtents_, &filter_, &ref, nearest);
        agent->corridor.reset(ref, nearest);
        agents_.push_back(std::move(agent));
    }
}

BareCityAgents::~BareCityAgents() {
    dtFreeNavMeshQuery(query_);
}

void BareCityAgents::RetargetArrived() {
    for (auto& a : agents_) {
        // The distance stays at 1e30 until the path's end is among the corners ahead, so no agent
        // counts as arrived before that.
        if (!a->hasPath || a->remaining < 0.5f) {
            Retarget(*a);
        }
    }
}

void BareCityAgents::MoveAll(float dt, std::vector<float>* positions) {
    if (positions != nullptr) {
        positions->resize(agents_.size() * 3);
    }
    for (size_t i = 0; i < agents_.size(); ++i) {
        Agent& a = *agents_[i];
        if (a.hasPath) {
            Move(a, dt);
        }
        if (positions != nullptr) {
            dtVcopy(&(*positions)[i * 3], a.corridor.getPos());
        }
    }
}

void BareCityAgents::Retarget(Agent& a) {
    const Vector3 goal = a.crossings.Next();
    const float g[3] = {goal.x, goal.y, goal.z};
    dtPolyRef endRef = 0;
    float end[3];
    query_->findNearestPoly(g, goalExtents_, &filter_, &endRef, end);
    int count = 0;
    query_->findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, &filter_,
                     path_.data(), &count, static_cast<int>(path_.size()));
    // The search stopped short of the goal's polygon. The end is moved onto the last polygon
    // reached, so that the target lies inside the corridor.
    if (count > 0 && path_[count - 1] != endRef) {
        query_->closestPointOnPoly(path_[count - 1], g, end, nullptr);
    }
    a.corridor.setCorridor(end, path_.data(), count);
    a.hasPath = count > 0;
    a.remaining = 1e30f;
}

void BareCityAgents::Move(Agent& a, float dt) {
    float corners[4 * 3];
    unsigned char flags[4];
    dtPolyRef polys[4];
    const int n = a.corridor.findCorners(corners, flags, polys, 4, query_, &filter_);
    float pos[3];
    dtVcopy(pos, a.corridor.getPos());
    // No corner left to walk to: a distance of 0 makes the next RetargetArrived choose a new goal.
    if (n == 0) {
        dtVset(a.velocity, 0, 0, 0);
        a.remaining = 0.0f;
        return;
    }
    const bool endInSight = (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
    float toEnd = dtVdist(pos, corners);
    for (int i = 1; i < n; ++i) {
        toEnd += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    }
    float toCorner[3] = {corners[0] - pos[0], 0.0f, corners[2] - pos[2]};
    const float cornerDistance = dtVlen(toCorner);
    float desired[3] = {0, 0, 0};
    if (cornerDistance > 0.0f) {
        dtVscale(desired, toCorner, kWalkerSpeed / cornerDistance);
    }
    float dv[3] = {desired[0] - a.velocity[0], 0.0f, desired[2] - a.velocity[2]};
    const float dvLength = dtVlen(dv);
    // Caps the change of velocity, not the speed, so turns and starts both take time.
    if (dvLength > kWalkerAcceleration * dt) {
        dtVscale(dv, dv, kWalkerAcceleration * dt / dvLength);
    }
    float v[3] = {a.velocity[0] + dv[0], 0.0f, a.velocity[2] + dv[2]};
    float move[3];
    dtVscale(move, v, dt);
    bool arrives = false;
    // The step would reach or pass the goal, so it is cut to end there.
    if (endInSight && n == 1 && dtVlen(move) >= cornerDistance) {
        dtVcopy(move, toCorner);
        arrives = true;
    }
    const float target[3] = {pos[0] + move[0], pos[1], pos[2] + move[2]};
    a.corridor.movePosition(target, query_, &filter_);
    const float* now = a.corridor.getPos();
    for (int k = 0; k < 3; ++k) {
        // Taken from the distance really covered, so an agent held back by the mesh edge loses
        // speed.
        a.velocity[k] = arrives ? 0.0f : (now[k] - pos[k]) / dt;
    }
    // Swaps only the first leg: 12 to go with a first leg of 5 that is now 4.9 leaves 11.9.
    a.remaining = endInSight ? toEnd - dtVdist(pos, corners) + dtVdist(now, corners) : 1e30f;
}

}  // namespace engine::bench
