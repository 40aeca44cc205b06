#include <gtest/gtest.h>

#include "platform/runtime/Mathf.h"
#include "platform/runtime/Vector3.h"

namespace engine::testing {
namespace {

TEST(Mathf, RoundingSendsHalvesToEven) {
    const std::pair<float, int> cases[] = {{10.5f, 10}, {11.5f, 12}, {-10.5f, -10}, {0.5f, 0},
                                           {1.5f, 2},   {2.4f, 2},   {2.6f, 3},     {-2.6f, -3}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
        EXPECT_EQ(Mathf::Round(in), static_cast<float>(out)) << in;
    }
}

TEST(Mathf, LerpClampsItsParameter) {
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 3), (Vector3{10, 20, 30}));
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
    struct Case {
        float current, target, step, out;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7},
        {5, 5, 1, 5},  {0, 1, 1, 1},    {0, -1, 0.5f, -0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.step), c.out)
            << c.current << " -> " << c.target << " by " << c.step;
    }
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 10), (Vector3{3, 4, 0}));
    const Vector3 partway = Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2.5f);
    EXPECT_NEAR(partway.x, 1.5f, 1e-6);
    EXPECT_NEAR(partway.y, 2.0f, 1e-6);
}

// Values worked by hand from the damping formula (smoothTime 1, step 0.1, from 0 to 10).
TEST(Mathf, SmoothDampFollowsTheDampingFormula) {
    float velocity = 0.0f;
    EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 0.1f), 0.172636f, 1e-5);
    EXPECT_NEAR(velocity, 3.275789f, 1e-5);

    velocity = 0.0f;  // speed limit 1: the change is clamped to 1 x smoothTime
    EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 0.1f, 1.0f), 0.0172636f, 1e-6);
    EXPECT_NEAR(velocity, 0.3275789f, 1e-6);

    velocity = 100.0f;  // would pass the target: lands on it and stops
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10, velocity, 1, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 0.0f;  // a zero smooth time still moves (clamped to 0.0001)
    const float snapped = Mathf::SmoothDamp(0, 10, velocity, 0, 0.1f);
    EXPECT_NEAR(snapped, 10.0f, 1e-3);
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 5, velocity, 0.3f, 1.0f / 60.0f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 5.0f, 1e-4);
    EXPECT_LE(highest, 5.0f);
}

// Single precision: five subtractions of 0.2f from 1.0f leave a tiny positive rest; only the
// sixth goes below zero. Game rules that count down this way depend on it.
TEST(Mathf, FloatSubtractionKeepsSinglePrecision) {
    volatile float step = 0.2f;  // no folding at compile time
    float value = 1.0f;
    const float expected[] = {0.8000000119f, 0.6000000238f, 0.4000000358f, 0.2000000328f,
                              2.98023224e-8f};
    for (float e : expected) {
        value -= step;
        EXPECT_EQ(value, e);
        EXPECT_GT(value, 0.0f);
    }
    value -= step;
    EXPECT_LT(value, 0.0f);
}

}  // namespace
}  // namespace engine::testing
