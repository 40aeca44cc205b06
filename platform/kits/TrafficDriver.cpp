/*
 * Steers a car along a chain of road nodes, one fixed step at a time. FixedUpdate measures the
 * flat offset to the target, swaps the target through TrafficNode::TakeExit on arrival, then
 * writes the motion to the body or, without one, to the transform.
 */
#include "platform/kits/TrafficDriver.h"

#include "platform/kits/TrafficNode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace engine {

void TrafficDriver::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void TrafficDriver::FixedUpdate() {
    TrafficNode* node = targetNode.get();
    if (node == nullptr) {
        return;
    }
    const float dt = runtime().time().deltaTime;
    Transform* t = transform();
    const Vector3 at = body_ != nullptr ? body_->position() : t->position();
    Vector3 to = node->transform()->position() - at;
    to.y = 0.0f;
    if (to.magnitude() <= arriveDistance) {
        ++reached_;
        targetNode = node->TakeExit();
        node = targetNode.get();
        if (node == nullptr) {
            // Dead end: targetNode is now null, so later steps return early. The horizontal
            // velocity has to be cleared here or the body would coast on; v.y stays for the fall.
            if (body_ != nullptr && !body_->isKinematic) {
                const Vector3 v = body_->velocity();
                body_->SetVelocity({0.0f, v.y, 0.0f});
            }
            return;
        }
        to = node->transform()->position() - at;
        to.y = 0.0f;
    }
    const float length = to.magnitude();
    // The new node may lie right at the car's position, which gives no direction to divide out.
    if (length < 1e-4f) {
        return;
    }
    const Vector3 way = to / length;
    const Quaternion facing =
        Quaternion::RotateTowards(body_ != nullptr ? body_->rotation() : t->rotation(),
                                  Quaternion::LookRotation(way), turnSpeed * dt);
    const Vector3 step = way * (speed * dt);
    if (body_ != nullptr && !body_->isKinematic) {
        const Vector3 v = body_->velocity();
        body_->SetVelocity({way.x * speed, v.y, way.z * speed});
        body_->SetAngularVelocity({});
        body_->MoveRotation(facing);
    } else if (body_ != nullptr) {
        body_->MovePosition(at + step);
        body_->MoveRotation(facing);
    } else {
        t->SetPositionAndRotation(at + step, facing);
    }
}

}  // namespace engine
