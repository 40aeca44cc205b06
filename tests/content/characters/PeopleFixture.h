#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/characters/HumanoidBody.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace content::test {

// A runtime with physics and input, where people are built and their frames run.
class PeopleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void Run(float seconds) { engine::testing::RunSeconds(runtime, seconds, kFrame); }
    engine::GameObject* Root(const std::string& name, const engine::Vector3& at = {}) {
        engine::GameObject* o = runtime.CreateObject(name);
        o->transform()->SetPosition(at);
        return o;
    }
    // Where a joint is, in the person's own axes (its pivot at the origin).
    static engine::Vector3 Local(const HumanoidModel& m, HumanoidJoint j) {
        return m.root->transform()->InverseTransformPoint(m.joint(j)->position());
    }

    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddService<engine::PhysicsWorld>();
    engine::Input& input = runtime.AddService<engine::Input>();
};

}  // namespace content::test
