/*
 * Measures how a dressed humanoid moves, not just which state it is in. Play runs one state on a
 * fresh body and records joint positions frame by frame into a Trace; Range and Correlation then
 * reduce those series to a distance travelled and to how closely two limbs move together. The idle
 * test drives two bodies side by side without Play, because it has to sample both in the same
 * frames.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/characters/PeopleKit.h"
#include "tests/content/characters/PeopleFixture.h"

namespace content::test {
namespace {

// What a clip did to the body over one second, sampled every frame, in the body's own axes.
struct Trace {
    std::vector<float> leftFoot, rightFoot;  // forward position
    std::vector<float> leftHand, rightHand;
    std::vector<float> hipsHeight;
    std::vector<float> leftKnee;   // bend, degrees
    std::vector<float> headAhead;  // how far the head is ahead of the hips
};

// The series must not be empty, because both iterators are dereferenced. Values of -0.2, 0.1 and
// 0.3 give 0.5.
float Range(const std::vector<float>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

// Correlation of two series: -1 when they always move against each other.
float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    float ma = 0.0f, mb = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    // For a = 0, 1, 2 and b = 2, 1, 0 both means are 1, ab is -2, and aa and bb are 2, so the
    // result is -2 / 2 = -1.
    ma /= static_cast<float>(a.size());
    mb /= static_cast<float>(b.size());
    float ab = 0.0f, aa = 0.0f, bb = 0.0f;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // If a series has no deviation from its mean, this is 0 / 0, which is not a number. The
    // EXPECT_LT checks then fail, so a frozen limb cannot pass as swinging in opposition.
    return ab / std::sqrt(aa * bb);
}

class HumanoidMotionTest : public PeopleTest {
protected:
    Trace Play(const char* state, float magnitude, bool sprinting) {
        engine::GameObject* root = Root("Walker");
        HumanoidModel m = DressHumanoid(*root, {}, PeopleKit::Of(runtime).Person(Mood::Calm));
        m.animator->SetFloat("InputMagnitude", magnitude);
        m.animator->SetBool("IsSprinting", sprinting);
        m.animator->Play(state);
        // Half a second passes before the first sample, so the start of the motion stays out of
        // the trace.
        Run(0.5f);
        Trace t;
        for (int frame = 0; frame < 50; ++frame) {
            Run(kFrame);
            t.leftFoot.push_back(Local(m, kLeftFoot).z);
            t.rightFoot.push_back(Local(m, kRightFoot).z);
            t.leftHand.push_back(Local(m, kLeftHand).z);
            t.rightHand.push_back(Local(m, kRightHand).z);
            t.hipsHeight.push_back(Local(m, kHips).y);
            // The angle from the identity rotation has no sign, so it tells how far the shin is
            // turned, not which way.
            t.leftKnee.push_back(engine::Quaternion::Angle(engine::Quaternion::identity(),
                                                           m.joint(kLeftShin)->localRotation()));
            t.headAhead.push_back(Local(m, kHead).z - Local(m, kHips).z);
        }
        runtime.Destroy(root);
        return t;
    }
};

TEST_F(HumanoidMotionTest, GaitsSwingArmsAndLegsInOppositionWithBentKneesAndABob) {
    struct Case {
        const char* name;
        const char* state;
        float magnitude;
        bool sprinting;
        float stride;  // how far a foot travels to and fro, at least
        float knee;    // the deepest bend of the knee, at least
        float lean;    // how far the head is ahead of the hips, at least
    };
    // Rows must stay ordered from slowest to fastest, because the loop expects each lean to exceed
    // the one before. The walk's limit of -0.05 lets the head trail the hips slightly.
    const Case cases[] = {
        {"walk", "Locomotion", 0.4f, false, 0.45f, 35.0f, -0.05f},
        {"run", "Locomotion", 1.0f, false, 0.8f, 75.0f, 0.05f},
        {"sprint", "Sprint", 1.0f, true, 1.0f, 90.0f, 0.15f},
    };
    float lastLean = -1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Trace t = Play(c.state, c.magnitude, c.sprinting);
        EXPECT_GT(Range(t.leftFoot), c.stride);
        EXPECT_LT(Correlation(t.leftFoot, t.rightFoot), -0.8f) << "the legs take turns";
        EXPECT_LT(Correlation(t.leftFoot, t.leftHand), -0.7f) << "an arm swings against its leg";
        EXPECT_LT(Correlation(t.leftHand, t.rightHand), -0.7f);
        EXPECT_GT(*std::max_element(t.leftKnee.begin(), t.leftKnee.end()), c.knee);
        EXPECT_GT(Range(t.hipsHeight), 0.03f) << "the hips rise and fall";
        // The smallest sample is taken, so the lean has to hold through the whole trace and not
        // just at one moment.
        const float lean = *std::min_element(t.headAhead.begin(), t.headAhead.end());
        EXPECT_GT(lean, c.lean);
        EXPECT_GT(lean, lastLean) << "each faster gait leans further in";
        lastLean = lean;
    }
}

TEST_F(HumanoidMotionTest, TheBlendFollowsTheSpeedItIsGiven) {
    // Slower input, shorter and slower strides: the feet keep pace with the ground.
    const Trace slow = Play("Locomotion", 0.4f, false);
    const Trace fast = Play("Locomotion", 1.0f, false);
    EXPECT_GT(Range(fast.leftFoot), Range(slow.leftFoot) * 1.3f);
    // Counts how often a series passes the middle between its extremes. The samples 0, 1, 0, 1
    // have the middle 0.5 and give 3; more crossings in the same number of frames mean quicker
    // steps.
    const auto crossings = [](const std::vector<float>& v) {
        const float mid =
            0.5f * (*std::min_element(v.begin(), v.end()) + *std::max_element(v.begin(), v.end()));
        int n = 0;
        for (size_t i = 1; i < v.size(); ++i) {
            n += (v[i - 1] < mid) != (v[i] < mid) ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(crossings(fast.leftFoot), crossings(slow.leftFoot));
}

TEST_F(HumanoidMotionTest, IdlersBreatheAndNeighboursDoNotMoveAsOne) {
    std::vector<HumanoidModel> people;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* root = Root("Idler");
        people.push_back(DressHumanoid(*root, {}, PeopleKit::Of(runtime).Person(Mood::Calm)));
    }
    people[1].animator->SetFloat("CycleOffset", 0.5f);
    std::vector<float> a, b;
    for (int frame = 0; frame < 200; ++frame) {
        Run(kFrame);
        a.push_back(Local(people[0], kHips).x);
        b.push_back(Local(people[1], kHips).x);
    }
    EXPECT_GT(Range(a), 0.01f) << "the weight shifts from foot to foot";
    // Bodies swaying in step would come out near 1, so a value under 0.5 shows that the cycle
    // offset sets them apart.
    EXPECT_LT(Correlation(a, b), 0.5f);
}

}  // namespace
}  // namespace content::test
