#pragma once

#include "autopilot/Task.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class GameObject;
}

namespace autopilot {

class Pilot;
using Target = engine::Ref<engine::GameObject>;

// The middle of what a player aims at: the centre of the object's solid collider (or of its
// children's), else a little above its pivot.
engine::Vector3 MiddleOf(const engine::GameObject& target);
// How fast the target moves (metres a second, world), measured over the last frames.
class Tracker {
public:
    void Observe(const engine::Vector3& position, double time);
    engine::Vector3 velocity() const { return velocity_; }

private:
    engine::Vector3 last_;
    double lastTime_ = -1.0;
    engine::Vector3 velocity_;
};

// Whether the target has been dealt with the way the attacks leave it: frozen, wrecked,
// burnt, knocked out, put out (a fire), or gone.
bool Frozen(const engine::GameObject& target);
bool Done(const Target& target);

// Ice throw at a target: walks into range when it is too far, aims at its middle, waits for
// the throw to be allowed, throws, and keeps the aim on where the target will be when the ice
// leaves (0.9 s after the press; moving targets are led). True when the target is frozen
// (or otherwise done) afterwards; several throws within `seconds` when one misses.
Task IceThrowAt(Pilot& p, Target target, double seconds = 15.0);

// Holds the eye-fire beam on a target until it is wrecked or burnt, walking into range first;
// false when it stands after `seconds`.
Task BeamAt(Pilot& p, Target target, double seconds = 10.0);

// Walks up to a person, faces them and punches until they are knocked out (or gone).
Task PunchOut(Pilot& p, Target person, double seconds = 40.0);

}  // namespace autopilot
