/*
 * Splits a step's contact pairs into those that began and those that ended by merging two lists
 * sorted by key. The calls must run Begin, Add for the pairs found, then Finish, which keeps the
 * result for comparison in the next step.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace engine {

void ContactTracker::Finish() {
    std::sort(current_.begin(), current_.end(),
              [](const ContactPair& l, const ContactPair& r) { return l.key < r.key; });
    // Compound shapes may touch through several manifolds; one pair is one contact.
    current_.erase(
        std::unique(current_.begin(), current_.end(),
                    [](const ContactPair& l, const ContactPair& r) { return l.key == r.key; }),
        current_.end());
    began_.clear();
    ended_.clear();
    size_t i = 0, j = 0;
    // With previous keys 1, 3 and current keys 1, 4, key 1 is skipped as ongoing, 3 goes to ended_
    // and 4 to began_.
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i].key < previous_[j].key)) {
            began_.push_back(current_[i++]);
        } else if (i == current_.size() || previous_[j].key < current_[i].key) {
            ended_.push_back(previous_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
}

void ContactTracker::Forget(const PhysicsObject* object) {
    // Erasing keeps the remaining order, which the merge in Finish relies on.
    std::erase_if(previous_,
                  [object](const ContactPair& p) { return p.a == object || p.b == object; });
}

void ContactTracker::Forget(const Collider* collider) {
    std::erase_if(previous_, [collider](const ContactPair& p) {
        return p.colliderA == collider || p.colliderB == collider;
    });
}

}  // namespace engine
