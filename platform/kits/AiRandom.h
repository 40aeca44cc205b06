#pragma once

#include <cstdint>

namespace engine {

// The small seeded generator the AI kits draw from (PCG32), so a person's misses and pauses
// are the same on every run of the same scene. Whoever builds the person gives the seed.
class AiRandom {
public:
    explicit AiRandom(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + kIncrement;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // 0 <= value < 1.
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float min, float max) { return min + (max - min) * Unit(); }

private:
    static constexpr uint64_t kIncrement = 0x14057b7ef767814full;
    uint64_t state_ = 0;
};

}  // namespace engine
