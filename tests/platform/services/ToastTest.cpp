/*
 * Drives the toast service through a Runtime's frames and checks how long a toast stays, what
 * replaces it and how it is drawn. Time moves in quarter-second steps, which a float holds
 * exactly, so remaining times stay comparable after several frames. The last test adds input and
 * UI services and looks at the draw list as well as the toast's own state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Toast.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"

namespace engine {
namespace {

class ToastTest : public ::testing::Test {
protected:
    ToastTest() : toast(runtime.AddService<Toast>()) {}
    void Frames(int count, float step = 0.25f) {
        engine::testing::RunFrameSteps(runtime, count, step);
    }
    // Must stay above toast, which the constructor binds to a service of this runtime.
    Runtime runtime;
    Toast& toast;
};

TEST_F(ToastTest, AToastShowsForItsDurationInRealTimeEvenWhenPaused) {
    runtime.SetTimeScale(0.0f);
    toast.Show("No Internet Available");
    EXPECT_TRUE(toast.visible());
    EXPECT_EQ(toast.text(), "No Internet Available");
    EXPECT_FLOAT_EQ(toast.remaining(), Toast::kShortSeconds);
    // Seven steps make 1.75 s, which leaves 0.25 s of a 2 s toast; the eighth step ends it.
    Frames(7);
    EXPECT_TRUE(toast.visible());
    EXPECT_FLOAT_EQ(toast.remaining(), 0.25f);
    Frames(1);
    EXPECT_FALSE(toast.visible());
    EXPECT_EQ(toast.text(), "");
}

TEST_F(ToastTest, ANewToastReplacesTheOneOnScreen) {
    toast.Show("first", Toast::kLongSeconds);
    Frames(4);
    toast.Show("second", 1.0f);
    EXPECT_EQ(toast.text(), "second");
    // The new time replaces what was left of the long one and is not added to it.
    EXPECT_FLOAT_EQ(toast.remaining(), 1.0f);
    Frames(4);
    EXPECT_FALSE(toast.visible());
    EXPECT_EQ(toast.shownCount(), 2);
}

TEST_F(ToastTest, ADurationThatIsNotATimeGivesTheShortOne) {
    // NaN fails every comparison, so a plain test for zero or less would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        toast.Show("x", bad);
        EXPECT_FLOAT_EQ(toast.duration(), Toast::kShortSeconds);
    }
}

TEST(ToastScreenTest, TheToastIsDrawnOverEverythingTakesNoTouchAndSurvivesSceneLoads) {
    Runtime runtime;
    Input& input = runtime.AddService<Input>();
    UiSystem& ui = runtime.AddService<UiSystem>(runtime, input);
    Toast& toast = runtime.AddService<Toast>();
    runtime.RegisterScene("Next", 1, [](Runtime&) {});
    const auto drawnText = [&]() -> const Text* {
        const std::vector<UiDrawItem>& items = ui.BuildDrawList();
        return items.empty() ? nullptr : items.back().text;
    };

    toast.Show("No Internet Available");
    runtime.Frame(0.25f);
    const Text* shown = drawnText();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "No Internet Available");
    EXPECT_EQ(ui.HitTest({960.0f, 160.0f}).graphic, nullptr);

    runtime.LoadScene("Next");
    runtime.Frame(0.25f);
    ASSERT_NE(drawnText(), nullptr);
    // Two frames have already run, one of them across the scene load; six more make eight, or 2 s.
    for (int i = 0; i < 6; ++i) {
        runtime.Frame(0.25f);
    }
    EXPECT_FALSE(toast.visible());
    EXPECT_EQ(drawnText(), nullptr);

    toast.Show("again");
    runtime.Frame(0.25f);
    ASSERT_NE(drawnText(), nullptr);
    EXPECT_EQ(drawnText()->text, "again");
}

}  // namespace
}  // namespace engine
