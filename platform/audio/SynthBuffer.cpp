/*
 * Builds sounds by adding notes into a float buffer and hands the sum over as a clip. A note
 * becomes a frequency curve and a level curve, which AddTone evaluates per sample while it steps
 * through a precomputed wave table. Normalize and FadeEdges work on the finished sum, so they
 * belong after the last note, and ToClip ends the buffer's use.
 */
#include "platform/audio/SynthBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Must equal the number of SynthWave values: WaveTable casts 0 to kWaves - 1 to the enum and
// indexes the tables by it.
constexpr int kWaves = 6;

// Sums of a few harmonics with the given weights (index 0 is the fundamental).
template <size_t N>
double Harmonics(const double (&weights)[N], double phase) {
    double s = 0.0;
    for (size_t k = 0; k < N; ++k) {
        s += weights[k] * std::sin(static_cast<double>(k + 1) * phase);
    }
    return s;
}

double ExactWave(SynthWave wave, double phase) {
    static constexpr double kSoft[] = {1.0, 0.3, 0.12};
    static constexpr double kTriangle[] = {0.81, 0.0, -0.09, 0.0, 0.032, 0.0, -0.0165};
    static constexpr double kSquare[] = {0.8, 0.0, 0.267, 0.0, 0.16, 0.0, 0.114};
    static constexpr double kSaw[] = {0.6, 0.3, 0.2, 0.15, 0.12, 0.1, 0.086, 0.075};
    // Strong second and third harmonics: a vowel-like "ah".
    static constexpr double kVoice[] = {0.5, 0.45, 0.35, 0.2, 0.12, 0.08, 0.05, 0.03};
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(phase);
        case SynthWave::Soft:
            // The weights add up to 1.42, but the harmonics do not crest together: the sum peaks
            // near 1.13, so dividing by 1.2 keeps it within 1.
            return Harmonics(kSoft, phase) / 1.2;
        case SynthWave::Triangle:
            return Harmonics(kTriangle, phase);
        case SynthWave::Square:
            return Harmonics(kSquare, phase);
        case SynthWave::Saw:
            return Harmonics(kSaw, phase);
        case SynthWave::Voice:
            return Harmonics(kVoice, phase);
    }
    return 0.0;
}

}  // namespace

SynthBuffer::SynthBuffer(double seconds, int channels, bool loop)
    : SynthBuffer(static_cast<int>(std::lround(seconds * kRate)), channels, loop) {}

// At least one frame, so the modulo in FirstFrame never divides by zero; a channel count other
// than 2 becomes mono.
SynthBuffer::SynthBuffer(int frames, int channels, bool loop)
    : frames_(std::max(1, frames)),
      channels_(channels == 2 ? 2 : 1),
      loop_(loop),
      samples_(static_cast<size_t>(frames_) * channels_, 0.0f) {}

const float* SynthBuffer::WaveTable(SynthWave wave) {
    // One cycle of each shape, computed once and never changed: synthesis reads them instead
    // of summing sines for every sample, which keeps making all the sounds at start-up quick.
    using Table = std::array<float, kTableSize + 1>;
    static const std::array<Table, kWaves> tables = [] {
        std::array<Table, kWaves> t{};
        for (int w = 0; w < kWaves; ++w) {
            // The inclusive bound fills the extra entry that TableSample reads as index + 1 in the
            // last step of the cycle.
            for (int i = 0; i <= kTableSize; ++i) {
                t[static_cast<size_t>(w)][static_cast<size_t>(i)] = static_cast<float>(
                    ExactWave(static_cast<SynthWave>(w), kTwoPi * i / kTableSize));
            }
        }
        return t;
    }();
    return tables[static_cast<size_t>(wave)].data();
}

long SynthBuffer::FirstFrame(long frame) const {
    if (loop_) {
        // % keeps the sign of a negative frame, hence the correction: in a loop of 100 frames, 230
        // becomes 30 and -30 becomes 70.
        frame %= frames_;
        if (frame < 0) {
            frame += frames_;
        }
    }
    return frame;
}

float SynthBuffer::NoteLevel(const SynthNote& note, double t) {
    if (t < 0.0) {
        return 0.0f;
    }
    // The level before amplitude is applied. With an attack of 0 the first branch is not taken, so
    // nothing divides by zero.
    auto held = [&](double u) {
        if (u < note.attack) {
            return u / note.attack;
        }
        return note.decay > 0.0 ? std::exp(-(u - note.attack) / note.decay) : 1.0;
    };
    if (t <= note.duration) {
        return static_cast<float>(note.amplitude * held(t));
    }
    // The release starts from the level reached at the end of the hold, even in mid-attack, so
    // there is no jump. It falls with the square of what remains: halfway through, a quarter is
    // left.
    const double x = note.release > 0.0 ? (t - note.duration) / note.release : 1.0;
    if (x >= 1.0) {
        return 0.0f;
    }
    return static_cast<float>(note.amplitude * held(note.duration) * (1.0 - x) * (1.0 - x));
}

void SynthBuffer::Add(long frame, float left, float right) {
    AddAt(FirstFrame(frame), left, right);
}

void SynthBuffer::AddNote(const SynthNote& note) {
    const double f0 = note.frequency;
    const double f1 = note.endFrequency > 0.0 ? note.endFrequency : f0;
    const double hold = std::max(note.duration, 1e-6);
    // A glide from 220 to 880 Hz passes 440 halfway through the hold, then stays at 880 during the
    // release.
    AddTone(
        note.start, note.duration + note.release, note.wave, note.pan,
        [=](double t) { return f1 == f0 ? f0 : f0 * std::pow(f1 / f0, std::min(t, hold) / hold); },
        [&note](double t) { return NoteLevel(note, t); });
}

void SynthBuffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : samples_) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent buffer is left alone, as there is no peak to divide by.
    if (loudest > 0.0f) {
        const float scale = peak / loudest;
        for (float& s : samples_) {
            s *= scale;
        }
    }
}

void SynthBuffer::FadeEdges(double fadeIn, double fadeOut) {
    const int in = std::min(frames_, static_cast<int>(fadeIn * kRate));
    const int out = std::min(frames_, static_cast<int>(fadeOut * kRate));
    for (int i = 0; i < in; ++i) {
        for (int c = 0; c < channels_; ++c) {
            at(i, c) *= static_cast<float>(i) / static_cast<float>(in);
        }
    }
    // Counts inward from the last frame, which gets the factor 0.
    for (int i = 0; i < out; ++i) {
        for (int c = 0; c < channels_; ++c) {
            at(frames_ - 1 - i, c) *= static_cast<float>(i) / static_cast<float>(out);
        }
    }
}

AudioClipPtr SynthBuffer::ToClip(std::string name) && {
    return AudioClip::FromFloat(std::move(name), channels_, kRate, std::move(samples_));
}

}  // namespace engine
