#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

// One named value of an animator. A trigger is a bool that stays set until it is reset or
// consumed.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;
    float velocity = 0.0f;  // carried between damped float sets
};

}  // namespace engine
