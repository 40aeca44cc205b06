#include "platform/audio/HumSynthesizer.h"

#include <cmath>
#include <vector>

#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthRandom.h"
#include "platform/audio/SynthShapes.h"

namespace engine {
namespace {

using synth::kTwoPi;
using synth::LowPassAround;

// A tone for a loop of `b`: about `frequency` (rounded to whole cycles per loop), its pitch
// swinging by `swing` Hz `swings` times per loop, as a cosine and its overtones (weights of
// harmonics 1, 2, 3 ...), each at the top of its cycle where the loop joins. `level` gives
// the loudness at a phase of the loop in [0, 1).
template <class Level>
void LoopTone(SynthBuffer& b, double frequency, double swing, int swings,
              const std::vector<double>& harmonics, Level&& level) {
    const int n = b.frames();
    const double loop = b.seconds();
    const double cycles = std::max(1.0, std::round(frequency * loop));
    for (int i = 0; i < n; ++i) {
        const double phase = static_cast<double>(i) / n;
        // The pitch swing integrates to whole cycles too: its sine is 0 at both ends.
        const double turns = cycles * phase + (swings > 0 ? swing * loop / (kTwoPi * swings) *
                                                                std::sin(kTwoPi * swings * phase)
                                                          : 0.0);
        // cos(k x) for the overtones by the recurrence cos((k+1)x) = 2 cos x cos(kx) - cos((k-1)x):
        // one cosine a sample however many overtones there are.
        const double first = std::cos(kTwoPi * turns);
        double previous = 1.0;
        double current = first;
        double s = 0.0;
        for (double weight : harmonics) {
            s += weight * current;
            const double next = 2.0 * first * current - previous;
            previous = current;
            current = next;
        }
        b.at(i, 0) += static_cast<float>(s * level(phase));
    }
}

// White noise low-passed twice round the loop.
std::vector<float> LoopNoise(SynthRandom& random, int frames, double cutoff) {
    std::vector<float> noise(static_cast<size_t>(frames));
    for (float& s : noise) {
        s = random.Signed();
    }
    LowPassAround(noise, cutoff);
    LowPassAround(noise, cutoff);
    return noise;
}

// A pulse once per `1 / count` of the loop, sharpened by `sharpness`: 1 at its peak.
double Pulse(double phase, int count, double sharpness) {
    return std::pow(0.5 + 0.5 * std::cos(kTwoPi * count * phase), sharpness);
}

AudioClipPtr FinishLoop(SynthBuffer&& b, const char* name) {
    b.Normalize(0.65f);
    return std::move(b).ToClip(name);
}

}  // namespace

AudioClipPtr HumSynthesizer::BeamHum(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(2.0, 1, true);
    // An electric buzz on 110 Hz that wavers in pitch and strength, with a sizzle of noise.
    LoopTone(b, 110.0, 4.0, 3, {1.0, 0.6, 0.45, 0.3, 0.2, 0.12},
             [](double p) { return 0.8 + 0.2 * std::cos(kTwoPi * 5.0 * p); });
    LoopTone(b, 330.5, 6.0, 2, {0.35}, [](double) { return 1.0; });
    const std::vector<float> sizzle = LoopNoise(random, b.frames(), 1600.0);
    for (int i = 0; i < b.frames(); ++i) {
        const double p = static_cast<double>(i) / b.frames();
        b.at(i, 0) += static_cast<float>(9.0 * sizzle[static_cast<size_t>(i)] *
                                         (0.7 + 0.3 * std::cos(kTwoPi * 7.0 * p)));
    }
    return FinishLoop(std::move(b), "beamHum");
}

AudioClipPtr HumSynthesizer::HoverHum(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(2.0, 1, true);
    // Two soft tones a fifth apart, slowly beating, over a breath of air.
    LoopTone(b, 196.0, 3.0, 1, {1.0, 0.25}, [](double) { return 1.0; });
    LoopTone(b, 294.5, 2.0, 2, {0.6, 0.15},
             [](double p) { return 0.8 + 0.2 * std::cos(kTwoPi * p); });
    LoopTone(b, 1176.0, 8.0, 1, {0.08}, [](double) { return 1.0; });
    const std::vector<float> air = LoopNoise(random, b.frames(), 900.0);
    for (int i = 0; i < b.frames(); ++i) {
        b.at(i, 0) += 6.0f * air[static_cast<size_t>(i)];
    }
    return FinishLoop(std::move(b), "hoverHum");
}

AudioClipPtr HumSynthesizer::CarEngine(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(1.0, 1, true);
    // An engine at idle: firing strokes 28 times a second on a low hum.
    LoopTone(b, 28.0, 0.0, 0, {1.0, 0.7, 0.5, 0.35, 0.2},
             [](double p) { return 0.75 + 0.25 * std::cos(kTwoPi * 3.0 * p); });
    const std::vector<float> rumble = LoopNoise(random, b.frames(), 260.0);
    for (int i = 0; i < b.frames(); ++i) {
        const double p = static_cast<double>(i) / b.frames();
        b.at(i, 0) += static_cast<float>(30.0 * rumble[static_cast<size_t>(i)] * Pulse(p, 28, 3.0));
    }
    return FinishLoop(std::move(b), "carEngine");
}

AudioClipPtr HumSynthesizer::Helicopter(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(1.0, 1, true);
    // Blades chopping the air 11 times a second, a thud with each, and the turbine's whine.
    const std::vector<float> air = LoopNoise(random, b.frames(), 650.0);
    for (int i = 0; i < b.frames(); ++i) {
        const double p = static_cast<double>(i) / b.frames();
        b.at(i, 0) += static_cast<float>(40.0 * air[static_cast<size_t>(i)] * Pulse(p, 11, 6.0));
    }
    LoopTone(b, 44.0, 0.0, 0, {1.0, 0.3}, [](double p) { return 0.2 + 0.8 * Pulse(p, 11, 4.0); });
    LoopTone(b, 1480.0, 10.0, 1, {0.05}, [](double) { return 1.0; });
    return FinishLoop(std::move(b), "helicopter");
}

AudioClipPtr HumSynthesizer::Siren() {
    SynthBuffer b(2.0, 1, true);
    // A wail rising and falling between 550 and 1250 Hz once every two seconds.
    LoopTone(b, 900.0, 350.0, 1, {1.0, 0.3, 0.12}, [](double) { return 1.0; });
    return FinishLoop(std::move(b), "siren");
}

}  // namespace engine
