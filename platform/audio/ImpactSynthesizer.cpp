#include "platform/audio/ImpactSynthesizer.h"

#include <cmath>

#include "platform/audio/SynthBuffer.h"
#include "platform/audio/SynthRandom.h"
#include "platform/audio/SynthShapes.h"

namespace engine {
namespace {

using synth::FinishOneShot;
using synth::Midi;
using synth::SmoothStep;

// A level that rises over `attack` and then dies away with time constant `decay`.
auto Strike(float amplitude, double attack, double decay) {
    return [=](double t) {
        return static_cast<float>(amplitude * SmoothStep(t / attack) * std::exp(-t / decay));
    };
}

// Small bright pops scattered over [from, to), like ice or embers cracking.
void Crackles(SynthBuffer& b, SynthRandom& random, int count, double from, double to, double low,
              double high, double amplitude) {
    for (int i = 0; i < count; ++i) {
        const double start = random.Range(from, to);
        const double centre = random.Range(low, high);
        const auto level = static_cast<float>(random.Range(0.4, 1.0) * amplitude);
        b.AddNoise(
            start, 0.025, SynthFilter::BandPass, 0.7, 0.0f, [=](double) { return centre; },
            Strike(level, 0.0004, random.Range(0.001, 0.004)), random);
    }
}

// Short pings of glass or ice.
void Pings(SynthBuffer& b, SynthRandom& random, int count, double from, double to, double low,
           double high, float amplitude) {
    for (int i = 0; i < count; ++i) {
        b.AddNote({.start = random.Range(from, to),
                   .duration = 0.002,
                   .frequency = random.Range(low, high),
                   .amplitude = amplitude * static_cast<float>(random.Range(0.5, 1.0)),
                   .attack = 0.001,
                   .decay = random.Range(0.03, 0.12),
                   .release = 0.15});
    }
}

// A gun's report: a crack of bright noise, a body of darker noise falling in pitch and a
// low thump under both.
void Report(SynthBuffer& b, SynthRandom& random, double crack, double body, double thump,
            double bodyDecay) {
    b.AddNoise(
        0.0, 0.12, SynthFilter::BandPass, 0.5, 0.0f, [=](double) { return crack; },
        Strike(0.8f, 0.0005, 0.018), random);
    b.AddNoise(
        0.0, bodyDecay * 5.0, SynthFilter::LowPass, 0.8, 0.0f,
        [=](double t) { return body * std::exp(-t / (bodyDecay * 1.5)) + 150.0; },
        Strike(1.0f, 0.001, bodyDecay), random);
    b.AddTone(
        0.0, 0.4, SynthWave::Sine, 0.0f,
        [=](double t) { return thump * std::exp(-t / 0.08) + thump * 0.45; },
        Strike(0.9f, 0.001, 0.06));
}

}  // namespace

AudioClipPtr ImpactSynthesizer::IceThrow(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(0.85, 1, false);
    auto swell = [](double t) {
        return static_cast<float>(SmoothStep(t / 0.12) * (1.0 - SmoothStep((t - 0.15) / 0.6)));
    };
    // Air pushed forward: a band of noise that leaps up and settles, over a low rush.
    b.AddNoise(
        0.0, 0.8, SynthFilter::BandPass, 0.6, 0.0f,
        [](double t) {
            return t < 0.12 ? 700.0 + 36000.0 * t : 5000.0 - 2400.0 * SmoothStep((t - 0.12) / 0.6);
        },
        swell, random);
    b.AddNoise(
        0.0, 0.8, SynthFilter::LowPass, 0.9, 0.0f,
        [](double t) { return 300.0 + 700.0 * SmoothStep(t / 0.2); },
        [&](double t) { return 0.6f * swell(t); }, random);
    // Crystals tinkling in it.
    Pings(b, random, 14, 0.05, 0.55, 2600.0, 5600.0, 0.12f);
    return FinishOneShot(std::move(b), "iceThrow");
}

AudioClipPtr ImpactSynthesizer::Freeze(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(1.15, 1, false);
    // Ice creeping over a surface: crackles that gather and thin out, a cold hiss and a
    // faint glassy ring.
    Crackles(b, random, 40, 0.0, 0.45, 2500.0, 6500.0, 0.5);
    Crackles(b, random, 25, 0.3, 1.0, 1500.0, 4500.0, 0.35);
    b.AddNoise(
        0.0, 1.1, SynthFilter::HighPass, 0.8, 0.0f, [](double) { return 3500.0; },
        [](double t) {
            return static_cast<float>(0.12 * SmoothStep(t / 0.1) *
                                      (1.0 - SmoothStep((t - 0.2) / 0.85)));
        },
        random);
    for (double f : {1760.0, 2637.0}) {
        b.AddNote({.start = 0.05,
                   .duration = 0.5,
                   .frequency = f,
                   .endFrequency = f * 0.97,
                   .amplitude = 0.06f,
                   .attack = 0.08,
                   .decay = 0.4,
                   .release = 0.4});
    }
    return FinishOneShot(std::move(b), "freeze");
}

AudioClipPtr ImpactSynthesizer::Shatter(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(1.2, 1, false);
    // The break: a bright burst of noise, then pieces ringing and skittering away.
    b.AddNoise(
        0.0, 0.5, SynthFilter::BandPass, 0.5, 0.0f, [](double t) { return 3200.0 - 1500.0 * t; },
        Strike(1.0f, 0.001, 0.07), random);
    b.AddNoise(
        0.0, 0.3, SynthFilter::LowPass, 0.9, 0.0f, [](double) { return 900.0; },
        Strike(0.6f, 0.001, 0.04), random);
    Pings(b, random, 34, 0.0, 0.7, 1800.0, 6200.0, 0.22f);
    Crackles(b, random, 20, 0.05, 0.9, 3000.0, 6500.0, 0.25);
    return FinishOneShot(std::move(b), "shatter");
}

AudioClipPtr ImpactSynthesizer::Explosion(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(2.3, 1, false);
    // A blast of noise whose brightness sinks into a long rumble, a deep thump, and debris.
    b.AddNoise(
        0.0, 2.25, SynthFilter::LowPass, 0.9, 0.0f,
        [](double t) { return 110.0 + 2200.0 * std::exp(-t / 0.25); }, Strike(1.0f, 0.004, 0.55),
        random);
    b.AddNoise(
        0.0, 2.25, SynthFilter::LowPass, 1.2, 0.0f, [](double) { return 90.0; },
        Strike(1.6f, 0.02, 0.8), random);
    b.AddTone(
        0.0, 1.2, SynthWave::Sine, 0.0f, [](double t) { return 34.0 + 46.0 * std::exp(-t / 0.2); },
        Strike(0.9f, 0.003, 0.35));
    Crackles(b, random, 26, 0.15, 1.4, 600.0, 2200.0, 0.3);
    return FinishOneShot(std::move(b), "explosion");
}

AudioClipPtr ImpactSynthesizer::RopeZip(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(0.5, 1, false);
    auto level = [](double t) {
        return static_cast<float>(SmoothStep(t / 0.04) * (1.0 - SmoothStep((t - 0.2) / 0.25)));
    };
    // A rising zip: noise and a buzzing line both sweep up fast as the rope runs out.
    b.AddNoise(
        0.0, 0.47, SynthFilter::BandPass, 0.4, 0.0f,
        [](double t) { return 500.0 * std::pow(8.0, SmoothStep(t / 0.3)); }, level, random);
    b.AddTone(
        0.0, 0.47, SynthWave::Saw, 0.0f,
        [](double t) { return 260.0 * std::pow(5.0, SmoothStep(t / 0.3)); },
        [&](double t) { return 0.18f * level(t); });
    return FinishOneShot(std::move(b), "ropeZip");
}

AudioClipPtr ImpactSynthesizer::Punch(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(0.32, 1, false);
    // A body blow: a low drop in pitch, with the slap of the fist on top.
    b.AddTone(
        0.0, 0.3, SynthWave::Sine, 0.0f,
        [](double t) { return 55.0 + 110.0 * std::exp(-t / 0.03); }, Strike(1.0f, 0.002, 0.07));
    b.AddNoise(
        0.0, 0.12, SynthFilter::LowPass, 0.8, 0.0f, [](double) { return 2400.0; },
        Strike(0.7f, 0.0008, 0.02), random);
    return FinishOneShot(std::move(b), "punch");
}

AudioClipPtr ImpactSynthesizer::Shotgun(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(0.85, 1, false);
    Report(b, random, 2200.0, 4200.0, 95.0, 0.12);
    // The pump: back and forward, two dry clacks.
    for (double at : {0.48, 0.6}) {
        b.AddNoise(
            at, 0.05, SynthFilter::BandPass, 0.6, 0.0f, [](double) { return 1800.0; },
            Strike(0.35f, 0.0005, 0.008), random);
    }
    return FinishOneShot(std::move(b), "shotgun");
}

AudioClipPtr ImpactSynthesizer::Sniper(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(1.0, 1, false);
    Report(b, random, 4200.0, 3000.0, 80.0, 0.06);
    // The echo off the buildings, a quarter second on and darker.
    b.AddNoise(
        0.25, 0.7, SynthFilter::LowPass, 0.9, 0.0f, [](double) { return 700.0; },
        Strike(0.35f, 0.01, 0.18), random);
    return FinishOneShot(std::move(b), "sniper");
}

AudioClipPtr ImpactSynthesizer::Rifle(uint64_t seed) {
    SynthRandom random(seed);
    SynthBuffer b(0.3, 1, false);
    Report(b, random, 2800.0, 3500.0, 120.0, 0.035);
    return FinishOneShot(std::move(b), "rifle");
}

AudioClipPtr ImpactSynthesizer::Coin() {
    SynthBuffer b(0.65, 1, false);
    const double notes[] = {83, 88};  // B5 E6
    for (int i = 0; i < 2; ++i) {
        for (double partial : {1.0, 2.0, 3.0}) {
            b.AddNote({.start = 0.075 * i,
                       .duration = 0.01,
                       .frequency = Midi(notes[i]) * partial,
                       .amplitude = 0.35f / static_cast<float>(partial * partial),
                       .attack = 0.002,
                       .decay = i == 1 ? 0.22 : 0.08,
                       .release = i == 1 ? 0.35 : 0.12});
        }
    }
    return FinishOneShot(std::move(b), "coin");
}

AudioClipPtr ImpactSynthesizer::Checkpoint() {
    SynthBuffer b(1.0, 1, false);
    const double notes[] = {72, 76, 79, 84};  // C E G C, bells
    for (int i = 0; i < 4; ++i) {
        for (double partial : {1.0, 2.01, 3.0}) {
            b.AddNote({.start = 0.07 * i,
                       .duration = 0.01,
                       .frequency = Midi(notes[i]) * partial,
                       .amplitude = 0.3f / static_cast<float>(partial),
                       .attack = 0.003,
                       .decay = i == 3 ? 0.3 : 0.12,
                       .release = i == 3 ? 0.45 : 0.2,
                       .wave = SynthWave::Sine});
        }
    }
    return FinishOneShot(std::move(b), "checkpoint");
}

}  // namespace engine
