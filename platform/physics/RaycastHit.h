#pragma once

#include "platform/runtime/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The closest thing a ray met.
struct RaycastHit {
    Vector3 point;                 // world space
    Vector3 normal;                // surface normal at the point
    float distance = 0.0f;         // from the ray's origin
    Collider* collider = nullptr;  // the collider hit

    // The body the collider rides with, or null for a static collider.
    Rigidbody* rigidbody() const;
    // The body's transform when there is one, else the collider's.
    Transform* transform() const;
    // The hit collider's object; its tag and name are what the game tests.
    GameObject* gameObject() const;
};

}  // namespace engine
