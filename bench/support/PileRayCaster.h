#pragma once

#include "platform/runtime/Component.h"

namespace engine::bench {

// Casts the pile's rays every fixed step, as a game component would, and sums their hits.
class PileRayCaster : public Component {
public:
    explicit PileRayCaster(int rays) : rays_(rays) {}
    void FixedUpdate() override;

    float sum = 0.0f;

private:
    int rays_;
};

}  // namespace engine::bench
