#pragma once

#include <cstdint>

#include "platform/audio/AudioBackend.h"

namespace engine {

// No device and nobody listening (the headless game): nothing is mixed. Each frame it only
// takes the newest voices off the renderer, so clips the game drops are released as they would
// be behind a device, and sources play on by the loop's clock as always.
class HeadlessAudioBackend : public AudioBackend {
public:
    bool Open(AudioRenderer& renderer, std::string& error) override;
    void Close() override;
    void Pump(double realSeconds) override;
    const char* name() const override { return "headless"; }

    // Frames handed over and passed by unmixed.
    uint64_t framesTaken() const { return framesTaken_; }

private:
    AudioRenderer* renderer_ = nullptr;
    uint64_t framesTaken_ = 0;
};

}  // namespace engine
