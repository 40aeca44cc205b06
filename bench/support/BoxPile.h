#pragma once

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Vector3.h"

namespace engine::bench {

// A pile of unit boxes dropped on a 200 x 200 ground: box i starts in a 10 x 10 grid, in
// layers of a hundred, spaced so they tumble into each other around the origin.
Vector3 PileStart(int i);

// Ray i of a step: straight down onto the pile from 30 m up.
Vector3 PileRayOrigin(int i);
constexpr float kPileRayLength = 60.0f;

// The ground and `bodies` boxes as engine objects (colliders and rigid bodies).
void AddBoxPile(Runtime& runtime, int bodies);

// The summed hit distances of `rays` rays cast onto the pile through the engine.
float CastPileRays(Runtime& runtime, int rays);

}  // namespace engine::bench
