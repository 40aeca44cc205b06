#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

namespace engine {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    float overshoot;
    float period;
    float at0;
    float atHalf;
    float at1;
};

TEST(EasingTest, ValuesAtStartMiddleAndEnd) {
    const EaseCase cases[] = {
        {"Linear", Ease::Linear, 0, 0, 0.0f, 0.5f, 1.0f},
        {"InQuad", Ease::InQuad, 0, 0, 0.0f, 0.25f, 1.0f},
        {"OutQuad", Ease::OutQuad, 0, 0, 0.0f, 0.75f, 1.0f},
        {"Unset is out-quadratic", Ease::Unset, 0, 0, 0.0f, 0.75f, 1.0f},
        {"InOutQuad", Ease::InOutQuad, 0, 0, 0.0f, 0.5f, 1.0f},
        // One swing: each flash ease follows its base curve.
        {"Flash", Ease::Flash, 0, 0, 0.0f, 0.5f, 1.0f},
        {"InFlash", Ease::InFlash, 0, 0, 0.0f, 0.25f, 1.0f},
        {"OutFlash", Ease::OutFlash, 0, 0, 0.0f, 0.75f, 1.0f},
        {"InOutFlash", Ease::InOutFlash, 0, 0, 0.0f, 0.5f, 1.0f},
        // Two swings reach the end half way and come back; an even count ends at the start.
        {"Flash x2", Ease::Flash, 2, 0, 0.0f, 1.0f, 0.0f},
        {"OutFlash x2", Ease::OutFlash, 2, 0, 0.0f, 1.0f, 0.0f},
        // Three swings: at the middle the second swing (back) is half done.
        {"Flash x3", Ease::Flash, 3, 0, 0.0f, 0.5f, 1.0f},
        {"InFlash x3", Ease::InFlash, 3, 0, 0.0f, 0.75f, 1.0f},
        // A period keeps both ends exact; at the middle it pulls towards the straight line.
        {"Flash x2 period 0.5", Ease::Flash, 2, 0.5f, 0.0f, 0.75f, 0.0f},
        {"Flash x2 period -0.5", Ease::Flash, 2, -0.5f, 0.0f, 0.75f, 0.0f},
        {"Flash x3 period 1", Ease::Flash, 3, 1.0f, 0.0f, 0.5f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.0f, c.overshoot, c.period), c.at0);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.5f, c.overshoot, c.period), c.atHalf);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f, c.overshoot, c.period), c.at1);
    }
}

TEST(EasingTest, PeriodWeakensLateOrEarlySwings) {
    // Five swings peak at t = 0.2 and t = 0.6. How far a peak reaches beyond the straight
    // line, relative to the same peak without a period, is its strength.
    const auto strength = [](float period, float t) {
        const float line = t;  // an odd count ends at 1
        return (Easing::Evaluate(Ease::Flash, t, 5.0f, period) - line) /
               (Easing::Evaluate(Ease::Flash, t, 5.0f, 0.0f) - line);
    };
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Flash, 0.2f, 5.0f), 1.0f);
    EXPECT_LT(strength(0.8f, 0.6f), strength(0.8f, 0.2f));
    EXPECT_LT(strength(-0.8f, 0.2f), strength(-0.8f, 0.6f));
}

TEST(EasingTest, TimeOutsideTheCycleIsClamped) {
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, 2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
