#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {

// A runtime with the audio system on the silent backend, which mixes every frame for real
// and counts what it heard.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.125f;  // adds exactly in float; 5512.5 frames of sound
    static constexpr double kRate = SilentAudioBackend::kRate;
    // A stopped voice fades out over a few milliseconds instead of clicking.
    static constexpr double kFadeFrames = 200;

    AudioFixture() {
        auto backend = std::make_unique<SilentAudioBackend>();
        silent = backend.get();
        audio = &runtime.AddService<AudioSystem>(std::move(backend));
        audio->mixer().AddGroup("Music");
        audio->mixer().ExposeParameter("musicVolume", "Music");
    }

    void Run(double seconds) {
        const int frames = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(kStep);
        }
    }

    // A mono clip holding one value, so every frame it sounds in is audible and the peak
    // shows the gain.
    static AudioClipPtr Constant(double seconds, float value = 0.5f, int frequency = 44100) {
        return AudioClip::FromFloat(
            "constant", 1, frequency,
            std::vector<float>(static_cast<size_t>(seconds * frequency), value));
    }

    AudioSource* MakeSource(const AudioClipPtr& clip, bool loop = false, bool active = true) {
        GameObject* o = runtime.CreateObject("Speaker");
        o->SetActive(active);
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = clip;
        source->loop = loop;
        return source;
    }

    double audibleSeconds() const { return static_cast<double>(silent->framesAudible()) / kRate; }

    Runtime runtime;
    SilentAudioBackend* silent = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace engine
