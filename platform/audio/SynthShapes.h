#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthBuffer.h"

namespace engine::synth {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Loudest sample of a one-shot.
inline constexpr float kEffectPeak = 0.8f;

inline double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline double SmoothStep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

// One-pole low-pass run around a loop: a first lap settles the filter, the second writes,
// so the sample after the last is the natural continuation of the first.
inline void LowPassAround(std::vector<float>& signal, double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / SynthBuffer::kRate);
    double y = 0.0;
    for (int lap = 0; lap < 2; ++lap) {
        for (float& s : signal) {
            y += a * (s - y);
            if (lap == 1) {
                s = static_cast<float>(y);
            }
        }
    }
}

inline AudioClipPtr FinishOneShot(SynthBuffer&& buffer, const char* name) {
    buffer.Normalize(kEffectPeak);
    buffer.FadeEdges(0.0005, 0.01);
    return std::move(buffer).ToClip(name);
}

}  // namespace engine::synth
