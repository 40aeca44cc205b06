#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/runtime/RuntimeSystem.h"

namespace engine {

class AudioSource;

// The engine's audio service. It hands the audio thread snapshots of the sounding voices
// with their mixer gains (at the end of each frame, and at the start for what changed between
// frames), and each frame moves every playing source on by the frame's real step, so
// isPlaying follows the loop's clock, reproducibly. Frame N's sound is what was playing at
// the end of frame N-1, over the time from N-1 to N. A backend that cannot open
// (no sound card: SDL reports an ALSA error) is replaced by the silent one after one log line.
class AudioSystem : public RuntimeSystem {
public:
    // No backend: headless, nothing mixed (sources still play by the loop's clock).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    AudioBackend& backend() { return *backend_; }
    // Voices handed to the audio thread at the end of the last frame.
    int voiceCount() const { return voiceCount_; }

    FramePhase framePhase() const override { return FramePhase::Audio; }
    void BeginFrame(Runtime& runtime) override;
    void EndFrame(Runtime& runtime) override;

    // Sources register themselves when they wake and leave when destroyed.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    uint64_t NextVoiceId() { return ++lastVoiceId_; }

private:
    struct Resident {
        AudioClipPtr clip;
        uint64_t lastSerial;  // the newest voice frame that used it
    };
    void PublishVoices();
    void AddVoice(VoiceFrame& frame, const AudioClipPtr& clip, double startFrame, uint64_t id,
                  float gain, float pitch, bool loop, bool paused);
    void ReleaseUnusedClips();

    AudioMixer mixer_;
    AudioRenderer renderer_;
    std::unique_ptr<AudioBackend> backend_;  // after the renderer: closed before it goes
    std::vector<AudioSource*> sources_;
    // Clips the audio thread may be reading; freed only once it has moved past every frame
    // that named them, so a clip the game drops never vanishes under the mixing callback.
    std::vector<Resident> resident_;
    uint64_t serial_ = 0;
    uint64_t lastVoiceId_ = 0;
    int voiceCount_ = 0;
    bool overflowLogged_ = false;
};

}  // namespace engine
