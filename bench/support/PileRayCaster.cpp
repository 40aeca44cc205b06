/*
 * Adds the result of one CastPileRays call per fixed step.
 */
#include "bench/support/PileRayCaster.h"

#include "bench/support/BoxPile.h"

namespace engine::bench {

void PileRayCaster::FixedUpdate() {
    sum += CastPileRays(runtime(), rays_);
}

}  // namespace engine::bench
