#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace engine::test {

// A runtime with physics and input, a 100 x 100 ground at y = 0, and helpers to build the
// hero and boxes the way a scene builder does.
class KitsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // one frame is one fixed step

    KitsTest();

    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, kFrame); }
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        return engine::testing::RunUntil(runtime, kFrame, done, seconds);
    }
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    const std::string& tag = "Untagged");
    // The hero: a capsule character controller with its pivot at the feet, standing at
    // position, with the third-person controller and an animator (and a rigid body if asked).
    GameObject* Hero(const Vector3& position, bool withBody = false);

    Runtime runtime;
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>();
    Input& input = runtime.AddService<Input>();
};

}  // namespace engine::test
