#pragma once

#include <array>
#include <cstdint>

namespace engine {

// What the audio thread needs to sound one voice (a source's clip or one of its one-shots),
// copied from the components on the main thread. The sample pointer stays valid while the
// audio system keeps the clip resident (until the audio thread has moved past this frame).
struct VoiceSnapshot {
    uint64_t id = 0;  // unique per start of a voice; the audio thread keys its cursor on it
    const float* samples = nullptr;  // interleaved
    uint32_t frames = 0;
    uint32_t channels = 1;
    float frequency = 44100.0f;  // the clip's rate
    float pitch = 1.0f;
    float gain = 1.0f;        // source volume x one-shot scale x mixer group gains
    double startFrame = 0.0;  // where the voice began in the clip
    bool loop = false;
    bool paused = false;
};

// Every voice of one frame, stamped with a serial that grows by one per publish.
struct VoiceFrame {
    static constexpr int kMaxVoices = 64;
    uint64_t serial = 0;
    int count = 0;
    std::array<VoiceSnapshot, kMaxVoices> voices{};
};

}  // namespace engine
