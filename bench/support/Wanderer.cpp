/*
 * Walk uses the agent that Start looks up, so Start must have run before the first Walk.
 */
#include "bench/support/Wanderer.h"

#include "platform/runtime/GameObject.h"

namespace engine::bench {

void Wanderer::Start() {
    agent = GetComponent<NavMeshAgent>();
}

void Wanderer::Walk() {
    if (!agent->pathPending() && agent->remainingDistance() < 0.5f) {
        agent->SetDestination(crossings.Next());
    }
}

}  // namespace engine::bench
