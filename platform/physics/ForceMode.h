#pragma once

namespace engine {

// How a force or torque changes a body's motion at the next fixed step.
enum class ForceMode {
    Force,           // mass-dependent, over the step
    Acceleration,    // mass-independent, over the step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

}  // namespace engine
