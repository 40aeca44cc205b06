#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace engine {

class Collider;
struct PhysicsObject;

// Two objects touching during a step, the lower serial first.
struct ContactPair {
    uint64_t key = 0;
    PhysicsObject* a = nullptr;
    PhysicsObject* b = nullptr;
    Collider* colliderA = nullptr;
    Collider* colliderB = nullptr;
    Vector3 point;
    Vector3 normal;  // from b towards a
    bool trigger = false;
};

// Remembers which pairs touched in the last step, so a step's pairs split into those that
// began and those that ended. Forgetting an object drops its pairs without an ending.
class ContactTracker {
public:
    void Begin() { current_.clear(); }
    void Add(const ContactPair& pair) { current_.push_back(pair); }
    // Compares this step's pairs with the last step's.
    void Finish();

    const std::vector<ContactPair>& began() const { return began_; }
    const std::vector<ContactPair>& ended() const { return ended_; }
    size_t touching() const { return previous_.size(); }

    void Forget(const PhysicsObject* object);
    void Forget(const Collider* collider);

private:
    std::vector<ContactPair> previous_;
    std::vector<ContactPair> current_;
    std::vector<ContactPair> began_;
    std::vector<ContactPair> ended_;
};

}  // namespace engine
