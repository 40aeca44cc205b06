#pragma once

#include <cstdint>

#include "platform/audio/AudioBackend.h"

namespace engine {

// The sound device through SDL2's audio callback: stereo float at 44.1 kHz (SDL converts to
// whatever the device wants). The callback only calls AudioRenderer::Render.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open(AudioRenderer& renderer, std::string& error) override;
    void Close() override;
    const char* name() const override { return "sdl"; }

private:
    static void Callback(void* userdata, uint8_t* stream, int bytes);

    AudioRenderer* renderer_ = nullptr;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace engine
