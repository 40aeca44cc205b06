/*
 * Keeps the playing state of one scene object: a main voice, a fixed set of one-shot voices and a
 * pause flag they share. Starting a sound fills a Voice with a clip and a new id; the audio system
 * reads these voices for its snapshots and calls Advance to move them on, which clears a voice
 * that has run out. Nothing here touches samples, so isPlaying and time follow the game loop's
 * clock.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// AudioRenderer clamps pitch to the same 0 to 3; if the limits differed, this clock and the heard
// sound would part.
constexpr float kMaxPitch = 3.0f;

// Moves a voice on; false once a clip that does not loop has run out.
bool AdvanceVoice(double& frame, const AudioClip& clip, double seconds, float pitch, bool loop) {
    // Half a second of a 44100 Hz clip at pitch 2 adds 44100 frames.
    frame += seconds * clip.frequency() * pitch;
    const auto length = static_cast<double>(clip.samples());
    if (frame < length) {
        return true;
    }
    // An empty clip ends even when looping, since fmod by zero gives NaN.
    if (!loop || length <= 0.0) {
        return false;
    }
    frame = std::fmod(frame, length);
    return true;
}

}  // namespace

AudioSystem* AudioSource::system() {
    // Registers once, on the first successful lookup; a failed lookup is tried again at the next
    // call.
    if (system_ == nullptr) {
        system_ = runtime().FindService<AudioSystem>();
        if (system_ != nullptr) {
            system_->Register(this);
        }
    }
    return system_;
}

AudioSource::Voice AudioSource::StartVoice(const AudioClipPtr& voiceClip, float volumeScale) {
    Voice v;
    v.clip = voiceClip;
    v.volumeScale = std::max(0.0f, volumeScale);
    AudioSystem* s = system();
    v.id = s != nullptr ? s->NextVoiceId() : 0;
    return v;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AUDIO", "cannot play a disabled audio source: " + gameObject()->path());
        return;
    }
    if (clip == nullptr) {
        return;
    }
    // The new id makes the renderer treat a restart as another voice: the old one fades out while
    // this one begins in its own slot.
    main_ = StartVoice(clip, 1.0f);
    paused_ = false;
}

void AudioSource::Stop() {
    main_ = Voice{};
    for (Voice& v : oneShots_) {
        v = Voice{};
    }
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
    if (oneShotClip == nullptr) {
        Log::Warning("AUDIO", "PlayOneShot without a clip on " + gameObject()->path());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AUDIO", "cannot play a disabled audio source: " + gameObject()->path());
        return;
    }
    // A free slot, else the one that has played longest.
    Voice* slot = &oneShots_[0];
    for (Voice& v : oneShots_) {
        if (v.clip == nullptr) {
            slot = &v;
            break;
        }
        // Ages are compared in seconds because clip rates differ: 20000 frames at 22050 Hz (0.91
        // s) is older than 30000 at 48000 Hz (0.63 s).
        if (slot->clip != nullptr &&
            v.frame / v.clip->frequency() > slot->frame / slot->clip->frequency()) {
            slot = &v;
        }
    }
    *slot = StartVoice(oneShotClip, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (paused_) {
        return false;
    }
    if (main_.clip != nullptr) {
        return true;
    }
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const Voice& v) { return v.clip != nullptr; });
}

float AudioSource::time() const {
    if (main_.clip == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(main_.frame / main_.clip->frequency());
}

float AudioSource::clampedPitch() const {
    // clamp would let NaN through, so a non-finite pitch falls back to normal speed.
    return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
}

void AudioSource::Advance(double realSeconds) {
    if (paused_ || realSeconds <= 0.0) {
        return;
    }
    const float p = clampedPitch();
    if (main_.clip != nullptr && !AdvanceVoice(main_.frame, *main_.clip, realSeconds, p, loop)) {
        main_ = Voice{};
    }
    for (Voice& v : oneShots_) {
        if (v.clip != nullptr && !AdvanceVoice(v.frame, *v.clip, realSeconds, p, false)) {
            v = Voice{};
        }
    }
}

void AudioSource::Awake() {
    system();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // The pointer is already null when the audio system was destroyed first.
    if (system_ != nullptr) {
        system_->Unregister(this);
        system_ = nullptr;
    }
}

}  // namespace engine
