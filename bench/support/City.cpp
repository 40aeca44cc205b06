/*
 * Builds a square city centred on the origin and sends walkers between its street crossings.
 * AddCity cuts the blocks out of the ground, and Crossings yields a repeatable series of places on
 * the streets left over, so equal agent numbers walk equal routes.
 */
#include "bench/support/City.h"

#include <algorithm>

#include "platform/nav/NavMeshAgent.h"

namespace engine::bench {

void AddCity(NavMesh& mesh, int blocks) {
    const float half = kCityBlock * static_cast<float>(blocks) * 0.5f;
    mesh.AddGround(-half, -half, half, half);
    for (int i = 0; i < blocks; ++i) {
        for (int j = 0; j < blocks; ++j) {
            const float x = -half + kCityBlock * (static_cast<float>(i) + 0.5f);
            const float z = -half + kCityBlock * (static_cast<float>(j) + 0.5f);
            // Each box leaves half a street free on every side of its cell.
            mesh.AddBox({x, 10.0f, z}, {kCityBlock - kCityStreet, 20.0f, kCityBlock - kCityStreet},
                        NavMeshArea::NotWalkable);
        }
    }
}

Vector3 Crossings::Next() {
    // Unsigned wrap-around is intended; the picks below skip the lowest bits, which repeat
    // soonest.
    state = state * 1664525u + 1013904223u;
    const int i = static_cast<int>((state >> 8) % static_cast<unsigned>(blocks + 1));
    const int j = static_cast<int>((state >> 20) % static_cast<unsigned>(blocks + 1));
    const float half = kCityBlock * static_cast<float>(blocks) * 0.5f;
    // Pulls the outermost crossings in to the middle of the half-width street along the rim.
    const float edge = half - kCityStreet * 0.25f;
    return {std::clamp(-half + kCityBlock * static_cast<float>(i), -edge, edge), 0.0f,
            std::clamp(-half + kCityBlock * static_cast<float>(j), -edge, edge)};
}

Crossings StartCrossings(int agent, int blocks) {
    return {static_cast<unsigned>(agent) * 7919u + 17u, blocks};
}

GameObject* AddWalker(Runtime& runtime, Crossings& start) {
    GameObject* walker = runtime.CreateObject("Walker");
    // Advances the caller's sequence, so its next crossing is the first goal.
    walker->transform()->SetPosition(start.Next());
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->autoBraking = false;
    agent->speed = kWalkerSpeed;
    agent->acceleration = kWalkerAcceleration;
    return walker;
}

}  // namespace engine::bench
