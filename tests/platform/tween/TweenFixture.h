#pragma once

#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenService.h"

namespace engine {

// A runtime with the tween service and one scene object to animate.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() : tweens(runtime.AddService<TweenService>()) {
        box = runtime.CreateObject("Box");
    }

    // Frames of a step that floats add exactly, so times in the tests are exact.
    void Frames(int count, float step = 0.25f) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(step);
        }
    }

    Runtime runtime;
    TweenService& tweens;
    GameObject* box = nullptr;
};

}  // namespace engine
