#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/Runtime.h"
#include "platform/services/Toast.h"

namespace engine {
namespace {

class ToastTest : public ::testing::Test {
protected:
    ToastTest() : toast(runtime.AddService<Toast>()) {}
    void Frames(int count, float step = 0.25f) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(step);
        }
    }
    Runtime runtime;
    Toast& toast;
};

TEST_F(ToastTest, AToastShowsForItsDurationInRealTimeEvenWhenPaused) {
    runtime.SetTimeScale(0.0f);
    toast.Show("No Internet Available");
    EXPECT_TRUE(toast.visible());
    EXPECT_EQ(toast.text(), "No Internet Available");
    EXPECT_FLOAT_EQ(toast.remaining(), Toast::kShortSeconds);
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
    EXPECT_FLOAT_EQ(toast.remaining(), 1.0f);
    Frames(4);
    EXPECT_FALSE(toast.visible());
    EXPECT_EQ(toast.shownCount(), 2);
}

TEST_F(ToastTest, ADurationThatIsNotATimeGivesTheShortOne) {
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        toast.Show("x", bad);
        EXPECT_FLOAT_EQ(toast.duration(), Toast::kShortSeconds);
    }
}

}  // namespace
}  // namespace engine
