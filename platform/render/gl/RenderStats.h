#pragma once

#include <cstdint>

namespace engine {

// What the last frame cost the GPU side, for the benchmark and the log.
struct RenderStats {
    uint32_t drawCalls = 0;
    uint64_t triangles = 0;
    uint32_t cameras = 0;
    uint32_t visibleRenderers = 0;
    uint32_t picturesKept = 0;  // camera textures left as they were: nothing in them changed
};

}  // namespace engine
