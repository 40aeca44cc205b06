#pragma once

#include <cstdint>

namespace engine {

// How a looping tween starts its next cycle: from the start again, or backwards.
enum class LoopType : uint8_t { Restart, Yoyo };

}  // namespace engine
