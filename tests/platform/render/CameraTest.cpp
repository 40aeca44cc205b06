/*
 * Checks the camera's projections, its choice of main camera and its aspect ratio without opening
 * a window. Objects live in a Runtime owned by the fixture, and screen size is set on that
 * runtime's RenderWorld, from which the camera takes it. Viewport coordinates put the centre of
 * the picture at 0.5, 0.5, with x growing to the right and y upwards.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject* o = runtime.CreateObject("Camera");
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
    Runtime runtime;
};

TEST_F(CameraTest, PerspectiveProjectsAheadToTheCentreAndRightToTheRight) {
    Camera* cam = MakeCamera({0, 2, -10}, {0, 0, 0});
    // The point is level with the camera and straight ahead, from z = -10 to z = 0, so it lands in
    // the centre and its z is the distance of 10.
    const Vector3 ahead = cam->WorldToViewportPoint({0, 2, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint({1, 2, 0}).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint({0, 3, 0}).y, 0.5f);

    // Turned to look along +x, the world's -z side is on its right.
    Camera* turned = MakeCamera({0, 0, 0}, {0, 90, 0});
    EXPECT_GT(turned->WorldToViewportPoint({10, 0, -1}).x, 0.5f);
}

TEST_F(CameraTest, ScreenRayRoundTripsThroughTheScreenPoint) {
    RenderWorld::Of(runtime).screenSize = {1280, 720};
    Camera* cam = MakeCamera({3, 5, -8}, {20, 30, 0});
    const Vector3 world{4, 1, 6};
    const Vector3 screen = cam->WorldToScreenPoint(world);
    const ViewRay ray = cam->ScreenPointToRay({screen.x, screen.y});
    // A screen point fixes a direction but no depth, so directions are compared: a dot product of
    // 1 between unit vectors means that the ray runs through the point.
    const Vector3 toPoint = (world - ray.origin).normalized();
    EXPECT_NEAR(Vector3::Dot(toPoint, ray.direction), 1.0f, 1e-4f);
}

TEST_F(CameraTest, NegativeOrthographicSizeTurnsThePictureHalfAround) {
    // A top-down map camera: looking straight down, +z of the world is up in the picture.
    Camera* cam = MakeCamera({0, 50, 0}, {90, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 100.0f;
    const Vector3 northEast{40, 0, 20};
    const Vector3 upright = cam->WorldToViewportPoint(northEast);
    EXPECT_GT(upright.x, 0.5f);
    EXPECT_GT(upright.y, 0.5f);
    cam->orthographicSize = -100.0f;
    const Vector3 flipped = cam->WorldToViewportPoint(northEast);
    // Half a turn mirrors both axes about the centre: a point at 0.5 + d moves to 0.5 - d.
    EXPECT_NEAR(flipped.x, 1.0f - upright.x, 1e-5f);
    EXPECT_NEAR(flipped.y, 1.0f - upright.y, 1e-5f);
    // A size nearer to zero shows a smaller area: the same point lies further out.
    cam->orthographicSize = -50.0f;
    // Halving the size doubles the offset, so x goes from 0.5 - d to 0.5 - 2d.
    EXPECT_LT(cam->WorldToViewportPoint(northEast).x, flipped.x);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    Camera* plain = MakeCamera({}, {});
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    first->gameObject()->tag = "MainCamera";
    second->gameObject()->tag = "MainCamera";
    (void)plain;
    EXPECT_EQ(Camera::main(runtime), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(runtime), second);
    // Deactivating the object takes its camera out just as disabling the component does, which
    // leaves only the untagged one in the list.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(runtime), nullptr);
    EXPECT_EQ(RenderWorld::Of(runtime).cameras().size(), 1u);
}

TEST_F(CameraTest, TargetTextureSetsTheAspect) {
    Camera* cam = MakeCamera({}, {});
    cam->targetTexture = std::make_shared<RenderTexture>(512, 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->targetTexture = nullptr;
    // With the texture gone the aspect comes from the screen: 1000 / 500 is again 2.
    RenderWorld::Of(runtime).screenSize = {1000, 500};
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

}  // namespace
}  // namespace engine
