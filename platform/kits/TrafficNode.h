#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

// A point of the road graph; next holds the nodes a car may drive to from here. Cars leaving
// a node with several exits take them in turn, which spreads the traffic.
class TrafficNode : public Component {
public:
    std::vector<Ref<TrafficNode>> next;

    // The exit the next car takes (exits whose node is gone are skipped); null when none.
    TrafficNode* TakeExit();

private:
    size_t turn_ = 0;
};

}  // namespace engine
