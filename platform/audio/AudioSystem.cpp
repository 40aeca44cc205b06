/*
 * Connects the scene's sources to the renderer and keeps clips alive while the renderer may read
 * them. PublishVoices writes the sounding voices into a numbered frame, and AddVoice also records
 * that number against the clip in resident_. ReleaseUnusedClips later compares those numbers with
 * the serial the renderer reports as consumed. BeginFrame publishes, pumps the backend, releases
 * clips and only then advances the sources; EndFrame publishes again for sounds started during the
 * frame.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    sources_.reserve(64);
    resident_.reserve(32);
    std::string error;
    if (backend_ == nullptr) {
        // Headless: nobody hears it, so nothing is mixed.
        backend_ = std::make_unique<HeadlessAudioBackend>();
        backend_->Open(renderer_, error);
        return;
    }
    if (!backend_->Open(renderer_, error)) {
        Log::Warning("AUDIO", "no sound device (" + error + "), running silent");
        backend_.reset();
    }
    if (backend_ == nullptr) {
        // A window without a sound device still mixes, into nothing, what a player would hear.
        backend_ = std::make_unique<SilentAudioBackend>();
        backend_->Open(renderer_, error);
    }
}

AudioSystem::~AudioSystem() {
    // Closing comes first because resident_ is declared after backend_ and so is destroyed before
    // it; a backend still rendering would read released samples.
    backend_->Close();
    for (AudioSource* s : sources_) {
        // Sources may outlive the system; with a null pointer their OnDestroy does not call back
        // into it.
        s->system_ = nullptr;
    }
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
    }
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::BeginFrame(Runtime& runtime) {
    const double step = runtime.time().unscaledDeltaTime;
    // Publishing before Advance keeps a clip with less than one step left in the frame handed to
    // Pump.
    PublishVoices();
    backend_->Pump(step);
    ReleaseUnusedClips();
    for (AudioSource* s : sources_) {
        s->Advance(step);
    }
}

void AudioSystem::EndFrame(Runtime& /*runtime*/) {
    // Sounds started this frame reach a device at once, not a frame later.
    PublishVoices();
    ReleaseUnusedClips();
}

void AudioSystem::PublishVoices() {
    VoiceFrame& frame = renderer_.BeginFrame();
    // Serials start at 1, so the first frame already differs from the renderer's initial 0 and is
    // adopted.
    frame.serial = ++serial_;
    frame.count = 0;
    for (const AudioSource* s : sources_) {
        const float p = s->clampedPitch();
        const float volume = std::isfinite(s->volume) ? std::clamp(s->volume, 0.0f, 1.0f) : 0.0f;
        // A muted source is still published, at gain 0, so its voices keep moving. Volume 0.5 in a
        // group of gain 0.1 gives 0.05, and a one-shot scaled by 2 then gets 0.1.
        const float base = s->mute ? 0.0f : volume * mixer_.GroupGain(s->outputAudioMixerGroup);
        if (s->main_.clip != nullptr) {
            AddVoice(frame, s->main_.clip, s->main_.frame, s->main_.id, base, p, s->loop,
                     s->paused_);
        }
        for (const AudioSource::Voice& v : s->oneShots_) {
            if (v.clip != nullptr) {
                AddVoice(frame, v.clip, v.frame, v.id, base * v.volumeScale, p, false, s->paused_);
            }
        }
    }
    voiceCount_ = frame.count;
    renderer_.PublishFrame();
}

void AudioSystem::AddVoice(VoiceFrame& frame, const AudioClipPtr& clip, double startFrame,
                           uint64_t id, float gain, float pitch, bool loop, bool paused) {
    // Voices are added in registration order, so sources registered later lose out first. Their
    // own clocks run on, and once there is room they join at their current position.
    if (frame.count >= VoiceFrame::kMaxVoices) {
        if (!overflowLogged_) {
            overflowLogged_ = true;
            Log::Warning("AUDIO", "more than " + std::to_string(VoiceFrame::kMaxVoices) +
                                      " voices at once; the extra ones are not heard");
        }
        return;
    }
    VoiceSnapshot& v = frame.voices[static_cast<size_t>(frame.count++)];
    v.id = id;
    // The frame holds only a raw pointer; the resident_ entry made below, before the frame is
    // published, keeps the samples alive.
    v.samples = clip->data().data();
    v.frames = static_cast<uint32_t>(clip->samples());
    v.channels = static_cast<uint32_t>(clip->channels());
    v.frequency = static_cast<float>(clip->frequency());
    v.pitch = pitch;
    v.gain = gain;
    // A voice new to the audio thread starts where the source is now: normally the top,
    // since a voice is published in the frame it starts.
    v.startFrame = startFrame;
    v.loop = loop;
    v.paused = paused;

    auto it = std::find_if(resident_.begin(), resident_.end(),
                           [&](const Resident& r) { return r.clip.get() == clip.get(); });
    if (it != resident_.end()) {
        it->lastSerial = frame.serial;
    } else {
        resident_.push_back({clip, frame.serial});
    }
}

void AudioSystem::ReleaseUnusedClips() {
    const uint64_t consumed = renderer_.consumedSerial();
    for (size_t i = 0; i < resident_.size();) {
        // Strictly older: a clip last named by frame 7 stays while 7 is the consumed serial, since
        // the renderer may mix from that frame again, and goes once 8 is reported.
        if (resident_[i].lastSerial < consumed) {
            // The last entry fills the gap, so the index stays put for it to be checked too.
            resident_[i] = std::move(resident_.back());
            resident_.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace engine
