#pragma once

#include <cstdint>

namespace content {

// The city's own seeded generator (PCG32, O'Neill's "XSH RR" output): the same seed gives the
// same city on every machine and every run. Floats are made from the top 24 bits, so the
// sequence does not depend on the platform's float rounding of larger integers.
class CityRandom {
public:
    explicit CityRandom(uint64_t seed, uint64_t stream = 0x9e3779b97f4a7c15ull)
        : increment_((stream << 1u) | 1u) {
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + increment_;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    // 0 <= value < 1.
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // min <= value < max.
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    // min <= value <= max.
    int RangeInt(int min, int max) {
        if (max <= min) {
            return min;
        }
        const auto span = static_cast<uint32_t>(max - min + 1);
        return min + static_cast<int>(Next() % span);
    }
    bool Chance(float probability) { return Unit() < probability; }

    // A generator of its own for one part of the city, so adding draws in one part does not
    // move every other part.
    CityRandom Fork(uint64_t salt) {
        return CityRandom(Next() ^ (salt * 0x2545f4914f6cdd1dull), salt);
    }

private:
    uint64_t state_ = 0;
    uint64_t increment_;
};

}  // namespace content
