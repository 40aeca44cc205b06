#pragma once

namespace engine {

// Whether a query sees trigger colliders: the world's setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace engine
