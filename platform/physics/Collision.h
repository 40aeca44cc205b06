#pragma once

#include "platform/runtime/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a component learns when its object starts touching another: the other side and
// where they met.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the body the other collider rides with, or null
    Vector3 point;                     // contact point, world space
    Vector3 normal;                    // contact normal, from the other towards this object
    Vector3 relativeVelocity;          // the other's velocity minus this one's, before impact

    // The other body's transform when it has one, else the other collider's.
    Transform* transform() const;
};

}  // namespace engine
