#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRenderer.h"

namespace engine {

// No device: each frame mixes exactly as much sound as the time since the previous frame and
// throws it away.
// Runs the same mixing code as a real device, on the main thread, so headless runs and tests
// hear (and count) what a player would. Frames are cut from the loop's real time, so the
// count is reproducible.
class SilentAudioBackend : public AudioBackend {
public:
    static constexpr int kRate = 44100;

    bool Open(AudioRenderer& renderer, std::string& error) override;
    void Close() override;
    void Pump(double realSeconds) override;
    const char* name() const override { return "silent"; }

    // What has been mixed so far (stereo frames).
    uint64_t framesMixed() const { return framesMixed_; }
    // Frames in which either channel was not exactly 0.
    uint64_t framesAudible() const { return framesAudible_; }
    // The largest absolute sample since the last ResetPeak.
    float peak() const { return peak_; }
    void ResetPeak() { peak_ = 0.0f; }

private:
    static constexpr int kBlockFrames = 512;

    AudioRenderer* renderer_ = nullptr;
    double pendingFrames_ = 0.0;
    uint64_t framesMixed_ = 0;
    uint64_t framesAudible_ = 0;
    float peak_ = 0.0f;
    std::array<float, kBlockFrames * AudioRenderer::kOutputChannels> block_{};
};

}  // namespace engine
