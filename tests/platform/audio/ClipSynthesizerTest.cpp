/*
 * Checks the synthesized sound library by measuring the samples, since a test can't listen. The
 * whole library is built once and shared by the tests, which look clips up by name and compare
 * length, loudness, edges and rough pitch with a table of expectations. One-shots must begin and
 * end near zero, while loops must join their own start smoothly. Further tests show that a seed
 * fixes the result, and that clip creation converts, refuses or repairs raw samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/ClipSynthesizer.h"

namespace engine {
namespace {

// What is expected of one clip. The loops flag picks which edge test applies: silence at both ends
// for a one-shot, a smooth seam for a loop. The lengths are inclusive bounds in seconds.
struct ClipCase {
    const char* name;
    bool loops;
    float minSeconds;
    float maxSeconds;
};

// The row count must equal the library's clip count, so a clip added to the library needs a row
// here as well.
const ClipCase kClips[] = {
    {"click", false, 0.02f, 0.15f},      {"success", false, 0.4f, 1.5f},
    {"failure", false, 0.5f, 2.0f},      {"scream", false, 0.6f, 2.0f},
    {"rope", false, 0.3f, 1.2f},         {"transformation", false, 0.8f, 2.5f},
    {"eyeFire", true, 1.0f, 4.0f},       {"menuLoop", true, 3.0f, 12.0f},
    {"gameplayLoop", true, 3.0f, 12.0f}, {"iceThrow", false, 0.4f, 1.5f},
    {"freeze", false, 0.5f, 2.0f},       {"shatter", false, 0.5f, 2.0f},
    {"explosion", false, 1.0f, 3.0f},    {"ropeZip", false, 0.2f, 1.0f},
    {"punch", false, 0.1f, 0.6f},        {"shotgun", false, 0.3f, 1.5f},
    {"sniper", false, 0.3f, 1.5f},       {"rifle", false, 0.1f, 0.6f},
    {"coin", false, 0.2f, 1.0f},         {"checkpoint", false, 0.3f, 1.5f},
    {"beamHum", true, 1.0f, 4.0f},       {"hoverHum", true, 1.0f, 4.0f},
    {"carEngine", true, 0.5f, 4.0f},     {"helicopter", true, 0.5f, 4.0f},
    {"siren", true, 1.0f, 4.0f},
};

// Holds one library for the whole suite, made before the first test and deleted after the last.
// Tests share it, so they must only read from it.
class ClipSynthesizerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { library = new ClipLibrary(ClipSynthesizer().SynthesizeAll()); }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    static ClipLibrary* library;
};
ClipLibrary* ClipSynthesizerTest::library = nullptr;

float Channel(const AudioClip& clip, int frame, int channel) {
    // Samples are interleaved by frame: in a stereo clip, frame 3 of channel 1 is at index 3 * 2 +
    // 1 = 7.
    return clip.data()[static_cast<size_t>(frame * clip.channels() + channel)];
}

// Zero crossings per second over a stretch of a mono clip: a rough pitch.
double CrossingRate(const AudioClip& clip, double from, double to) {
    const int a = static_cast<int>(from * clip.frequency());
    // The end is cut to the clip's length, but the division below still uses the full stretch
    // asked for. A stretch that runs past the end therefore gives too low a rate.
    const int b = std::min(clip.samples(), static_cast<int>(to * clip.frequency()));
    int crossings = 0;
    for (int i = a + 1; i < b; ++i) {
        // Counts changes of sign, with zero taken as positive. A plain tone crosses twice per
        // cycle, so 440 Hz gives about 880 a second; the tests compare rates with each other,
        // where that factor of two cancels.
        crossings += (Channel(clip, i - 1, 0) < 0.0f) != (Channel(clip, i, 0) < 0.0f) ? 1 : 0;
    }
    return crossings / (to - from);
}

TEST_F(ClipSynthesizerTest, EveryClipIsAudibleFiniteAndWithinFullScale) {
    EXPECT_EQ(library->clips().size(), std::size(kClips));
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = library->Find(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        double energy = 0.0;
        float peak = 0.0f;
        for (float s : clip->data()) {
            // NaN has to be caught here, because std::max keeps the old peak when compared with
            // NaN and the peak checks would pass over it.
            ASSERT_TRUE(std::isfinite(s));
            energy += static_cast<double>(s) * s;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.3f);
        // The root mean square guards against a clip that is one loud spike in near silence, which
        // would satisfy the peak check alone.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->data().size())), 0.02);
    }
}

TEST_F(ClipSynthesizerTest, OneShotsStartAndEndInSilence) {
    for (const ClipCase& c : kClips) {
        if (c.loops) {
            continue;
        }
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = library->Find(c.name);
        for (int ch = 0; ch < clip->channels(); ++ch) {
            EXPECT_LT(std::fabs(Channel(*clip, 0, ch)), 1e-3f);
            EXPECT_LT(std::fabs(Channel(*clip, clip->samples() - 1, ch)), 1e-3f);
        }
    }
}

TEST_F(ClipSynthesizerTest, LoopsJoinWithoutAClick) {
    for (const ClipCase& c : kClips) {
        if (!c.loops) {
            continue;
        }
        SCOPED_TRACE(c.name);
        AudioClipPtr clip = library->Find(c.name);
        const int n = clip->samples();
        for (int ch = 0; ch < clip->channels(); ++ch) {
            // The step from the last sample back to the first is no bigger than the steps the
            // clip takes anyway, and small in itself.
            float largestStep = 0.0f;
            // Starts at 1 because each step looks back one sample. The step across the loop point
            // is left out and measured separately as the seam.
            for (int i = 1; i < n; ++i) {
                largestStep = std::max(
                    largestStep, std::fabs(Channel(*clip, i, ch) - Channel(*clip, i - 1, ch)));
            }
            const float seam = std::fabs(Channel(*clip, 0, ch) - Channel(*clip, n - 1, ch));
            EXPECT_LE(seam, largestStep);
            EXPECT_LT(seam, 0.05f);
        }
    }
}

TEST_F(ClipSynthesizerTest, MusicLoopsAreWholeBarsInStereo) {
    AudioClipPtr menu = library->Find("menuLoop");
    AudioClipPtr gameplay = library->Find("gameplayLoop");
    EXPECT_EQ(menu->channels(), 2);
    EXPECT_EQ(gameplay->channels(), 2);
    // samples() counts frames, not values across both channels. Eight beats of 29400 frames make
    // 235200, and sixteen beats of 22050 make 352800; both divide evenly, so the lengths can be
    // compared exactly.
    EXPECT_EQ(menu->samples(), 8 * 44100 * 60 / 90);        // two bars at 90 a minute
    EXPECT_EQ(gameplay->samples(), 16 * 44100 * 60 / 120);  // four bars at 120 a minute
}

TEST_F(ClipSynthesizerTest, SuccessRisesAndFailureFalls) {
    AudioClipPtr success = library->Find("success");
    AudioClipPtr failure = library->Find("failure");
    // Compares a later stretch with the opening: the rate must be over one and a half times as
    // high for success, and under three quarters for failure.
    EXPECT_GT(CrossingRate(*success, 0.26, 0.4), 1.5 * CrossingRate(*success, 0.0, 0.08));
    EXPECT_LT(CrossingRate(*failure, 0.5, 0.8), 0.75 * CrossingRate(*failure, 0.0, 0.15));
}

TEST_F(ClipSynthesizerTest, PlaySoundsSitWhereTheyShouldInPitch) {
    // The siren wails: high at the loop's start, low half way through.
    AudioClipPtr siren = library->Find("siren");
    EXPECT_GT(CrossingRate(*siren, 0.0, 0.1), 1.8 * CrossingRate(*siren, 0.95, 1.05));
    // The blast rumbles far below the breaking ice; the coin rings above the punch.
    EXPECT_LT(CrossingRate(*library->Find("explosion"), 0.3, 1.0),
              0.3 * CrossingRate(*library->Find("shatter"), 0.0, 0.3));
    EXPECT_GT(CrossingRate(*library->Find("coin"), 0.1, 0.3),
              4.0 * CrossingRate(*library->Find("punch"), 0.0, 0.1));
    // Each gun sounds like itself.
    const AudioClipPtr shots[] = {library->Find("shotgun"), library->Find("sniper"),
                                  library->Find("rifle")};
    EXPECT_GT(shots[0]->length(), 2.0f * shots[2]->length());
    EXPECT_GT(shots[1]->length(), 2.0f * shots[2]->length());
}

TEST_F(ClipSynthesizerTest, TheSameSeedMakesTheSameSound) {
    // Built with the default seed, as the shared library was, so its clips must match sample for
    // sample.
    const ClipSynthesizer again;
    const ClipSynthesizer other(1234);
    struct Made {
        const char* name;
        // A pointer to the making method, so the loop can call the same one on both synthesizers.
        AudioClipPtr (ClipSynthesizer::*make)() const;
    };
    for (const Made& m :
         {Made{"scream", &ClipSynthesizer::Scream}, Made{"eyeFire", &ClipSynthesizer::EyeFire},
          Made{"menuLoop", &ClipSynthesizer::MenuLoop}}) {
        SCOPED_TRACE(m.name);
        const AudioClipPtr first = library->Find(m.name);
        const AudioClipPtr second = (again.*m.make)();
        const AudioClipPtr different = (other.*m.make)();
        auto same = [](const AudioClip& a, const AudioClip& b) {
            // Passing both end iterators makes clips of different length compare unequal, instead
            // of reading past the shorter one.
            return std::equal(a.data().begin(), a.data().end(), b.data().begin(), b.data().end());
        };
        EXPECT_TRUE(same(*first, *second));
        EXPECT_FALSE(same(*first, *different));
    }
}

TEST(AudioClipTest, Int16SamplesBecomeFloatsAndBadLayoutsAreRefused) {
    // Two stereo frames, scaled by 1/32768: 16384 becomes 0.5 and -32768 becomes exactly -1.
    const int16_t pcm[] = {0, 16384, -32768, 32767};
    AudioClipPtr clip = AudioClip::FromInt16("pcm", 2, 22050, pcm);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 22050.0f);
    EXPECT_FLOAT_EQ(clip->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[2], -1.0f);

    // Three values can't fill whole stereo frames. The next two have values that divide evenly and
    // are refused for their six channels and their zero rate.
    EXPECT_EQ(AudioClip::FromInt16("odd", 2, 44100, std::span(pcm, 3)), nullptr);
    EXPECT_EQ(AudioClip::FromFloat("surround", 6, 44100, std::vector<float>(12)), nullptr);
    EXPECT_EQ(AudioClip::FromFloat("norate", 1, 0, std::vector<float>(12)), nullptr);

    // Values that aren't finite don't get the clip refused; each is replaced by silence.
    AudioClipPtr cleaned = AudioClip::FromFloat("nan", 1, 44100, {0.5f, NAN, INFINITY});
    EXPECT_EQ(cleaned->data()[1], 0.0f);
    EXPECT_EQ(cleaned->data()[2], 0.0f);
}

}  // namespace
}  // namespace engine
