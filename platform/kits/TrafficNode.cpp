/*
 * Hands out exits round-robin; turn_ persists between calls, and an empty slot uses a turn too.
 */
#include "platform/kits/TrafficNode.h"

namespace engine {

TrafficNode* TrafficNode::TakeExit() {
    for (size_t tries = 0; tries < next.size(); ++tries) {
        TrafficNode* n = next[turn_++ % next.size()].get();
        if (n != nullptr) {
            return n;
        }
    }
    return nullptr;
}

}  // namespace engine
