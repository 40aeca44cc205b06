#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace engine {

// The renderer's passes, in the order a frame runs them.
enum class RenderPass : uint8_t {
    Gather,          // placements of every renderer
    MapCameras,      // cameras drawing into pictures (the maps)
    InterfaceBuild,  // laying out the interface and building its triangles
    ScreenCameras,   // the scene through each screen camera, with its blur
    InterfaceDraw,   // the canvases, through cameras and over the screen
    SmoothEdges,
    Present,  // the copy into the window
    Count
};

const char* RenderPassName(RenderPass pass);

// Where the renderer's time goes, pass by pass, for benchmarks. Off unless asked for; while
// on, every pass ends with a glFinish so its clock holds the GPU's work too (which slows
// the frame: the totals are for comparing passes, not for the frame rate).
class PassTimes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kPasses = static_cast<size_t>(RenderPass::Count);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    void Reset();

    void Add(RenderPass pass, Clock::duration spent) { spent_[static_cast<size_t>(pass)] += spent; }
    void CountFrame() { ++frames_; }
    uint64_t frames() const { return frames_; }
    // Milliseconds a frame spent in `pass` since the last reset.
    double MsPerFrame(RenderPass pass) const;

private:
    bool enabled_ = false;
    uint64_t frames_ = 0;
    std::array<Clock::duration, kPasses> spent_{};
};

}  // namespace engine
