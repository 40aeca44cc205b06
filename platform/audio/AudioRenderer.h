#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/SnapshotExchange.h"
#include "platform/audio/VoiceSnapshot.h"

namespace engine {

// Mixes voices into interleaved stereo float. Render() runs on the audio thread (or on the
// main thread for the silent backend); it never allocates, locks or touches a component: it
// only reads the voice frames the main thread publishes and its own cursors.
class AudioRenderer {
public:
    static constexpr int kOutputChannels = 2;

    AudioRenderer();

    // Set by the backend before the first Render.
    void SetOutputRate(int rate) { outputRate_ = rate > 0 ? rate : 44100; }
    int outputRate() const { return outputRate_; }

    // Main thread.
    VoiceFrame& BeginFrame() { return exchange_.back(); }
    void PublishFrame() { exchange_.Publish(); }
    // The serial of the frame the last finished Render worked from: clips used only by
    // older frames are no longer read.
    uint64_t consumedSerial() const { return consumed_.load(std::memory_order_acquire); }

    // Audio thread: fills `frames` stereo frames (2 x frames floats), clamped to [-1, 1].
    void Render(float* out, int frames);
    // With no output at all (never mixed): takes the newest frame as heard without mixing it,
    // so only the clips that frame names are still in use.
    void Skip();

private:
    enum class SlotState : uint8_t { Free, Playing, Finished };
    struct Slot {
        uint64_t id = 0;
        const float* samples = nullptr;
        uint32_t frames = 0;
        uint32_t channels = 1;
        double cursor = 0.0;
        double step = 0.0;  // clip frames per output frame
        float gain = 0.0f;
        float target = 0.0f;    // the level it glides to (0 while paused or dropped)
        float gainStep = 0.0f;  // per output frame, while gliding
        SlotState state = SlotState::Free;
        bool loop = false;
        bool paused = false;
        bool seen = false;
    };
    // Room for a full frame of voices plus the ones fading out from the previous frame.
    static constexpr int kSlots = 2 * VoiceFrame::kMaxVoices;
    // Level changes glide over this many output frames (about 3 ms), so pauses, stops and
    // level changes do not click.
    static constexpr int kRampFrames = 128;

    void Adopt(const VoiceFrame& frame, int frames);
    static void GlideTo(Slot& slot, float target, int rampFrames);
    void RenderSlot(Slot& slot, float* out, int frames);

    SnapshotExchange exchange_;
    std::array<Slot, kSlots> slots_{};
    uint64_t adoptedSerial_ = 0;
    int outputRate_ = 44100;
    std::atomic<uint64_t> consumed_{0};
};

}  // namespace engine
