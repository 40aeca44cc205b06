#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioRenderer.h"

namespace engine {
namespace {

class AudioRendererTest : public ::testing::Test {
protected:
    VoiceSnapshot Voice(uint64_t id, const std::vector<float>& samples, int channels = 1,
                        float frequency = 44100.0f) {
        VoiceSnapshot v;
        v.id = id;
        v.samples = samples.data();
        v.channels = static_cast<uint32_t>(channels);
        v.frames = static_cast<uint32_t>(samples.size()) / v.channels;
        v.frequency = frequency;
        return v;
    }
    void Publish(std::initializer_list<VoiceSnapshot> voices) {
        VoiceFrame& f = renderer.BeginFrame();
        f.serial = ++serial;
        f.count = 0;
        for (const VoiceSnapshot& v : voices) {
            f.voices[static_cast<size_t>(f.count++)] = v;
        }
        renderer.PublishFrame();
    }
    const std::vector<float>& Render(int frames) {
        out.assign(static_cast<size_t>(frames) * 2, 99.0f);
        renderer.Render(out.data(), frames);
        return out;
    }
    static int AudibleFrames(const std::vector<float>& stereo) {
        int n = 0;
        for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
            n += (stereo[i] != 0.0f || stereo[i + 1] != 0.0f) ? 1 : 0;
        }
        return n;
    }

    AudioRenderer renderer;
    uint64_t serial = 0;
    std::vector<float> out;
};

TEST_F(AudioRendererTest, StereoClipsKeepTheirSidesAndMonoGoesToBoth) {
    const std::vector<float> stereo = {0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f};
    const std::vector<float> mono(4, 0.125f);
    Publish({Voice(1, stereo, 2)});
    Render(2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -0.25f);
    Publish({Voice(2, mono)});
    Render(1);  // the stereo voice fades out on this call; look at the next
    Render(1);
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    EXPECT_FLOAT_EQ(out[1], 0.125f);
}

TEST_F(AudioRendererTest, ClipsAtAnotherRateAreResampled) {
    const std::vector<float> halfRate(11025, 0.5f);  // half a second at 22.05 kHz
    Publish({Voice(1, halfRate, 1, 22050.0f)});
    EXPECT_NEAR(AudibleFrames(Render(44100)), 22050, 2);
    renderer.SetOutputRate(48000);
    Publish({Voice(2, halfRate, 1, 22050.0f)});
    EXPECT_NEAR(AudibleFrames(Render(48000)), 24000, 2);
}

TEST_F(AudioRendererTest, LevelChangesAndStopsGlideInsteadOfClicking) {
    const std::vector<float> level(44100, 1.0f);
    VoiceSnapshot v = Voice(1, level);
    Publish({v});
    Render(256);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // a start is immediate: the clip begins at its own sample

    v.gain = 0.25f;
    Publish({v});
    Render(256);
    float largestStep = 0.0f;
    float previous = 1.0f;
    for (size_t i = 0; i < out.size(); i += 2) {
        largestStep = std::max(largestStep, std::fabs(out[i] - previous));
        previous = out[i];
    }
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_FLOAT_EQ(out[out.size() - 2], 0.25f);

    Publish({});  // the voice is gone: it fades to nothing within the next call
    Render(256);
    EXPECT_LT(out[0], 0.25f);
    EXPECT_GT(out[0], 0.2f);
    EXPECT_EQ(out[out.size() - 2], 0.0f);
    Render(256);
    EXPECT_EQ(AudibleFrames(out), 0);
}

TEST_F(AudioRendererTest, TheMixIsClampedToFullScale) {
    const std::vector<float> loud(64, 0.8f);
    Publish({Voice(1, loud), Voice(2, loud)});
    Render(16);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);
}

TEST_F(AudioRendererTest, AFinishedVoiceIsNotRestartedWhileStillListed) {
    // The audio thread can reach a clip's end a little before the main thread's clock does;
    // the next frame still names the voice, and it must not start over.
    const std::vector<float> shortClip(100, 0.5f);
    VoiceSnapshot v = Voice(7, shortClip);
    Publish({v});
    EXPECT_EQ(AudibleFrames(Render(256)), 100);
    v.startFrame = 95.0;
    Publish({v});
    EXPECT_EQ(AudibleFrames(Render(256)), 0);
    // A new start of the same clip is a new voice.
    v.id = 8;
    v.startFrame = 0.0;
    Publish({v});
    EXPECT_EQ(AudibleFrames(Render(256)), 100);
}

TEST_F(AudioRendererTest, PausedVoicesHoldTheirPlace) {
    std::vector<float> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<float>(i) / 1000.0f;
    }
    VoiceSnapshot v = Voice(1, ramp);
    Publish({v});
    Render(200);
    v.paused = true;
    Publish({v});
    Render(200);  // fades out while it pauses
    Render(200);
    EXPECT_EQ(AudibleFrames(out), 0);
    v.paused = false;
    Publish({v});
    Render(200);
    // It went on from where the pause began (200 frames in, plus its 128-frame fade), not
    // from the top: 200 + 128 + 200 frames in.
    EXPECT_NEAR(out[out.size() - 2], 0.528f, 0.005f);
}

}  // namespace
}  // namespace engine
