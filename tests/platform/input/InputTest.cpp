#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records, in each Update, what the game would read of one control.
class ButtonProbe : public Component {
public:
    ButtonProbe(Input& input, std::string name) : input_(input), name_(std::move(name)) {}
    void Update() override {
        std::string s;
        s += input_.GetButtonDown(name_) ? "D" : "-";
        s += input_.GetButton(name_) ? "H" : "-";
        s += input_.GetButtonUp(name_) ? "U" : "-";
        frames.push_back(s);
    }
    std::vector<std::string> frames;

private:
    Input& input_;
    std::string name_;
};

struct InputFrames : ::testing::Test {
    Runtime runtime;
    Input& input = runtime.AddService<Input>();
    ButtonProbe* jump = runtime.CreateObject("Probe")->AddComponent<ButtonProbe>(input, "Jump");

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(kFrame);
        }
    }
};

TEST_F(InputFrames, EdgesLastOneFrameAndATapIsDownThenUp) {
    const struct {
        const char* name;
        void (*feed)(Input&);
        std::vector<std::string> seen;
    } cases[] = {
        {"press then release later",
         [](Input& in) { in.Press("Jump", InputSource::Script); },
         {"DH-", "-H-", "-H-"}},
        {"tap", [](Input& in) { in.Tap("Jump"); }, {"DH-", "--U", "---"}},
        {"press and release together",
         [](Input& in) {
             in.Press("Jump");
             in.Release("Jump");
         },
         {"DH-", "--U", "---"}},
        {"two taps",
         [](Input& in) {
             in.Tap("Jump");
             in.Tap("Jump");
         },
         {"DH-", "--U", "DH-", "--U", "---"}},
        {"key bound to the button",
         [](Input& in) {
             in.KeyDown("Space");
             in.KeyDown("Space");  // a key repeat
             in.KeyUp("Space");
         },
         {"DH-", "--U", "---"}},
    };
    for (const auto& c : cases) {
        jump->frames.clear();
        c.feed(input);
        Frames(static_cast<int>(c.seen.size()));
        EXPECT_EQ(jump->frames, c.seen) << c.name;
        input.ReleaseAll(InputSource::Script);
        Frames(2);
    }
}

TEST_F(InputFrames, EachSourceHoldsOnItsOwn) {
    input.KeyDown("Space");                    // keyboard, through the binding
    input.Press("Jump", InputSource::Script);  // and the script
    Frames(1);
    input.KeyUp("Space");
    Frames(1);
    EXPECT_TRUE(input.GetButton("Jump"));  // the script still holds it
    EXPECT_FALSE(input.GetButtonUp("Jump"));
    input.Release("Jump", InputSource::Script);
    Frames(1);
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetButton("Jump"));

    // Two keys bound to one button: it stays down until both are up.
    input.BindKey("J", "Jump");
    input.KeyDown("Space");
    input.KeyDown("J");
    input.KeyUp("Space");
    Frames(2);
    EXPECT_TRUE(input.GetButton("Jump"));
    input.KeyUp("J");
    Frames(1);
    EXPECT_FALSE(input.GetButton("Jump"));

    // Losing focus lets go of every key, even one whose press has not been applied yet.
    input.KeyDown("W");
    Frames(1);
    input.KeyDown("Space");
    input.ReleaseAll(InputSource::Keyboard);
    Frames(3);
    EXPECT_FALSE(input.GetButton("Jump"));
    EXPECT_FALSE(input.GetKey("W"));
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);

    // Keys are controls of their own name: the back key is "Escape".
    input.Tap("Escape");
    Frames(1);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_FALSE(input.GetKeyDown("Nothing"));
}

TEST_F(InputFrames, AxesTakeTheStrongestSourceAndResetToZero) {
    input.SetAxis("Horizontal", 0.4f, InputSource::Game);
    input.SetAxis("Horizontal", -0.6f, InputSource::Script);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f);  // axes apply at once

    input.KeyDown("D");
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.KeyDown("A");
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.6f);  // the keys cancel out

    input.ResetInputAxes();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    input.KeyUp("A");
    Frames(1);
    // Held keys come back next frame; values that were set stay at 0.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
    input.KeyUp("D");
    Frames(1);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);

    input.SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Unknown"), 0.0f);

    input.GamepadAxis("lefty", -0.8f);  // stick pushed up
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.8f);
    input.GamepadAxis("lefty", 0.1f);  // inside the dead zone
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
}

TEST_F(InputFrames, PointerEdgesPositionAndDrag) {
    input.SetScreenSize(1920, 1080);
    input.PointerDown({100, 100});
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.pointerDelta(), (Vector2{0, 0}));  // a new touch is no movement
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

    input.PointerMove({130, 90});
    input.PointerMove({150, 80});
    Frames(1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.pointerDelta(), (Vector2{50, -20}));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);
    Frames(1);
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);  // movement lasts its frame

    // A quick click: down one frame, up the next, at the release position.
    input.PointerUp({150, 80});
    input.PointerDown({400, 300});
    input.PointerUp({400, 300});
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.pointerPressPosition(), (Vector2{400, 300}));
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.touchCount(), 0);

    // On a screen half as high a pixel of movement counts double.
    input.SetScreenSize(960, 540);
    input.PointerMove({410, 300});
    Frames(1);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
    input.SetScreenSize(1920, 1080);

    // Window pixels count from the top.
    EXPECT_EQ(input.FromWindowPixels(10, 0), (Vector2{10, 1080}));
}

}  // namespace
}  // namespace engine::testing
