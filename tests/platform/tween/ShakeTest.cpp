/*
 * Tests shakes at two levels. The fixture tests run shake tweens frame by frame and check that
 * they stay within their strength, end exactly where they began, and can be completed, repeated
 * without end or refused for a zero duration. The ShakePath tests build the list of offsets
 * directly from a fixed seed and check its length, headings and sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/ShakePath.h"

namespace engine {
namespace {

using ShakeTest = TweenFixture;

// The arguments of one shake call. The scale flag picks DOShakeScale, which takes no snapping
// argument, so snapping counts only for position shakes.
struct ShakeCase {
    const char* name;
    bool scale;
    float duration;
    Vector3 strength;
    int vibrato;
    float randomness;
    bool snapping;
    bool fadeOut;
};

// The shakes the game makes: the hero camera, the play button's label, the countdown text.
const ShakeCase kShakes[] = {
    {"camera", false, 0.5f, {1, 1, 1}, 20, 90, false, true},
    {"label in its plane", false, 1.5f, {20, 20, 0}, 10, 90, false, true},
    {"countdown scale", true, 1.0f, {0.1f, 0.1f, 0.1f}, 10, 45, false, true},
    {"snapped, no fade", false, 0.7f, {3, 3, 3}, 10, 180, true, false},
    {"very short", false, 0.05f, {1, 1, 1}, 10, 0, false, true},
};

TEST_F(ShakeTest, ShakesMoveWithinStrengthAndReturnExactlyToTheStart) {
    // No part is a whole number, so a snapped shake that ended on a rounded value would fail the
    // exact comparison at the end.
    const Vector3 start(0.3f, -1.7f, 2.9f);
    for (const ShakeCase& c : kShakes) {
        SCOPED_TRACE(c.name);
        Transform* t = runtime.CreateObject(c.name)->transform();
        t->SetLocalPosition(start);
        // Position and scale start out equal, so the last check can show that the property not
        // being shaken was left alone.
        t->SetLocalScale(start);
        const TweenHandle handle =
            c.scale
                ? tweens.DOShakeScale(t, c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut)
                : tweens.DOShakePosition(t, c.duration, c.strength, c.vibrato, c.randomness,
                                         c.snapping, c.fadeOut);
        float furthest = 0.0f;
        for (int frame = 0; handle.IsActive(); ++frame) {
            // Stops a shake that never ends. The longest one here lasts 1.5 s, about 90 frames.
            ASSERT_LT(frame, 1000);
            runtime.Frame(1.0f / 60.0f);
            const Vector3 v = c.scale ? t->localScale() : t->localPosition();
            const Vector3 offset = v - start;
            furthest = std::max(furthest, offset.magnitude());
            // Rounding can carry a snapped value past its strength: -1.7 - 3 is -4.7, which snaps
            // to -5, an offset of 3.3 for a strength of 3.
            const float slack = c.snapping ? 1.0f : 1e-4f;
            ASSERT_LE(std::fabs(offset.x), c.strength.x + slack);
            ASSERT_LE(std::fabs(offset.y), c.strength.y + slack);
            ASSERT_LE(std::fabs(offset.z), c.strength.z + slack);
            // The start itself is exempt, because the shake returns to it unrounded.
            if (c.snapping && v != start) {
                ASSERT_EQ(v, Vector3(std::round(v.x), std::round(v.y), std::round(v.z)));
            }
        }
        EXPECT_GT(furthest, 0.0f);
        EXPECT_EQ(c.scale ? t->localScale() : t->localPosition(), start);
        EXPECT_EQ(c.scale ? t->localPosition() : t->localScale(), start);  // other one untouched
    }
}

TEST_F(ShakeTest, KillAllWithCompleteReturnsAShakeToItsStart) {
    box->transform()->SetLocalPosition(Vector3(4, 5, 6));
    tweens.DOShakePosition(box->transform(), 1.0f, 2.0f);
    Frames(1);
    // Without this check the comparison after KillAll would also pass for a shake that never
    // moved.
    ASSERT_NE(box->transform()->localPosition(), Vector3(4, 5, 6));
    tweens.KillAll(true);
    EXPECT_EQ(box->transform()->localPosition(), Vector3(4, 5, 6));
}

TEST_F(ShakeTest, EndlessShakeKeepsShakingUntilKilled) {
    tweens.DOShakeScale(box->transform(), 1.0f, 0.1f, 10, 45.0f).SetLoops(-1);
    Frames(40);
    EXPECT_EQ(tweens.activeCount(), 1u);
    // An endless tween has no last loop to complete, yet it must still be removed.
    tweens.KillAll(true);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(ShakeTest, ZeroDurationMakesNoTween) {
    EXPECT_FALSE(tweens.DOShakePosition(box->transform(), 0.0f).IsActive());
    EXPECT_FALSE(tweens.DOShakeScale(box->transform(), 0.0f).IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(ShakePathTest, SegmentsHeadBackWithinTheRandomnessAndFadeOut) {
    struct Case {
        float duration;
        int vibrato;
        float randomness;
        size_t points;
    };
    // The expected count is duration times vibrato, 1.5 * 10 = 15 for example, but at least 2:
    // 0.05 * 10 gives only 0.5.
    const Case cases[] = {{0.5f, 20, 90, 10},
                          {1.5f, 10, 90, 15},
                          {1.0f, 10, 45, 10},
                          {0.05f, 10, 30, 2},
                          {2.0f, 3, 0, 6}};
    uint32_t rng = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        std::vector<Vector3> points;
        ShakePath::Build(points, c.duration, Vector3(1, 1, 1), c.vibrato, c.randomness, true, rng);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.back(), Vector3::zero());
        // The last point is left out because a zero vector has no direction. With two points the
        // loop does not run.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            // Roughly opposite: the turn away from straight back is within the randomness.
            const float turn = Vector3::Angle(-points[i - 1], points[i]);
            // The angle is in degrees. With a randomness of 0, each point must lie straight
            // opposite the one before, give or take 0.05.
            EXPECT_LE(turn, c.randomness + 0.05f) << "segment " << i;
            EXPECT_LT(points[i].magnitude(), points[i - 1].magnitude());
        }
    }
}

TEST(ShakePathTest, SameSeedSameShake) {
    std::vector<Vector3> a, b;
    // Each call gets its own seed variable, so the second starts from 99 whatever the first does
    // to its own.
    uint32_t seedA = 99, seedB = 99;
    ShakePath::Build(a, 1.0f, Vector3(1, 2, 3), 10, 90, false, seedA);
    ShakePath::Build(b, 1.0f, Vector3(1, 2, 3), 10, 90, false, seedB);
    EXPECT_EQ(a, b);
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        // Without fade-out each heading is scaled by the full strength of its axes.
        const Vector3 unit(a[i].x / 1, a[i].y / 2, a[i].z / 3);
        // Dividing by the strength undoes the scaling: a heading of (0.6, 0, 0.8) is stored as
        // (0.6, 0, 2.4) and comes back with length 1.
        EXPECT_NEAR(unit.magnitude(), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace engine
