#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/audio/AudioRenderer.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms: low enough latency for a button click

// While the device opens, ALSA's own diagnostics (eight lines on stderr when there is no
// sound card) are held back: the failure is reported once, in our log, with SDL's reason.
// ALSA is reached through the copy SDL has already loaded; without it nothing changes.
class QuietAlsa {
public:
    QuietAlsa() {
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver == nullptr || std::strcmp(driver, "alsa") != 0) {
            return;
        }
        library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (library_ != nullptr) {
            setHandler_ =
                reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        }
        if (setHandler_ != nullptr) {
            setHandler_(&Silent);
        }
    }
    ~QuietAlsa() {
        if (setHandler_ != nullptr) {
            setHandler_(nullptr);  // ALSA's default handler again
        }
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(AudioRenderer& renderer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    renderer_ = &renderer;

    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioRenderer::kOutputChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The rate may differ from what we asked (the renderer resamples); format and channel
    // count are converted by SDL so the callback always sees stereo float.
    {
        QuietAlsa quiet;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    }
    if (device_ == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    renderer.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (device_ != 0) {
        // Returns once the callback has finished and will not run again.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    renderer_ = nullptr;
}

void SdlAudioBackend::Callback(void* userdata, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioBackend*>(userdata);
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioRenderer::kOutputChannels);
    self->renderer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
