#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/FrameDriver.h"

namespace engine::test {

// A 20 x 20 floor centred on the origin with a wall across the middle: x in [-0.5, 0.5],
// z in [-5, 5], 3 high. The straight line from (-8, 0, 0) to (8, 0, 0) runs into it.
class NavTestScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kWallHalfX = 0.5f;
    static constexpr float kWallHalfZ = 5.0f;

    NavTestScene();
    ~NavTestScene() override;

    NavMeshAgent* MakeAgent(const Vector3& position, const std::string& name = "Agent");
    // Runs frames until done() or the time is up; returns whether done() came true.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        return engine::testing::RunUntil(runtime, kFrame, done, seconds);
    }
    void RunFrames(int frames) { engine::testing::RunFrameSteps(runtime, frames, kFrame); }
    static bool InsideWall(const Vector3& p) {
        return std::abs(p.x) < kWallHalfX && std::abs(p.z) < kWallHalfZ;
    }
    bool Logged(LogLevel level, const std::string& fragment) const;

    Runtime runtime;
    NavMesh* navMesh = nullptr;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

}  // namespace engine::test
