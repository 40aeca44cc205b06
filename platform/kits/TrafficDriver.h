#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {

class Rigidbody;
class TrafficNode;

// Drives its car from node to node of the road graph. Each fixed step the car heads for
// targetNode at speed, turning its body towards its way at turnSpeed; within arriveDistance
// it takes the node's next exit. A dynamic body gets its horizontal velocity set and keeps
// its fall; a kinematic body or a car without one is moved. Disabled, it leaves the car alone
// (physics may carry it off) and, enabled again, drives on to the same node.
class TrafficDriver : public Component {
public:
    Ref<TrafficNode> targetNode;
    float speed = 8.0f;
    float turnSpeed = 180.0f;  // degrees per second
    float arriveDistance = 1.5f;

    int nodesReached() const { return reached_; }

    void Awake() override;
    void FixedUpdate() override;

private:
    Rigidbody* body_ = nullptr;
    int reached_ = 0;
};

}  // namespace engine
