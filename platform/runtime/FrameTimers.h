#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace engine {

// Where a frame's time goes, by subsystem. Each system and component says which one it
// belongs to; the runtime adds up the time of its calls.
enum class FramePhase : uint8_t {
    Components,  // game behaviours: ticks, starts, delayed calls and routines
    Physics,
    Navigation,
    Interface,
    Animation,  // animators, keyed clips, route followers, tweens
    Audio,
    Rendering,
    Other,  // input, services, destroys and scene loads
    Count
};

const char* FramePhaseName(FramePhase phase);

// Cheap per-phase timers of the runtime's frame, off unless asked for (benchmarks and
// profiling runs switch them on). While off the frame reads no clock.
class FrameTimers {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kPhases = static_cast<size_t>(FramePhase::Count);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // Forgets what was measured (frames included).
    void Reset();

    void Add(FramePhase phase, Clock::duration spent) {
        spent_[static_cast<size_t>(phase)] += spent;
    }
    void CountFrame() { ++frames_; }
    uint64_t frames() const { return frames_; }
    // Seconds spent in `phase` since the last reset.
    double Seconds(FramePhase phase) const;

private:
    bool enabled_ = false;
    uint64_t frames_ = 0;
    std::array<Clock::duration, kPhases> spent_{};
};

}  // namespace engine
