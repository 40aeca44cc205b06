#pragma once

#include "bench/support/City.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/Component.h"

namespace engine::bench {

// Sends its walker to the next crossing once it has arrived. A benchmark calls Walk() from
// the tick it times (a frame or a fixed step).
class Wanderer : public Component {
public:
    void Start() override;
    void Walk();

    Crossings crossings{1, 1};
    NavMeshAgent* agent = nullptr;
};

}  // namespace engine::bench
