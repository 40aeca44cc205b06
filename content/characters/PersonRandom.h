#pragma once

#include <cstdint>

namespace content {

// A small seeded generator for people's looks (PCG32): the same seed and stream give the same
// person on every machine. Floats come from the top 24 bits.
class PersonRandom {
public:
    PersonRandom(uint64_t seed, uint64_t stream) : increment_((stream << 1u) | 1u) {
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + increment_;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }
    // 0 <= value < 1.
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    // 0 <= value < n.
    uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }
    bool Chance(float p) { return Unit() < p; }

private:
    uint64_t state_ = 0;
    uint64_t increment_;
};

}  // namespace content
