#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/ThirdPersonCamera.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

class ThirdPersonCameraTest : public KitsTest {
protected:
    ThirdPersonCameraTest() {
        hero = Hero({0, 0, 0});
        camera = runtime.CreateObject("Camera")->AddComponent<ThirdPersonCamera>();
        camera->target = hero;
        camera->sideOffset = 0.0f;
    }
    Vector3 CameraPosition() const { return camera->transform()->position(); }
    Vector3 Pivot() const { return hero->transform()->position() + Vector3(0, 1.6f, 0); }

    GameObject* hero = nullptr;
    ThirdPersonCamera* camera = nullptr;
};

TEST_F(ThirdPersonCameraTest, SitsBehindAndLooksAtTheHeroAndTurnsWithTheLookAxes) {
    camera->SetAngles(0.0f, 0.0f);
    Frames(2);
    EXPECT_NEAR((CameraPosition() - (Pivot() - Vector3(0, 0, camera->distance))).magnitude(), 0,
                1e-3f);
    EXPECT_NEAR(Vector3::Dot(camera->transform()->forward(), Vector3::forward()), 1.0f, 1e-4f);

    // A scripted look axis turns it; the movement stick's share of the pointer does not.
    input.SetAxis("Mouse X", 10.0f, InputSource::Script);
    Frames(1);
    input.SetAxis("Mouse X", 0.0f, InputSource::Script);
    EXPECT_NEAR(camera->yaw(), 10.0f * camera->sensitivity, 1e-3f);
    EXPECT_NEAR((CameraPosition() - Pivot()).magnitude(), camera->distance, 1e-3f);

    // Pulling the mouse down looks down, far past the limit.
    input.SetAxis("Mouse Y", -100.0f, InputSource::Script);
    Frames(1);
    EXPECT_EQ(camera->pitch(), camera->maxPitch);
}

TEST_F(ThirdPersonCameraTest, AWallBehindTheHeroPullsTheCameraInFrontOfIt) {
    camera->SetAngles(0.0f, 0.0f);
    Box("Wall", {0, 2, -3}, {10, 4, 0.5f});  // its face towards the hero at z = -2.75
    Frames(2);
    EXPECT_GT(CameraPosition().z, -2.75f);
    EXPECT_LT(camera->currentDistance(), camera->distance);

    // Turned away from the wall it eases back out to its full distance.
    camera->SetAngles(180.0f, 0.0f);
    Frames(60);
    EXPECT_NEAR(camera->currentDistance(), camera->distance, 1e-3f);
}

}  // namespace
}  // namespace engine::test
