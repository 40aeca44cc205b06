#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"

namespace engine {

class AudioSystem;

// Plays a clip from a scene object, through a group of the mixer. Sound runs in real time
// (a paused game keeps its music). Deactivating or disabling the object stops it; with
// playOnAwake it starts again, from the top, each time it becomes active and enabled.
//
// `clip`, `loop`, `volume`, `pitch`, `mute` and the group are read every frame, so changing
// them while playing takes effect at once. The clip of a running voice is the one it was
// started with.
class AudioSource : public Component {
public:
    static constexpr int kMaxOneShots = 8;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float volume = 1.0f;                // 0..1
    float pitch = 1.0f;                 // playback speed, 0..3
    std::string outputAudioMixerGroup;  // a group of the audio system's mixer; "" is master

    // Starts `clip` from its beginning (restarting it when it was playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once over whatever the source is playing, at volume x volumeScale;
    // up to kMaxOneShots overlap (a new one replaces the oldest).
    void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding (false while paused).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    struct Voice {
        AudioClipPtr clip;  // null: not sounding
        double frame = 0.0;
        float volumeScale = 1.0f;
        uint64_t id = 0;
    };

    AudioSystem* system();
    Voice StartVoice(const AudioClipPtr& voiceClip, float volumeScale);
    // The audio system moves every voice on by the frame's real step.
    void Advance(double realSeconds);
    float clampedPitch() const;

    AudioSystem* system_ = nullptr;
    Voice main_;
    std::array<Voice, kMaxOneShots> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
