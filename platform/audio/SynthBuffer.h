#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRandom.h"

namespace engine {

// Band-limited shapes made of a few harmonics, so nothing aliases or buzzes.
enum class SynthWave { Sine, Soft, Triangle, Square, Saw, Voice };
enum class SynthFilter { LowPass, BandPass, HighPass };

// A note with a fixed envelope: linear attack, an optional exponential decay while held,
// then a release that eases to 0. Frequencies may glide (exponentially) over the hold.
struct SynthNote {
    double start = 0.0;     // seconds
    double duration = 0.1;  // held, before the release
    double frequency = 440.0;
    double endFrequency = 0.0;  // 0: no glide
    float amplitude = 0.5f;
    double attack = 0.003;
    double decay = 0.0;  // time constant while held; 0 holds the level
    double release = 0.05;
    SynthWave wave = SynthWave::Sine;
    float pan = 0.0f;  // -1 left .. 1 right, for stereo buffers
};

// A buffer being synthesised, mono or stereo at 44.1 kHz. In loop mode everything added past
// the end wraps to the start, so a sound that rings over the loop point continues at the top
// and the loop has no seam.
class SynthBuffer {
public:
    static constexpr int kRate = AudioClip::kDefaultFrequency;

    SynthBuffer(double seconds, int channels, bool loop);
    SynthBuffer(int frames, int channels, bool loop);

    int frames() const { return frames_; }
    int channels() const { return channels_; }
    double seconds() const { return static_cast<double>(frames_) / kRate; }

    // A tone whose frequency and level follow functions of the time since its start.
    template <class Frequency, class Level>
    void AddTone(double start, double length, SynthWave wave, float pan, Frequency&& frequency,
                 Level&& level);
    void AddNote(const SynthNote& note);
    // White noise through a resonant filter whose cutoff follows a function of time.
    template <class Cutoff, class Level>
    void AddNoise(double start, double length, SynthFilter filter, double resonance, float pan,
                  Cutoff&& cutoff, Level&& level, SynthRandom& random);
    // Adds a sample at a frame (wrapping in loop mode, dropped outside otherwise).
    void Add(long frame, float left, float right);
    float& at(int frame, int channel) {
        return samples_[static_cast<size_t>(frame) * channels_ + channel];
    }

    // Scales so the loudest sample is `peak`.
    void Normalize(float peak);
    // Linear fades at both ends (one-shots only), so a clip starts and ends at 0.
    void FadeEdges(double fadeIn, double fadeOut);

    AudioClipPtr ToClip(std::string name) &&;

    // The level of a SynthNote at time t after its start.
    static float NoteLevel(const SynthNote& note, double t);
    // A shape at a phase in cycles, [0, 1).
    static float WaveSample(SynthWave wave, double cycles) {
        return TableSample(WaveTable(wave), cycles);
    }

private:
    static constexpr int kTableSize = 4096;
    // One cycle of the shape, kTableSize + 1 samples (the last repeats the first).
    static const float* WaveTable(SynthWave wave);
    static float TableSample(const float* table, double cycles) {
        const double position = cycles * kTableSize;
        const auto index = static_cast<int>(position);
        const auto frac = static_cast<float>(position - index);
        return table[index] + (table[index + 1] - table[index]) * frac;
    }
    // The frame a sound starting at `frame` writes first, and the step past it.
    long FirstFrame(long frame) const;
    long NextFrame(long frame) const { return loop_ && frame + 1 == frames_ ? 0 : frame + 1; }
    void AddAt(long frame, float left, float right) {
        if (frame < 0 || frame >= frames_) {
            return;
        }
        float* s = &samples_[static_cast<size_t>(frame) * channels_];
        if (channels_ == 2) {
            s[0] += left;
            s[1] += right;
        } else {
            s[0] += 0.5f * (left + right);
        }
    }

    int frames_;
    int channels_;
    bool loop_;
    std::vector<float> samples_;
};

template <class Frequency, class Level>
void SynthBuffer::AddTone(double start, double length, SynthWave wave, float pan,
                          Frequency&& frequency, Level&& level) {
    const long count = std::lround(length * kRate);
    const float l = std::min(1.0f, 1.0f - pan);
    const float r = std::min(1.0f, 1.0f + pan);
    const float* table = WaveTable(wave);
    long frame = FirstFrame(std::lround(start * kRate));
    double cycles = 0.0;
    for (long i = 0; i < count; ++i, frame = NextFrame(frame)) {
        const double t = static_cast<double>(i) / kRate;
        const float s = TableSample(table, cycles) * level(t);
        AddAt(frame, s * l, s * r);
        cycles += frequency(t) / kRate;
        if (cycles >= 1.0) {
            cycles -= std::floor(cycles);
        }
    }
}

template <class Cutoff, class Level>
void SynthBuffer::AddNoise(double start, double length, SynthFilter filter, double resonance,
                           float pan, Cutoff&& cutoff, Level&& level, SynthRandom& random) {
    const long count = std::lround(length * kRate);
    const float l = std::min(1.0f, 1.0f - pan);
    const float r = std::min(1.0f, 1.0f + pan);
    // A state-variable filter; the cutoff is capped where this form stays stable.
    const double damping = std::clamp(resonance, 0.3, 2.0);
    double low = 0.0, band = 0.0;
    long frame = FirstFrame(std::lround(start * kRate));
    for (long i = 0; i < count; ++i, frame = NextFrame(frame)) {
        const double t = static_cast<double>(i) / kRate;
        const double fc = std::clamp(static_cast<double>(cutoff(t)), 20.0, 7000.0);
        const double f = 2.0 * std::sin(3.14159265358979323846 * fc / kRate);
        const double x = random.Signed();
        low += f * band;
        const double high = x - low - damping * band;
        band += f * high;
        double y = band;
        if (filter == SynthFilter::LowPass) {
            y = low;
        } else if (filter == SynthFilter::HighPass) {
            y = high;
        }
        const auto s = static_cast<float>(y) * level(t);
        AddAt(frame, s * l, s * r);
    }
}

}  // namespace engine
