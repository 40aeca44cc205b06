/*
 * Computes sound clips from notes, tones and filtered noise. The clips built here add layers to a
 * SynthBuffer and turn it into a named clip, while the rest are delegated to the music, impact and
 * hum synthesizers. Random details come from generators seeded by SeedFor, so a clip depends on
 * its own name and the shared seed, not on which clips were made before it. SynthesizeAll builds
 * the whole set into a ClipLibrary.
 */
#include "platform/audio/ClipSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/HumSynthesizer.h"
#include "platform/audio/ImpactSynthesizer.h"
#include "platform/audio/MusicSynthesizer.h"
#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthRandom.h"
#include "platform/audio/SynthShapes.h"

namespace engine {
namespace {

using synth::FinishOneShot;
using synth::kTwoPi;
using synth::LowPassAround;
using synth::Midi;
using synth::SmoothStep;

}  // namespace

uint64_t ClipSynthesizer::SeedFor(const char* clipName) const {
    // FNV-1a of the name, mixed with the seed.
    uint64_t h = 0xCBF29CE484222325ull;
    for (const char* c = clipName; *c != '\0'; ++c) {
        // The cast keeps characters above 127 from being sign-extended, which would make the hash
        // depend on the platform's char type.
        h = (h ^ static_cast<unsigned char>(*c)) * 0x100000001B3ull;
    }
    return h ^ seed_;
}

AudioClipPtr ClipSynthesizer::Click() const {
    // Even with attack, duration and release added up, the longer note takes 0.0476 s and fits the
    // 0.06 s buffer.
    SynthBuffer b(0.06, 1, false);
    b.AddNote({.start = 0.0,
               .duration = 0.001,
               .frequency = 1900.0,
               .endFrequency = 1500.0,
               .amplitude = 0.6f,
               .attack = 0.0004,
               .release = 0.03});
    b.AddNote({.start = 0.0,
               .duration = 0.002,
               .frequency = 620.0,
               .endFrequency = 480.0,
               .amplitude = 0.35f,
               .attack = 0.0006,
               .release = 0.045,
               .wave = SynthWave::Soft});
    return FinishOneShot(std::move(b), "click");
}

AudioClipPtr ClipSynthesizer::Success() const {
    SynthBuffer b(1.0, 1, false);
    const double notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Notes start at 0, 0.085, 0.17 and 0.255 s, but each of the first three releases over
        // 0.25 s, so they ring on under the next and build a chord.
        b.AddNote({.start = 0.085 * i,
                   .duration = last ? 0.12 : 0.05,
                   .frequency = Midi(notes[i]),
                   .amplitude = 0.35f,
                   .attack = 0.004,
                   .decay = last ? 0.3 : 0.12,
                   .release = last ? 0.5 : 0.25,
                   .wave = SynthWave::Soft});
    }
    return FinishOneShot(std::move(b), "success");
}

AudioClipPtr ClipSynthesizer::Failure() const {
    SynthBuffer b(1.3, 1, false);
    const double notes[] = {67, 63, 60, 55};  // G Eb C G
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        // Starts are 0.16 s apart and the early notes are short, so they barely overlap. The last
        // one slides down two and a half semitones, from note 55 to 52.5.
        b.AddNote({.start = 0.16 * i,
                   .duration = last ? 0.35 : 0.1,
                   .frequency = Midi(notes[i]),
                   .endFrequency = last ? Midi(notes[i] - 2.5) : 0.0,
                   .amplitude = 0.4f,
                   .attack = 0.01,
                   .decay = last ? 0.4 : 0.0,
                   .release = last ? 0.3 : 0.08,
                   .wave = SynthWave::Triangle});
    }
    return FinishOneShot(std::move(b), "failure");
}

AudioClipPtr ClipSynthesizer::Scream() const {
    SynthRandom random(SeedFor("scream"));
    SynthBuffer b(1.2, 1, false);
    const double length = 1.15;
    // Shoots up, holds, sags as the breath runs out; a fast, uneven vibrato.
    const double wobble = random.Range(6.0, 7.5);
    // Without the vibrato the pitch goes from 560 Hz to 1040 Hz at 0.18 s, holds until 0.35 s and
    // sinks to 780 Hz at 1.1 s. This relies on SmoothStep staying at 0 before its range and at 1
    // after it.
    auto contour = [=](double t) {
        const double rise = SmoothStep(t / 0.18);
        const double sag = SmoothStep((t - 0.35) / 0.75);
        return (560.0 + 480.0 * rise - 260.0 * sag) *
               (1.0 + 0.035 * std::sin(kTwoPi * wobble * t) + 0.01 * std::sin(kTwoPi * 17.0 * t));
    };
    auto level = [=](double t) {
        const double in = SmoothStep(t / 0.06);
        // The fade runs from 0.75 to 1.15 s and so reaches zero just where the tone ends; changing
        // the length alone would cut it off or leave silence.
        const double out = 1.0 - SmoothStep((t - 0.75) / 0.4);
        return static_cast<float>(0.5 * in * out);
    };
    b.AddTone(0.0, length, SynthWave::Voice, 0.0f, contour, level);
    // A second, quieter voice 0.7% higher beats against the first, about 7 times a second at 1040
    // Hz, which roughens the tone.
    b.AddTone(
        0.0, length, SynthWave::Voice, 0.0f, [&](double t) { return contour(t) * 1.007; },
        [&](double t) { return 0.6f * level(t); });
    // The breath noise reuses the level curve at a quarter, so it swells and fades with the voice.
    b.AddNoise(
        0.0, length, SynthFilter::BandPass, 0.8, 0.0f, [](double) { return 2600.0; },
        [&](double t) { return 0.25f * level(t); }, random);
    return FinishOneShot(std::move(b), "scream");
}

AudioClipPtr ClipSynthesizer::Rope() const {
    SynthRandom random(SeedFor("rope"));
    SynthBuffer b(0.75, 1, false);
    const double length = 0.72;
    // Air rushing past: a band of noise that sweeps up as the rope leaves and falls away.
    auto sweep = [](double t) {
        // Raising the ratio to a power moves the band evenly in pitch rather than in Hz: halfway
        // through the rise it is near 954 Hz, the geometric mean of 350 and 2600. Both halves meet
        // at 2600 Hz at 0.32 s, so the sweep has no jump.
        const double up = 350.0 * std::pow(2600.0 / 350.0, SmoothStep(t / 0.32));
        return t < 0.32 ? up : 2600.0 * std::pow(900.0 / 2600.0, SmoothStep((t - 0.32) / 0.4));
    };
    auto swell = [](double t) {
        return static_cast<float>(SmoothStep(t / 0.28) * (1.0 - SmoothStep((t - 0.3) / 0.42)));
    };
    b.AddNoise(0.0, length, SynthFilter::BandPass, 0.5, 0.0f, sweep, swell, random);
    // The second layer follows the same sweep at 0.4 times the frequency, from 140 Hz up to 1040
    // Hz and down to 360 Hz, and puts some weight under the hiss.
    b.AddNoise(
        0.0, length, SynthFilter::LowPass, 0.9, 0.0f, [&](double t) { return 0.4 * sweep(t); },
        [&](double t) { return 0.5f * swell(t); }, random);
    // The twang of the throw.
    b.AddNote({.start = 0.0,
               .duration = 0.01,
               .frequency = 190.0,
               .endFrequency = 150.0,
               .amplitude = 0.15f,
               .attack = 0.002,
               .decay = 0.05,
               .release = 0.12,
               .wave = SynthWave::Soft});
    return FinishOneShot(std::move(b), "rope");
}

AudioClipPtr ClipSynthesizer::Transformation() const {
    SynthRandom random(SeedFor("transformation"));
    SynthBuffer b(1.7, 1, false);
    const double length = 1.65;
    auto swell = [](double t) {
        // The swell is back at zero at 1.65 s, which is the length of the tones.
        return static_cast<float>(SmoothStep(t / 0.45) * (1.0 - SmoothStep((t - 1.05) / 0.6)));
    };
    // A stack of fifths and octaves gliding up three octaves, with a quickening shimmer.
    const double ratios[] = {1.0, 1.003, 1.5, 2.0, 2.006};
    for (double ratio : ratios) {
        // The ratios 1.003 and 2.006 sit just beside 1 and 2 and make slow beats, 0.66 Hz between
        // the lowest pair at the start. The power of 8 carries 220 Hz to 1760 Hz by 1.4 s.
        b.AddTone(
            0.0, length, SynthWave::Soft, 0.0f,
            [=](double t) { return 220.0 * ratio * std::pow(8.0, SmoothStep(t / 1.4)); },
            [&](double t) {
                // With t inside the rate as well, the true speed is the derivative, 8 + 12t: 8 Hz
                // at the start and nearly 28 Hz at the end. The factor stays between 0.5 and 1.
                const double shimmer = 0.75 + 0.25 * std::sin(kTwoPi * (8.0 + 6.0 * t) * t);
                return static_cast<float>(0.14 * shimmer) * swell(t);
            });
    }
    // Sparkles: short high bell pings scattered over the sweep.
    for (int i = 0; i < 16; ++i) {
        // Braced initializers are evaluated in order, so the start time is drawn before the
        // frequency and the result is repeatable.
        b.AddNote({.start = random.Range(0.25, 1.35),
                   .duration = 0.003,
                   .frequency = random.Range(2200.0, 4800.0),
                   .amplitude = 0.1f,
                   .attack = 0.002,
                   .decay = 0.04,
                   .release = 0.08});
    }
    return FinishOneShot(std::move(b), "transformation");
}

AudioClipPtr ClipSynthesizer::EyeFire() const {
    SynthRandom random(SeedFor("eyeFire"));
    const double seconds = 2.0;
    SynthBuffer b(seconds, 1, true);
    const int n = b.frames();

    // The roar: noise filtered around the loop (so it has no seam), swelling at whole-loop
    // rates so the swell joins too.
    std::vector<float> roar(static_cast<size_t>(n)), body(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Both layers draw in turn from one generator; filling them in separate loops would give
        // different noise for the same seed.
        roar[static_cast<size_t>(i)] = random.Signed();
        body[static_cast<size_t>(i)] = random.Signed();
    }
    // Each layer is filtered twice for a steeper cut than one pass gives: the roar keeps more of
    // the mids, the body only the lows.
    LowPassAround(roar, 900.0);
    LowPassAround(roar, 1400.0);
    LowPassAround(body, 160.0);
    LowPassAround(body, 220.0);
    for (int i = 0; i < n; ++i) {
        const double phase = static_cast<double>(i) / n;
        // Whole numbers of cycles per loop make the end meet the start: 3 and 7 cycles in 2 s are
        // 1.5 and 3.5 Hz. A fractional count would click at the seam.
        const double swell = 0.8 + 0.15 * std::sin(kTwoPi * 3.0 * phase) +
                             0.08 * std::sin(kTwoPi * 7.0 * phase + 1.0);
        // Whole cycles per loop: 55 Hz and 82.5 Hz rumble.
        const double rumble =
            0.08 * std::sin(kTwoPi * 110.0 * phase) + 0.04 * std::sin(kTwoPi * 165.0 * phase);
        // The body is filtered much lower and keeps less of its noise, so it gets the larger
        // factor.
        b.at(i, 0) += static_cast<float>(
            swell * (2.2 * roar[static_cast<size_t>(i)] + 4.0 * body[static_cast<size_t>(i)]) +
            rumble);
    }
    // Crackles: tiny bright pops, wrapping around the loop point like the rest.
    for (int i = 0; i < 45; ++i) {
        // Each pop's values are drawn once and captured by copy, so its centre and decay stay
        // fixed while its samples are computed.
        const double decay = random.Range(0.0008, 0.0025);
        const auto amplitude = static_cast<float>(random.Range(0.15, 0.45));
        const double centre = random.Range(1800.0, 4200.0);
        b.AddNoise(
            random.Range(0.0, seconds), 0.02, SynthFilter::BandPass, 0.9, 0.0f,
            [=](double) { return centre; },
            [=](double t) {
                return static_cast<float>(amplitude * SmoothStep(t / 0.0003) *
                                          std::exp(-t / decay));
            },
            random);
    }
    // The layers add up to a peak that depends on the random draws, so the level can only be set
    // after the last crackle.
    b.Normalize(0.65f);
    return std::move(b).ToClip("eyeFire");
}

AudioClipPtr ClipSynthesizer::MenuLoop() const {
    // The seed names used in these forwarding methods are part of the sound: renaming one changes
    // the random details of its clip.
    return MusicSynthesizer::MenuLoop(SeedFor("menuLoop"));
}

AudioClipPtr ClipSynthesizer::GameplayLoop() const {
    return MusicSynthesizer::GameplayLoop(SeedFor("gameplayLoop"));
}

AudioClipPtr ClipSynthesizer::IceThrow() const {
    return ImpactSynthesizer::IceThrow(SeedFor("iceThrow"));
}
AudioClipPtr ClipSynthesizer::Freeze() const {
    return ImpactSynthesizer::Freeze(SeedFor("freeze"));
}
AudioClipPtr ClipSynthesizer::Shatter() const {
    return ImpactSynthesizer::Shatter(SeedFor("shatter"));
}
AudioClipPtr ClipSynthesizer::Explosion() const {
    return ImpactSynthesizer::Explosion(SeedFor("explosion"));
}
AudioClipPtr ClipSynthesizer::RopeZip() const {
    return ImpactSynthesizer::RopeZip(SeedFor("ropeZip"));
}
AudioClipPtr ClipSynthesizer::Punch() const {
    return ImpactSynthesizer::Punch(SeedFor("punch"));
}
AudioClipPtr ClipSynthesizer::Shotgun() const {
    return ImpactSynthesizer::Shotgun(SeedFor("shotgun"));
}
AudioClipPtr ClipSynthesizer::Sniper() const {
    return ImpactSynthesizer::Sniper(SeedFor("sniper"));
}
AudioClipPtr ClipSynthesizer::Rifle() const {
    return ImpactSynthesizer::Rifle(SeedFor("rifle"));
}
AudioClipPtr ClipSynthesizer::Coin() const {
    // No seed is passed here, nor for Checkpoint and Siren, so these clips do not vary with the
    // synthesizer's seed.
    return ImpactSynthesizer::Coin();
}
AudioClipPtr ClipSynthesizer::Checkpoint() const {
    return ImpactSynthesizer::Checkpoint();
}
AudioClipPtr ClipSynthesizer::BeamHum() const {
    return HumSynthesizer::BeamHum(SeedFor("beamHum"));
}
AudioClipPtr ClipSynthesizer::HoverHum() const {
    return HumSynthesizer::HoverHum(SeedFor("hoverHum"));
}
AudioClipPtr ClipSynthesizer::CarEngine() const {
    return HumSynthesizer::CarEngine(SeedFor("carEngine"));
}
AudioClipPtr ClipSynthesizer::Helicopter() const {
    return HumSynthesizer::Helicopter(SeedFor("helicopter"));
}
AudioClipPtr ClipSynthesizer::Siren() const {
    return HumSynthesizer::Siren();
}

ClipLibrary ClipSynthesizer::SynthesizeAll() const {
    // Add replaces a clip of the same name, so two methods giving their clips one name would leave
    // only the later. A new clip must be added here to be found in the library.
    ClipLibrary library;
    library.Add(Click());
    library.Add(Success());
    library.Add(Failure());
    library.Add(Scream());
    library.Add(Rope());
    library.Add(Transformation());
    library.Add(EyeFire());
    library.Add(MenuLoop());
    library.Add(GameplayLoop());
    // The elements of an initializer list are const, so the loop takes each pointer by value and
    // moves that copy into the library.
    for (AudioClipPtr clip : {IceThrow(), Freeze(), Shatter(), Explosion(), RopeZip(), Punch(),
                              Shotgun(), Sniper(), Rifle(), Coin(), Checkpoint(), BeamHum(),
                              HoverHum(), CarEngine(), Helicopter(), Siren()}) {
        library.Add(std::move(clip));
    }
    return library;
}

}  // namespace engine
