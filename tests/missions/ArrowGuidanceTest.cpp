// The guidance arrow: the order it walks the mission's targets in, where it hovers over what
// it follows, and the plain look-at pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "missions/MyArrowLookAt.h"
#include "tests/ui/HudSceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Opens a mission scene with known targets for the arrow. The configure callback, Choose and Open
// come from the base fixture; a test calls OpenWithTargets first and then works with targets and
// arrow.
class ArrowGuidanceTest : public testing::HudScene {
protected:
    // Career mission 1 with three arrow targets, the arrow shown by hand.
    void OpenWithTargets() {
        // Has to be set before Open, which builds the missions. The targets start switched off, at
        // x = 10, 20 and 30 and z = 40.
        configure = [this](LevelsData& mission) {
            if (mission.levelID != 1) {
                return;
            }
            for (int k = 0; k < 3; ++k) {
                GameObject* t = Make("Target" + std::to_string(k + 1), mission.gameObject(), false);
                t->transform()->SetPosition({10.0f * static_cast<float>(k + 1), 0.0f, 40.0f});
                targets.push_back(t);
                mission.ArrowTargets.emplace_back(t);
            }
        };
        Choose(1);
        Open();
        director->Arrow->SetActive(true);
        Frames(1);
        // Read only after the arrow has been switched on and a frame has run, since the arrow
        // registers itself.
        arrow = ArrowFollowTarget::Instance;
        ASSERT_NE(arrow, nullptr);
    }

    std::vector<GameObject*> targets;
    ArrowFollowTarget* arrow = nullptr;
};

TEST_F(ArrowGuidanceTest, TargetsAreTakenInOrderAndTheLastOneStays) {
    OpenWithTargets();
    EXPECT_EQ(arrow->TotalTargets, 3);
    arrow->UpdateArrowTarget();
    EXPECT_EQ(arrow->Target.get(), targets[0]);
    EXPECT_TRUE(targets[0]->activeSelf());
    EXPECT_FALSE(targets[1]->activeSelf()) << "a target comes on when it is pointed at";
    arrow->UpdateArrowTarget();
    arrow->UpdateArrowTarget();
    EXPECT_EQ(arrow->Target.get(), targets[2]);
    // A fourth call with three targets changes nothing: the last target stays and TargetIndex,
    // which counts the targets taken, remains 3.
    arrow->UpdateArrowTarget();
    EXPECT_EQ(arrow->Target.get(), targets[2]);
    EXPECT_EQ(arrow->TargetIndex, 3);
    EXPECT_TRUE(targets[0]->activeSelf()) << "a target done is not switched off by the arrow";

    // A call mission starts the walk again.
    arrow->SetTotalTargets();
    EXPECT_EQ(arrow->TargetIndex, 0);
    arrow->UpdateArrowTarget();
    EXPECT_EQ(arrow->Target.get(), targets[0]);
}

TEST_F(ArrowGuidanceTest, BeforeItIsStartedTheArrowNeitherMovesNorTurns) {
    OpenWithTargets();
    GameObject* hero = Make("Hero");
    hero->transform()->SetPosition({5.0f, 0.0f, 5.0f});
    arrow->PositionToFollow = hero;
    // Setting the fields directly does not start the arrow. UpdateArrowTarget does that, so until
    // it is called below the arrow must hold still even with something to follow.
    arrow->Target = targets[1];
    const engine::Transform* self = arrow->transform();
    const Vector3 at = self->position();
    const engine::Quaternion facing = self->rotation();
    Frames(10);
    EXPECT_EQ(self->position(), at);
    EXPECT_EQ(self->rotation(), facing);
    arrow->UpdateArrowTarget();
    Frames(1);
    EXPECT_NE(self->position(), at);
}

TEST_F(ArrowGuidanceTest, ItHoversHigherOverRoofsAndLowerOverAVehicle) {
    struct Case {
        float height;
        bool driving;
        bool tutorialParking;
        float above;
    };
    // The gap above the followed object is 3.8 at heights 3 and 10, driving or not. At height 1 it
    // is 3.2 on foot and 2.2 when driving, so 1 becomes 3.2. Driving with a tutorial parking point
    // set keeps the 3.2 gap, giving 4.2.
    const Case cases[] = {
        {10.0f, false, false, 13.8f}, {10.0f, true, false, 13.8f}, {1.0f, false, false, 4.2f},
        {1.0f, true, false, 3.2f},    {3.0f, true, false, 6.8f},   {1.0f, true, true, 4.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        SCOPED_TRACE(c.driving);
        Boot();
        // OpenWithTargets appends, and the old pointers belong to the scene of the previous case.
        targets.clear();
        if (c.tutorialParking) {
            gm->IsTutorialMode = true;
        }
        OpenWithTargets();
        if (c.tutorialParking) {
            // Set after opening, because it belongs to the director of the new scene, whereas the
            // tutorial mode above must be known before the scene opens.
            director->TutorialModeParkingPoint = Make("ParkingPoint");
        }
        GameObject* followed = Make("Followed");
        followed->transform()->SetPosition({2.0f, c.height, -3.0f});
        arrow->PositionToFollow = followed;
        arrow->UpdateArrowTarget();
        hud->IsDriving = c.driving;
        Frames(2);
        const Vector3 at = arrow->transform()->position();
        EXPECT_NEAR(at.x, 2.0f, 1e-5f);
        EXPECT_NEAR(at.z, -3.0f, 1e-5f);
        EXPECT_NEAR(at.y, c.above, 1e-4f);
    }
}

TEST_F(ArrowGuidanceTest, ItTurnsToItsTargetAndItsModelBobsUnderIt) {
    OpenWithTargets();
    GameObject* hero = Make("Hero");
    arrow->PositionToFollow = hero;
    // The model under the arrow is found when the arrow wakes; a fresh arrow with one.
    GameObject* second = Make("GuidanceArrow", nullptr, false);
    GameObject* secondModel = Make("Arrow", second);
    auto* bobbing = second->AddComponent<ArrowFollowTarget>();
    // Switched on only now that the model and the component are both in place, so that the search
    // on waking finds the model.
    second->SetActive(true);
    bobbing->PositionToFollow = hero;
    bobbing->Target = targets[2];
    bobbing->CanLookAtPlayer = true;
    // The extremes start far outside the range so that the first frame replaces both; their
    // difference after 120 frames is the full swing of the model.
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        const float y = secondModel->transform()->localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 0.15f);
    EXPECT_LT(high - low, 0.4f);
    const Vector3 towards =
        (targets[2]->transform()->position() - second->transform()->position()).normalized();
    // For two vectors of length one the dot product is 1 when they point the same way.
    EXPECT_NEAR(Vector3::Dot(second->transform()->forward(), towards), 1.0f, 1e-3f);
    // The hero stands at the origin and nobody is driving, so this is the 3.2 gap used for low
    // heights; the bobbing belongs to the model alone.
    EXPECT_EQ(second->transform()->position(), Vector3(0.0f, 3.2f, 0.0f)) << "the root stays put";
}

TEST_F(ArrowGuidanceTest, APointerFacesItsTargetWhenItHasOne) {
    Choose(1);
    Open();
    GameObject* pointer = Make("TutorialArrow");
    auto* look = pointer->AddComponent<MyArrowLookAt>();
    Frames(2);
    // Without a target the pointer keeps the rotation it was created with.
    EXPECT_EQ(pointer->transform()->rotation(), engine::Quaternion::identity());
    GameObject* car = Make("Car");
    car->transform()->SetPosition({-6.0f, 0.0f, 0.0f});
    look->target = car;
    Frames(1);
    // The pointer is at the origin and the car at x = -6, so the direction to it is exactly -1
    // along x.
    EXPECT_NEAR(Vector3::Dot(pointer->transform()->forward(), Vector3(-1.0f, 0.0f, 0.0f)), 1.0f,
                1e-4f);
}

}  // namespace
}  // namespace game
