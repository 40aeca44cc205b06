#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

#include "bench/support/City.h"
#include "platform/nav/NavMesh.h"

namespace engine::bench {

// The city's walkers in bare Detour on the mesh the engine built: a path corridor per agent,
// the engine's steering (speed, acceleration, no braking) and a new path search on arrival.
class BareCityAgents {
public:
    BareCityAgents(const NavMesh& navMesh, int agents, int blocks);
    ~BareCityAgents();
    BareCityAgents(const BareCityAgents&) = delete;
    BareCityAgents& operator=(const BareCityAgents&) = delete;

    // What the game asks before a step: new routes for the agents that arrived.
    void RetargetArrived();
    // Moves every agent with a path by dt; with `positions`, writes each agent's x, y, z there,
    // as a game reads them back.
    void MoveAll(float dt, std::vector<float>* positions = nullptr);

private:
    struct Agent {
        dtPathCorridor corridor;
        float velocity[3] = {0, 0, 0};
        bool hasPath = false;
        float remaining = 0.0f;
        Crossings crossings{1, 1};
    };

    void Retarget(Agent& a);
    void Move(Agent& a, float dt);

    const dtNavMesh* mesh_;
    dtNavMeshQuery* query_ = dtAllocNavMeshQuery();
    dtQueryFilter filter_;
    std::vector<std::unique_ptr<Agent>> agents_;
    std::vector<dtPolyRef> path_;
    const float placeExtents_[3] = {1.0f, 2.0f, 1.0f};
    const float goalExtents_[3] = {10.0f, 50.0f, 10.0f};
};

}  // namespace engine::bench
