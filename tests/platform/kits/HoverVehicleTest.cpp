#include "platform/kits/HoverVehicle.h"
#include "platform/kits/VehicleFollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/HoverControlButton.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

class HoverVehicleTest : public KitsTest {
protected:
    void SetUp() override {
        runtime.BeginBuild();
        board = runtime.CreateObject("HoverBoard");
        board->transform()->SetPosition({0, 3, 0});
        board->AddComponent<BoxCollider>()->size = {1, 0.3f, 2};
        body = board->AddComponent<Rigidbody>();
        body->drag = 0.5f;
        hover = board->AddComponent<HoverVehicle>();
        HoverControlButton** slots[] = {&forward, &reverse, &left, &right};
        const char* names[] = {"Forward", "Reverse", "Left", "Right"};
        for (int i = 0; i < 4; ++i) {
            *slots[i] = runtime.CreateObject(names[i])->AddComponent<HoverControlButton>();
        }
        hover->forwardButton = forward;
        hover->reverseButton = reverse;
        hover->leftButton = left;
        hover->rightButton = right;
        runtime.EndBuild();
    }
    Vector3 at() const { return board->transform()->position(); }

    GameObject* board = nullptr;
    Rigidbody* body = nullptr;
    HoverVehicle* hover = nullptr;
    HoverControlButton* forward = nullptr;
    HoverControlButton* reverse = nullptr;
    HoverControlButton* left = nullptr;
    HoverControlButton* right = nullptr;
};

TEST_F(HoverVehicleTest, SettlesAtItsHoverHeightAboveTheGround) {
    Frames(200);
    EXPECT_TRUE(hover->isHovering());
    EXPECT_NEAR(at().y, hover->hoverHeight, 0.1f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.1f);
    // Over a raised deck it rises with the ground.
    Box("Deck", {0, 0.5f, 0}, {10, 1, 10});
    Frames(200);
    EXPECT_NEAR(at().y, 1.0f + hover->hoverHeight, 0.1f);
}

TEST_F(HoverVehicleTest, ThrottleAndSteeringComeFromTheHoldButtonsOnlyWhileControlled) {
    Frames(100);
    forward->pressed = true;
    Frames(100);
    EXPECT_NEAR(at().z, 0.0f, 0.05f) << "no control: the buttons do nothing";
    EXPECT_EQ(hover->throttle(), 0.0f);

    hover->canControl = true;
    Frames(100);
    EXPECT_FLOAT_EQ(hover->throttle(), 1.0f);
    EXPECT_GT(at().z, 5.0f);
    EXPECT_NEAR(at().x, 0.0f, 0.05f);
    EXPECT_NEAR(at().y, hover->hoverHeight, 0.2f) << "still hovering";

    right->pressed = true;
    Frames(50);
    EXPECT_FLOAT_EQ(hover->steering(), 1.0f);
    EXPECT_GT(board->transform()->forward().x, 0.5f) << "turned right";
    EXPECT_GT(at().x, 1.0f);

    forward->pressed = false;
    right->pressed = false;
    reverse->pressed = true;
    const float speed = body->velocity().magnitude();
    Frames(25);
    EXPECT_LT(body->velocity().magnitude(), speed) << "reverse brakes";
}

TEST_F(HoverVehicleTest, TheFollowCameraSitsBehindAndAboveItsVehicle) {
    GameObject* cameraObject = runtime.CreateObject("HoverBoardCamera");
    cameraObject->SetActive(false);
    auto* follow = cameraObject->AddComponent<VehicleFollowCamera>();
    follow->target = board;
    cameraObject->SetActive(true);
    const Vector3 c = cameraObject->transform()->position();
    EXPECT_NEAR(c.z, at().z - follow->distance, 1e-3f);
    EXPECT_NEAR(c.y, at().y + follow->height, 1e-3f);
    EXPECT_GT(cameraObject->transform()->forward().z, 0.9f) << "looking at the vehicle";

    hover->canControl = true;
    forward->pressed = true;
    Frames(150);
    const Vector3 now = cameraObject->transform()->position();
    EXPECT_LT(now.z, at().z - follow->distance * 0.5f);
    EXPECT_GT(now.z, c.z + 3.0f) << "it follows";
}

}  // namespace
}  // namespace engine::test
