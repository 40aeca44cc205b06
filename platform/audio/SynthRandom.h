#pragma once

#include <cstdint>

namespace engine {

// A small deterministic generator (splitmix64) for synthesised sound: the same seed gives
// the same samples on every machine, unlike the standard library's distributions.
class SynthRandom {
public:
    explicit SynthRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // [lo, hi)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // [-1, 1)
    float Signed() { return static_cast<float>(Range(-1.0, 1.0)); }

private:
    uint64_t state_;
};

}  // namespace engine
