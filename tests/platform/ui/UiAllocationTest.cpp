#include <gtest/gtest.h>

#include "platform/ui/HoverControlButton.h"
#include "platform/ui/Joystick.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/CountingAllocator.h"

// The executable links the counting operator new, so a test can require a stretch of frames to
// allocate nothing.

namespace engine::testing {
namespace {

struct UiAllocation : UiFixture {};

// A HUD's worth of widgets, a stick being dragged, hold buttons ramping and the game reading
// its axes and buttons: steady frames allocate nothing.
TEST_F(UiAllocation, SteadyFramesWithADragAllocateNothing) {
    int clicks = 0;
    GameObject* hud = Widget("Hud", nullptr, {}, {1920, 1080});
    hud->AddComponent<CanvasGroup>()->alpha = 0.8f;
    for (int i = 0; i < 60; ++i) {
        Button* b = MakeButton(
            "B" + std::to_string(i), hud, &clicks,
            {static_cast<float>(i % 10) * 150 - 700, static_cast<float>(i / 10) * 150 - 300});
        Widget("Label", b->gameObject())->AddComponent<Text>()->text = "BUTTON";
    }
    auto* gas = Picture("Gas", hud, {800, 400})->gameObject()->AddComponent<HoverControlButton>();
    GameObject* stickObject = Picture("Joystick", hud, {-800, -400}, {200, 200})->gameObject();
    auto* stick = stickObject->AddComponent<Joystick>();
    stick->handle = Picture("Handle", stickObject, {}, {80, 80})->rectTransform();
    const Vector2 centre = Centre(stick);

    input.PointerDown(centre);
    Frames(10);  // warm up: starts, event queues, the draw list
    float read = 0.0f;
    const long before = AllocationCount();
    for (int i = 0; i < 120; ++i) {
        input.PointerMove(centre + Vector2{static_cast<float>(i % 50), 20});
        runtime.Frame(kFrame);
        read += input.GetAxis("Horizontal") + (input.GetButton("Jump") ? 1.0f : 0.0f);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(read, 0.0f);
    EXPECT_TRUE(stick->dragging());
    EXPECT_EQ(gas->value, 0.0f);
    EXPECT_EQ(ui.drawList().size(), 60u * 2 + 3);
}

}  // namespace
}  // namespace engine::testing
