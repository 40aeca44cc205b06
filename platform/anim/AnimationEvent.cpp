#include "platform/anim/AnimationEvent.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/GameObject.h"

namespace engine {
namespace {

// At most this many passes of a looping clip are called back in one step.
constexpr int kMaxPassesPerStep = 4;

void Call(const std::string& operation, GameObject& receiver) {
    // The components are read by index: an operation may add components to its object.
    for (size_t i = 0; i < receiver.components().size(); ++i) {
        Component* c = receiver.components()[i].get();
        if (c->enabled() && c->HasOperation(operation)) {
            c->CallOperation(operation);
        }
    }
}

}  // namespace

void FireAnimationEvents(const std::vector<AnimationEvent>& events, float length, bool loop,
                         float from, float to, GameObject& receiver) {
    if (events.empty() || !(to > from)) {
        return;
    }
    if (!loop || length <= 0.0f) {
        for (const AnimationEvent& e : events) {
            if (from < e.time && e.time <= to) {
                Call(e.functionName, receiver);
            }
        }
        return;
    }
    // Each pass k covers [k * length, (k + 1) * length); an event at time t of pass k sits
    // at k * length + t.
    const int firstPass = std::max(0, static_cast<int>(std::floor(from / length)));
    const int lastPass =
        std::min(static_cast<int>(std::floor(to / length)), firstPass + kMaxPassesPerStep - 1);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float start = static_cast<float>(pass) * length;
        for (const AnimationEvent& e : events) {
            const float at = start + e.time;
            if (from < at && at <= to) {
                Call(e.functionName, receiver);
            }
        }
    }
}

}  // namespace engine
