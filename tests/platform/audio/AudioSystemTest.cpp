#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

// A device that cannot be opened, as on a machine without a sound card.
class MissingDevice : public AudioBackend {
public:
    bool Open(AudioRenderer& /*renderer*/, std::string& error) override {
        error = "ALSA: Couldn't open audio device: No such file or directory";
        return false;
    }
    void Close() override {}
    const char* name() const override { return "missing"; }
};

TEST(AudioSystemTest, WithoutASoundDeviceTheGameRunsSilentAfterOneLogLine) {
    LogCapture log;
    Runtime runtime;
    AudioSystem& audio = runtime.AddService<AudioSystem>(std::make_unique<MissingDevice>());
    EXPECT_STREQ(audio.backend().name(), "silent");
    auto* source = runtime.CreateObject("Music")->AddComponent<AudioSource>();
    source->clip = AudioClip::FromFloat("tone", 1, 44100, std::vector<float>(4410, 0.5f));
    source->loop = true;
    source->Play();
    for (int i = 0; i < 100; ++i) {
        runtime.Frame(0.02f);
    }
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(static_cast<SilentAudioBackend&>(audio.backend()).framesAudible(), 80000u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "AUDIO: no sound device (ALSA: Couldn't open audio device: No such file or "
              "directory), running silent");
}

// SDL with a driver chosen by name: "dummy" is a device that plays into nothing on SDL's own
// audio thread; an unknown name fails the way a missing sound card does.
class SdlDriver {
public:
    explicit SdlDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    ~SdlDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioSystemTest, TheSdlBackendMixesOnSdlsThreadAndFallsBackWhenItCannotOpen) {
    {
        SdlDriver driver("dummy");
        Runtime runtime;
        AudioSystem& audio = runtime.AddService<AudioSystem>(std::make_unique<SdlAudioBackend>());
        EXPECT_STREQ(audio.backend().name(), "sdl");
        auto* source = runtime.CreateObject("Music")->AddComponent<AudioSource>();
        source->clip = AudioClip::FromFloat("tone", 2, 44100, std::vector<float>(8820, 0.25f));
        source->loop = true;
        source->Play();
        for (int i = 0; i < 30; ++i) {
            runtime.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(audio.voiceCount(), 1);
    }  // closing waits for SDL's callback to finish
    {
        SdlDriver driver("no-such-driver");
        LogCapture log;
        Runtime runtime;
        AudioSystem& audio = runtime.AddService<AudioSystem>(std::make_unique<SdlAudioBackend>());
        EXPECT_STREQ(audio.backend().name(), "silent");
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// Headless (no backend asked for): nothing is mixed, yet sources keep time as always, and a
// clip the game lets go of is released at the next frame, with no audio thread to wait for.
TEST(AudioSystemTest, HeadlessPlaysByTheClockMixesNothingAndReleasesDroppedClips) {
    Runtime runtime;
    AudioSystem& audio = runtime.AddService<AudioSystem>();
    EXPECT_STREQ(audio.backend().name(), "headless");
    auto* source = runtime.CreateObject("Speaker")->AddComponent<AudioSource>();
    std::weak_ptr<const AudioClip> watch;
    {
        // A tenth of a second.
        AudioClipPtr clip = AudioClip::FromFloat("blip", 1, 44100, std::vector<float>(4410, 0.5f));
        watch = clip;
        source->PlayOneShot(clip);
    }
    runtime.Frame(0.05f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1);
    EXPECT_FALSE(watch.expired());
    runtime.Frame(0.05f);
    runtime.Frame(0.05f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    runtime.Frame(0.05f);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(static_cast<HeadlessAudioBackend&>(audio.backend()).framesTaken(), 4u);
}

// An audio thread that runs only when the test says so: it can be made to lag.
class ManualBackend : public AudioBackend {
public:
    bool Open(AudioRenderer& renderer, std::string& /*error*/) override {
        renderer_ = &renderer;
        return true;
    }
    void Close() override { renderer_ = nullptr; }
    const char* name() const override { return "manual test"; }
    int Render(int frames) {
        buffer_.assign(static_cast<size_t>(frames) * 2, 0.0f);
        renderer_->Render(buffer_.data(), frames);
        int audible = 0;
        for (float s : buffer_) {
            audible += s != 0.0f ? 1 : 0;
        }
        return audible;
    }

private:
    AudioRenderer* renderer_ = nullptr;
    std::vector<float> buffer_;
};

TEST(AudioThreadTest, AClipStaysLoadedWhileTheAudioThreadMayStillReadIt) {
    Runtime runtime;
    auto* backend = new ManualBackend();
    runtime.AddService<AudioSystem>(std::unique_ptr<AudioBackend>(backend));
    auto* source = runtime.CreateObject("Speaker")->AddComponent<AudioSource>();
    std::weak_ptr<const AudioClip> watch;
    {
        AudioClipPtr clip = AudioClip::FromFloat("beam", 1, 44100, std::vector<float>(44100, 0.5f));
        watch = clip;
        source->PlayOneShot(clip);
    }
    runtime.Frame(1.0f / 60.0f);
    EXPECT_GT(backend->Render(256), 0);  // the audio thread is now reading the clip

    // The game lets go of it; the audio thread has not run since and will still fade it out.
    source->Stop();
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    ASSERT_FALSE(watch.expired());

    EXPECT_GT(backend->Render(256), 0);  // the fade-out
    EXPECT_EQ(backend->Render(256), 0);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(watch.expired());
}

// Mixes on its own thread as fast as it can, like a sound card that never waits.
class ThreadedBackend : public AudioBackend {
public:
    ~ThreadedBackend() override { Close(); }
    bool Open(AudioRenderer& renderer, std::string& /*error*/) override {
        renderer.SetOutputRate(48000);
        running_ = true;
        thread_ = std::thread([this, &renderer] {
            std::vector<float> buffer(2 * 256);
            while (running_.load()) {
                renderer.Render(buffer.data(), 256);
                for (float s : buffer) {
                    if (!(std::fabs(s) <= 1.0f)) {
                        bad_ = true;
                    }
                }
                calls_.fetch_add(1);
            }
        });
        return true;
    }
    void Close() override {
        running_ = false;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    const char* name() const override { return "threaded test"; }

    std::atomic<uint64_t> calls_{0};
    std::atomic<bool> bad_{false};

private:
    std::atomic<bool> running_{false};
    std::thread thread_;
};

// A smoke test for the sanitizers: the game churns voices while a real thread mixes.
TEST(AudioThreadTest, TheGameCanChurnVoicesWhileAThreadMixes) {
    std::vector<std::weak_ptr<const AudioClip>> made;
    auto* backend = new ThreadedBackend();
    {
        Runtime runtime;
        runtime.AddService<AudioSystem>(std::unique_ptr<AudioBackend>(backend));
        auto* source = runtime.CreateObject("Speaker")->AddComponent<AudioSource>();
        for (int frame = 0; frame < 120; ++frame) {
            // Large clips, so a freed one is handed back to the system and reading it faults.
            std::vector<float> samples(static_cast<size_t>(60000 + 500 * (frame % 7)), 0.25f);
            AudioClipPtr clip = AudioClip::FromFloat("burst", 1, 44100, std::move(samples));
            made.push_back(clip);
            source->PlayOneShot(clip);
            if (frame % 5 == 0) {
                source->clip = clip;
                source->Play();
            }
            if (frame % 11 == 0) {
                source->Stop();
            }
            source->pitch = 0.5f + static_cast<float>(frame % 4) * 0.5f;
            runtime.Frame(1.0f / 60.0f);
            // Let the audio thread get a turn now and then, without sleeping.
            const uint64_t seen = backend->calls_.load();
            while (frame % 8 == 0 && backend->calls_.load() < seen + 2) {
                std::this_thread::yield();
            }
        }
        EXPECT_GT(backend->calls_.load(), 0u);
        EXPECT_FALSE(backend->bad_.load());
    }
    for (const auto& clip : made) {
        EXPECT_TRUE(clip.expired());
    }
}

}  // namespace
}  // namespace engine
