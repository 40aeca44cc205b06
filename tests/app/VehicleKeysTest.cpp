/*
 * Checks that VehicleStickPresser turns the Horizontal and Vertical axes into presses of the
 * vehicle panel's four hold buttons while that panel shows. The fixture builds a small HUD, Stick
 * sets both axes as a gamepad would and runs one frame, and the tests then read each button's
 * pressed flag. An axis keeps its value until it is set again, which the test of the hidden panel
 * relies on.
 */
#include <gtest/gtest.h>

#include "app/KeyBindings.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HoverControlButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/FrameDriver.h"

namespace app {
namespace {

using engine::GameObject;
using engine::HoverControlButton;
using engine::Vector2;

// The vehicle panel of the HUD: a group with the four hold buttons, shown or not by its
// opacity, and a button of the hero's panel that happens to be called "Left" too.
class VehicleKeysTest : public ::testing::Test {
protected:
    VehicleKeysTest() {
        input.SetScreenSize(1920, 1080);
        GameObject* canvas = runtime.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        panel = Widget("CarControls", canvas, {}, {1920, 1080});
        group = panel->AddComponent<engine::CanvasGroup>();
        // The two arrays run in parallel: names[i] is the object's name and slots[i] the member
        // that receives its button.
        const char* names[] = {"Gas", "Reverse", "Left", "Right"};
        HoverControlButton** slots[] = {&gas, &reverse, &left, &right};
        for (int i = 0; i < 4; ++i) {
            // The centres lie at x = -600, -300, 0 and 300; at a width of 150 the buttons do not
            // overlap.
            GameObject* b = Widget(names[i], panel, {-600.0f + 300.0f * i, -300}, {150, 150});
            b->AddComponent<engine::Image>();
            *slots[i] = b->AddComponent<HoverControlButton>();
        }
        // It hangs from the canvas and not from the panel, so a search by name over the whole
        // scene would find two objects called "Left". The counter shows whether the wrong one was
        // pressed.
        GameObject* other = Widget("Left", canvas, {0, 300}, {150, 150});
        other->AddComponent<engine::Image>();
        heroLeft = other->AddComponent<engine::Button>();
        heroLeft->onPress.AddListener("count", [this] { ++heroLeftPresses; });
        runtime.AddService<VehicleStickPresser>(runtime);
    }
    GameObject* Widget(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* o = runtime.CreateObject(name, parent->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return o;
    }
    void Frames(int n) { engine::testing::RunFrameSteps(runtime, n, 1.0f / 60.0f); }
    // Both axes are set on every call, so nothing is left over from an earlier push, and one frame
    // has to be enough for the buttons to follow.
    void Stick(float horizontal, float vertical) {
        input.SetAxis("Horizontal", horizontal, engine::InputSource::Gamepad);
        input.SetAxis("Vertical", vertical, engine::InputSource::Gamepad);
        Frames(1);
    }

    // The order of these members matters: input and ui are made from runtime, and ui also needs
    // input. All three are ready before the constructor's body uses them.
    engine::Runtime runtime;
    engine::Input& input = runtime.AddService<engine::Input>();
    engine::UiSystem& ui = runtime.AddService<engine::UiSystem>(runtime, input);
    GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    HoverControlButton *gas = nullptr, *reverse = nullptr, *left = nullptr, *right = nullptr;
    engine::Button* heroLeft = nullptr;
    int heroLeftPresses = 0;
};

TEST_F(VehicleKeysTest, TheMovementAxesHoldTheVehiclePanelsButtonsWhileItShows) {
    // The rows run one after another on the same buttons, so each also checks letting go: after
    // {1, 1} holds gas and right, the weak push of 0.2 must release both.
    const struct {
        float horizontal, vertical;
        bool gas, reverse, left, right;
    } cases[] = {
        {0, 1, true, false, false, false},        {0, -1, false, true, false, false},
        {-1, 0, false, false, true, false},       {1, 1, true, false, false, true},
        {0.2f, 0.2f, false, false, false, false},  // barely pushed: let go
        {0, 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        Stick(c.horizontal, c.vertical);
        EXPECT_EQ(gas->pressed, c.gas) << c.horizontal << "," << c.vertical;
        EXPECT_EQ(reverse->pressed, c.reverse) << c.horizontal << "," << c.vertical;
        EXPECT_EQ(left->pressed, c.left) << c.horizontal << "," << c.vertical;
        EXPECT_EQ(right->pressed, c.right) << c.horizontal << "," << c.vertical;
    }
    EXPECT_EQ(heroLeftPresses, 0) << "a button of another panel is no hold button";
}

TEST_F(VehicleKeysTest, OnFootTheAxesPressNothingAndAHiddenPanelLetsGo) {
    group->alpha = 0.0f;  // faded out: the hero walks
    // On a visible panel this push would hold gas and left.
    Stick(-1, 1);
    EXPECT_FALSE(gas->pressed);
    EXPECT_FALSE(left->pressed);
    EXPECT_EQ(heroLeftPresses, 0);

    group->alpha = 1.0f;
    // The stick is not set again: the push from above is still in force, and only the opacity has
    // changed.
    Frames(1);
    EXPECT_TRUE(gas->pressed) << "a stick still held presses once the panel shows";
    group->alpha = 0.0f;
    Frames(1);
    EXPECT_FALSE(gas->pressed) << "and lets go when it goes";
    EXPECT_FALSE(left->pressed);
}

}  // namespace
}  // namespace app
