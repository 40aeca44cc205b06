#pragma once

#include "platform/nav/NavMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Vector3.h"

namespace engine::bench {

// A square city of blocks with streets between them, walked by agents between its crossings.
constexpr float kCityBlock = 50.0f;
constexpr float kCityStreet = 12.0f;
constexpr float kWalkerSpeed = 3.5f;
constexpr float kWalkerAcceleration = 8.0f;

// The ground and `blocks` x `blocks` buildings; the ground reaches half a street beyond the
// outer blocks.
void AddCity(NavMesh& mesh, int blocks);

// Street crossings from a small per-agent generator, so both sides walk the same routes.
struct Crossings {
    unsigned state;
    int blocks;
    Vector3 Next();
};

// The crossings agent `agent` walks; its first one is where it starts.
Crossings StartCrossings(int agent, int blocks);

// A walker with a navigation agent at the first of `start`'s crossings (which it takes);
// the caller adds what steers it.
GameObject* AddWalker(Runtime& runtime, Crossings& start);

}  // namespace engine::bench
