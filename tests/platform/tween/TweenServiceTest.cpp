/*
 * Runs tweens through whole runtime frames and checks the animated values, the completion counts
 * and the number of live tweens. A test starts tweens on the fixture's box or on objects of its
 * own, chains settings on the returned handle, steps time with Frames and then compares. A default
 * frame lasts 0.25 s, so four make a second and many results can be compared exactly. Tweens
 * follow game time unless SetUpdate(true) puts them on real time. Completion lambdas count into
 * locals captured by reference, so those locals have to outlive the frames that can still run
 * them.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/runtime/Component.h"

namespace engine {
namespace {

// Panel groups as the interface layer may shape them: a plain field, or accessors.
struct FieldGroup : Component {
    // Starts at 1 so that a fade to 0 has a distance to cover; after a quarter of a linear fade it
    // reads 0.75.
    float alpha = 1.0f;
};
// Here alpha is a method, so a fade has to read through alpha() and write through SetAlpha. The
// value starts at 0 and is faded up, opposite to FieldGroup.
struct AccessorGroup : Component {
    float alpha() const { return value; }
    void SetAlpha(float a) { value = a; }
    float value = 0.0f;
};

using TweenServiceTest = TweenFixture;

TEST_F(TweenServiceTest, TimeScaleZeroStopsGameTimeTweensButNotRealTimeOnes) {
    GameObject* other = runtime.CreateObject("Other");
    tweens.DOScale(box->transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    tweens.DOScale(other->transform(), 3.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);

    runtime.SetTimeScale(0.0f);
    // Half a second of real time: the real-time tween is half way from 1 to 3, at 2, while the box
    // has seen no game time.
    Frames(2);
    EXPECT_EQ(box->transform()->localScale(), Vector3::one());
    EXPECT_EQ(other->transform()->localScale(), Vector3(2, 2, 2));

    Frames(2);
    EXPECT_EQ(other->transform()->localScale(), Vector3(3, 3, 3));
    // The real-time tween has ended and freed its place; the one left is the box's, stalled but
    // still alive.
    EXPECT_EQ(tweens.activeCount(), 1u);

    runtime.SetTimeScale(0.5f);
    Frames(2);  // 0.25 s of game time
    // A quarter of the way from 1 to 3 is 1.5. The stalled tween goes on from its start, with no
    // jump for the real time that passed.
    EXPECT_EQ(box->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

// Five tweens cover the states a completing kill can meet: running, running on a vector, still
// delayed, looping back and endless. The first four jump to their final value and complete once;
// the endless one has no final value and ends without completing.
TEST_F(TweenServiceTest, KillAllWithCompleteRunsEachCompletionOnceAndLeavesEndValues) {
    GameObject* mover = runtime.CreateObject("Mover");
    GameObject* spinner = runtime.CreateObject("Spinner");
    // Floats cannot hold these decimals exactly, so start + (end - start) may miss the end by a
    // rounding. The exact comparisons below need the end value itself to be written.
    mover->transform()->SetLocalPosition(Vector3(0.1f, 0.2f, 0.3f));
    float opacity = 0.0f;
    int scaleDone = 0, moveDone = 0, fadeDone = 0, yoyoDone = 0, endlessDone = 0;

    tweens.DOScale(box->transform(), 0.95f, 1.0f).OnComplete([&] {
        ++scaleDone;
        // Started by a completion during the kill: the kill takes it too.
        tweens.DOScale(box->transform(), 2.0f, 1.0f);
    });
    tweens.DOLocalMove(mover->transform(), Vector3(0.3f, 0.7f, 1.9f), 2.0f).OnComplete([&] {
        ++moveDone;
    });
    tweens.To(&opacity, 0.7f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++fadeDone; });
    tweens.DOLocalMoveX(spinner->transform(), 4.0f, 1.0f)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++yoyoDone; });
    tweens.DOScale(spinner->transform(), 5.0f, 1.0f).SetLoops(-1).OnComplete([&] {
        ++endlessDone;
    });
    Frames(1);

    tweens.KillAll(true);
    EXPECT_EQ(box->transform()->localScale(), Vector3(0.95f, 0.95f, 0.95f));
    EXPECT_EQ(mover->transform()->localPosition(), Vector3(0.3f, 0.7f, 1.9f));
    EXPECT_EQ(opacity, 0.7f);                                  // still in its delay: jumps too
    EXPECT_EQ(spinner->transform()->localPosition().x, 0.0f);  // a yoyo of two ends at the start
    EXPECT_EQ(tweens.activeCount(), 0u);

    // Two seconds are more than the 2.0 scale started inside the completion would need, so if it
    // had outlived the kill the box would no longer read 0.95.
    Frames(8);
    EXPECT_EQ(scaleDone, 1);
    EXPECT_EQ(moveDone, 1);
    EXPECT_EQ(fadeDone, 1);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(endlessDone, 0);
    EXPECT_EQ(box->transform()->localScale(), Vector3(0.95f, 0.95f, 0.95f));
}

TEST_F(TweenServiceTest, KillAllWithoutCompleteStopsWhereTheyAre) {
    int done = 0;
    tweens.DOLocalMoveX(box->transform(), 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++done;
    });
    // Half of a linear second puts x at 4 of 8. The four frames after the kill would have finished
    // the move, so x still being 4 shows that it stopped.
    Frames(2);
    tweens.KillAll();
    Frames(4);
    EXPECT_EQ(box->transform()->localPosition().x, 4.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, LoopsRepeatAndYoyoGoesBack) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        Ease ease;
        // At an inner cycle boundary a restart loop already reads the start of the next cycle,
        // hence 0 at 1.0 s and 2.0 s. The last boundary, at 3.0 s, holds the end value, 10.
        float expected[6];  // x after each 0.5 s
        // x at 3.5 s, one step past the samples. Finished cases hold their final value; the
        // endless yoyo is half way back in its fourth cycle, at 5.
        float end;
    };
    // For the out-quad case E(0.5) = 1 - 0.5 * 0.5 = 0.75, so x is 7.5 half way out and again half
    // way back.
    const Case cases[] = {
        {"restart x3", 3, LoopType::Restart, Ease::Linear, {5, 0, 5, 0, 5, 10}, 10},
        {"zero loops play once", 0, LoopType::Restart, Ease::Linear, {5, 10, 10, 10, 10, 10}, 10},
        {"yoyo x2", 2, LoopType::Yoyo, Ease::Linear, {5, 10, 5, 0, 0, 0}, 0},
        {"yoyo x3", 3, LoopType::Yoyo, Ease::Linear, {5, 10, 5, 0, 5, 10}, 10},
        // Going back plays the curve in reverse: half way back is E(0.5) again.
        {"yoyo out-quad", 2, LoopType::Yoyo, Ease::OutQuad, {7.5f, 10, 7.5f, 0, 0, 0}, 0},
        {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, {5, 10, 5, 0, 5, 10}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = runtime.CreateObject(c.name);
        int done = 0;
        const TweenHandle handle = tweens.DOLocalMoveX(target->transform(), 10.0f, 1.0f)
                                       .SetEase(c.ease)
                                       .SetLoops(c.loops, c.type)
                                       .OnComplete([&] { ++done; });
        for (float x : c.expected) {
            Frames(2);
            EXPECT_FLOAT_EQ(target->transform()->localPosition().x, x);
        }
        Frames(2);
        EXPECT_FLOAT_EQ(target->transform()->localPosition().x, c.end);
        EXPECT_EQ(done, c.loops < 0 ? 0 : 1);
        EXPECT_EQ(handle.IsActive(), c.loops < 0);
        // Stops the endless case before the next one starts. For the finished cases the handle is
        // already inactive and the call changes nothing.
        handle.Kill();
    }
}

TEST_F(TweenServiceTest, AFrameLongerThanACycleCarriesIntoTheNextOne) {
    int done = 0;
    tweens.DOLocalMoveX(box->transform(), 4.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete([&] { ++done; });
    runtime.Frame(0.3125f);  // one cycle and a quarter
    EXPECT_FLOAT_EQ(box->transform()->localPosition().x, 1.0f);
    // 0.625 s in total is two and a half cycles of 0.25 s, so x is half way through the third, at
    // 2. Dropping the remainder at a cycle's end would give a smaller x.
    runtime.Frame(0.3125f);  // a whole cycle more leaves the remainder in the last one
    EXPECT_FLOAT_EQ(box->transform()->localPosition().x, 2.0f);
    EXPECT_EQ(done, 0);
    // 0.9375 s is past the 0.75 s of all three cycles: x stops on the end value and the completion
    // runs once.
    runtime.Frame(0.3125f);
    EXPECT_EQ(box->transform()->localPosition().x, 4.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenServiceTest, SnappingGivesWholeUnitsOnTheMovedAxesOnly) {
    // All three start values are fractions. y has to be whole from the first frame on, while
    // rounding x or z by mistake would show at once.
    box->transform()->SetLocalPosition(Vector3(0.3f, 0.4f, -0.6f));
    tweens.DOLocalMoveY(box->transform(), 20.0f, 1.0f, true).SetEase(Ease::OutFlash);
    GameObject* other = runtime.CreateObject("Other");
    tweens.DOLocalMove(other->transform(), Vector3(7.0f, -3.0f, 2.0f), 1.0f, true);
    // 70 frames of 1/60 s run a little past the one-second duration, so the end values are covered
    // too.
    for (int frame = 0; frame < 70; ++frame) {
        runtime.Frame(1.0f / 60.0f);
        const Vector3 p = box->transform()->localPosition();
        const Vector3 q = other->transform()->localPosition();
        // ASSERT leaves the test at the first bad frame, so one fault does not report up to 70
        // times.
        ASSERT_EQ(p.y, std::round(p.y)) << "frame " << frame;
        ASSERT_EQ(p.x, 0.3f);
        ASSERT_EQ(p.z, -0.6f);
        ASSERT_EQ(q, Vector3(std::round(q.x), std::round(q.y), std::round(q.z)));
    }
    EXPECT_EQ(box->transform()->localPosition().y, 20.0f);
    EXPECT_EQ(other->transform()->localPosition(), Vector3(7.0f, -3.0f, 2.0f));
}

TEST_F(TweenServiceTest, MovesOnDifferentAxesOverlap) {
    tweens.DOLocalMoveY(box->transform(), 20.0f, 1.0f);
    // Ends after the first frame while the y move runs on for three more. If either wrote the
    // whole vector, it would put back an old value on the other's axis.
    tweens.DOLocalMoveX(box->transform(), 5.0f, 0.25f);
    Frames(4);
    EXPECT_EQ(box->transform()->localPosition(), Vector3(5, 20, 0));
}

TEST_F(TweenServiceTest, DestroyedTargetKillsItsTweens) {
    int done = 0;
    const auto count = [&] { ++done; };
    const TweenHandle scale = tweens.DOScale(box->transform(), 2.0f, 1.0f).OnComplete(count);
    // The fades aim at components, so a group can vanish while its object lives on. That is a
    // different case from the box, whose whole object is destroyed.
    auto* first = runtime.CreateObject("Panel")->AddComponent<FieldGroup>();
    auto* second = runtime.CreateObject("Dialog")->AddComponent<FieldGroup>();
    const TweenHandle fadeFirst = tweens.DOFade(first, 0.0f, 1.0f).OnComplete(count);
    const TweenHandle fadeSecond = tweens.DOFade(second, 0.0f, 1.0f).OnComplete(count);
    Frames(1);

    runtime.Destroy(box);
    runtime.Destroy(first);  // the component alone: its object stays
    Frames(1);               // destroys take effect at the end of the frame
    EXPECT_FALSE(scale.IsActive());
    runtime.Destroy(second);
    Frames(1);  // the first fade must notice its group is gone before writing to it
    EXPECT_FALSE(fadeFirst.IsActive());
    // No frame runs between the destroy and this kill, so the kill itself has to find out that the
    // group is gone.
    tweens.KillAll(true);  // the second fade's group is gone too: no write, no completion
    EXPECT_FALSE(fadeSecond.IsActive());
    Frames(4);
    // Losing the target is not a completion: none of the three tweens may count, even though
    // KillAll was asked to complete.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, FadeTweensAPanelGroupsOpacity) {
    GameObject* panel = runtime.CreateObject("Panel");
    auto* plain = panel->AddComponent<FieldGroup>();
    // Both groups sit on one object, so each fade has to keep to the component it was given.
    auto* accessors = panel->AddComponent<AccessorGroup>();
    tweens.DOFade(plain, 0.0f, 1.0f).SetEase(Ease::Linear);
    tweens.DOFade(accessors, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(plain->alpha, 0.75f);
    EXPECT_FLOAT_EQ(accessors->value, 0.25f);
    Frames(3);
    EXPECT_EQ(plain->alpha, 0.0f);
    EXPECT_EQ(accessors->value, 1.0f);
}

TEST_F(TweenServiceTest, HandleIsSafeAfterItsTweenEnds) {
    int first = 0, second = 0;
    const TweenHandle old =
        tweens.DOLocalMoveX(box->transform(), 1.0f, 0.25f).OnComplete([&] { ++first; });
    // One frame is the whole 0.25 s duration, so the tween completes here and its handle goes
    // inactive.
    Frames(1);
    EXPECT_FALSE(old.IsActive());

    // The freed slot is reused; the old handle must not reach the new tween.
    const TweenHandle next =
        tweens.DOLocalMoveX(box->transform(), 3.0f, 1.0f).OnComplete([&] { ++second; });
    // Had these settings reached the new tween, it would loop for ever and its completion would
    // add 10 to first instead of counting second.
    old.SetEase(Ease::InQuad).SetLoops(-1).OnComplete([&] { first += 10; });
    old.Kill();
    old.Complete();
    EXPECT_TRUE(next.IsActive());
    // A default handle names no tween, yet the whole chain can be called on it without effect.
    TweenHandle().SetDelay(1.0f).Kill(true);

    Frames(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(box->transform()->localPosition().x, 3.0f);
}

TEST_F(TweenServiceTest, KillCompleteAndEndlessTweens) {
    int done = 0;
    const auto count = [&] { ++done; };
    GameObject* a = runtime.CreateObject("A");
    GameObject* b = runtime.CreateObject("B");
    const TweenHandle stop =
        tweens.DOLocalMoveX(box->transform(), 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete(count);
    const TweenHandle finish = tweens.DOLocalMoveX(a->transform(), 4.0f, 1.0f).OnComplete(count);
    const TweenHandle endless =
        tweens.DOLocalMoveX(b->transform(), 4.0f, 1.0f).SetLoops(-1).OnComplete(count);
    Frames(1);

    // One linear frame has brought x to 1 of 4, and a plain Kill leaves it there without a
    // completion.
    stop.Kill();
    // Kill(true) jumps to 4 and runs the completion, which is the single count expected below.
    finish.Kill(true);
    endless.Complete();  // an endless tween never completes
    EXPECT_TRUE(endless.IsActive());
    endless.Kill(true);  // ... and is only killed
    Frames(4);
    EXPECT_EQ(box->transform()->localPosition().x, 1.0f);
    EXPECT_EQ(a->transform()->localPosition().x, 4.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, DelayWaitsOnTheTweensClockAndStartsFromTheValueThen) {
    float value = 0.0f;
    // The delay takes two frames and, like the tween, runs on real time, so the zero time scale
    // holds up neither.
    tweens.To(&value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetUpdate(true);
    runtime.SetTimeScale(0.0f);
    Frames(1);
    value = 6.0f;  // changed during the delay: the tween starts from here
    Frames(1);
    EXPECT_EQ(value, 6.0f);
    Frames(2);
    // Half way from 6 to 10 is 8. A start value read when To was called would give 5, half way
    // from 0 to 10.
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenServiceTest, TweensStartedByACompletionFirstMoveNextFrame) {
    // A pulse that shrinks and then grows back, in real time while the game is paused.
    runtime.SetTimeScale(0.0f);
    Transform* t = box->transform();
    tweens.DOScale(t, t->localScale() * 0.95f, 0.5f).SetUpdate(true).OnComplete([&] {
        // Reads the scale when the completion runs, so the target is 0.95 * 1.05 = 0.9975 and not
        // exactly 1.
        tweens.DOScale(t, t->localScale() * 1.05f, 0.5f).SetUpdate(true);
    });
    // The first tween ends in the second frame and starts the next one there. The scale still
    // reads 0.95, so the new tween took no share of that frame.
    Frames(2);
    EXPECT_FLOAT_EQ(t->localScale().x, 0.95f);
    EXPECT_EQ(tweens.activeCount(), 1u);
    Frames(2);
    EXPECT_FLOAT_EQ(t->localScale().x, 0.9975f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenServiceTest, ZeroDurationJumpsOnTheFirstFrame) {
    int done = 0;
    tweens.DOScale(box->transform(), 4.0f, 0.0f).OnComplete([&] { ++done; });
    // Nothing is written by the call itself. A jump made there would come before OnComplete could
    // be chained, and the completion would be lost.
    EXPECT_EQ(box->transform()->localScale(), Vector3::one());
    Frames(1);
    EXPECT_EQ(box->transform()->localScale(), Vector3(4, 4, 4));
    EXPECT_EQ(done, 1);
}

// Both tweens run for the same second and end in the same frame, so the order of their writes
// decides: the one started second has to write last.
TEST_F(TweenServiceTest, LaterTweenOnTheSameValueWins) {
    tweens.DOScale(box->transform(), 2.0f, 1.0f);
    tweens.DOScale(box->transform(), 3.0f, 1.0f);
    Frames(4);
    EXPECT_EQ(box->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenServiceTest, MissingTargetMakesNoTween) {
    EXPECT_FALSE(tweens.DOScale(nullptr, 1.0f, 1.0f).IsActive());
    // The cast gives the null a group type, so this is the same call as a fade of a real
    // FieldGroup. The handle comes back inactive and nothing is counted.
    EXPECT_FALSE(tweens.DOFade(static_cast<FieldGroup*>(nullptr), 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(tweens.To(static_cast<float*>(nullptr), 1.0f, 1.0f).IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace engine
