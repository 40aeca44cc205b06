#pragma once

#include "platform/runtime/FrameTimers.h"

namespace engine {

class Runtime;
class GameObject;

// An engine service that takes part in the frame (input, physics, tweens, rendering).
// Each hook runs at its place in the frame order; see docs/update-order.md.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // The subsystem its hooks' time is counted under by the frame timers.
    virtual FramePhase framePhase() const { return FramePhase::Other; }
    virtual void BeginFrame(Runtime& /*runtime*/) {}
    // After every FixedUpdate of a fixed step: step the simulation, deliver its contacts.
    virtual void FixedStep(Runtime& /*runtime*/, float /*step*/) {}
    virtual void AdvanceTweens(Runtime& /*runtime*/) {}
    virtual void Render(Runtime& /*runtime*/) {}
    virtual void EndFrame(Runtime& /*runtime*/) {}
    // An object is about to be freed: drop every reference to it.
    virtual void ObjectDestroyed(GameObject& /*object*/) {}
    // An object was given another layer.
    virtual void ObjectLayerChanged(GameObject& /*object*/) {}
};

}  // namespace engine
