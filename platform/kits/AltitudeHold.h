#pragma once

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// Keeps a flier clear of what is below it: a few times a second it looks straight down
// where it is and where it will be lookAhead seconds on, and climbs or sinks at climbSpeed
// towards clearance above the highest of the two, never below minHeight. Whatever moves it
// across (a follow controller) keeps doing so; this only changes its height.
class AltitudeHold : public Component {
public:
    float minHeight = 40.0f;
    float clearance = 18.0f;
    float climbSpeed = 6.0f;  // units per second
    float lookAhead = 3.0f;   // seconds
    float probeInterval = 0.25f;
    float ceiling = 400.0f;  // where the downward rays start
    LayerMask ground = Physics::DefaultRaycastLayers;

    float desiredHeight() const { return desired_; }

    void Start() override;
    void Update() override;

private:
    float GroundBelow(const Vector3& at) const;

    Vector3 last_;
    Vector3 velocity_;
    float desired_ = 0.0f;
    float probeTimer_ = 0.0f;
};

}  // namespace engine
