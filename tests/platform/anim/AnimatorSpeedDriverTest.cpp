/*
 * Moves an object by hand, one step per frame, and checks the speed that AnimatorSpeedDriver
 * writes to the animator on a child object.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSpeedDriver.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace engine {
namespace {

// A walker moved by something else: the animator on its model reads its ground speed.
TEST(AnimatorSpeedDriver, FeedsTheGroundSpeedAsAFractionOfFullSpeed) {
    Runtime runtime;
    GameObject* walker = runtime.CreateObject("Walker");
    GameObject* model = runtime.CreateObject("Model", walker->transform());
    auto* animator = model->AddComponent<Animator>();
    auto* driver = walker->AddComponent<AnimatorSpeedDriver>();
    driver->fullSpeed = 3.0f;
    driver->dampTime = 0.05f;
    struct Case {
        Vector3 velocity;
        float reads;
    };
    // The speed is divided by fullSpeed and held to at most 1: 1.2 / 3 = 0.4, while (6, 0, 8)
    // moves at 10 and reads 1. Falling straight down counts as no ground speed.
    for (const Case c : {Case{{1.2f, 0.0f, 0.0f}, 0.4f}, Case{{0.0f, -5.0f, 0.0f}, 0.0f},
                         Case{{6.0f, 0.0f, 8.0f}, 1.0f}, Case{{0.0f, 0.0f, 0.0f}, 0.0f}}) {
        // These 1.2 s are many times the damping time, so the value has settled before it is read.
        for (int frame = 0; frame < 60; ++frame) {
            walker->transform()->SetPosition(walker->transform()->position() + c.velocity * 0.02f);
            runtime.Frame(0.02f);
        }
        EXPECT_NEAR(animator->GetFloat("InputMagnitude"), c.reads, 1e-3f)
            << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z;
    }
}

}  // namespace
}  // namespace engine
