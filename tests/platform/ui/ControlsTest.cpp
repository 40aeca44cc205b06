#include "platform/ui/DragLookArea.h"
#include "platform/ui/HoverControlButton.h"
#include "platform/ui/Joystick.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct Groups : UiFixture {};

TEST_F(Groups, OpacityMultipliesDownNestedGroups) {
    GameObject* outer = Widget("Outer", nullptr);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = Widget("Inner", outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* icon = Picture("Icon", inner);
    icon->color = {1, 1, 1, 0.8f};
    GameObject* own = Widget("Own", outer);
    own->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    Image* badge = Picture("Badge", own);

    const std::vector<UiDrawItem>& items = ui.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
    EXPECT_EQ(items[1].graphic, badge);
    EXPECT_FLOAT_EQ(items[1].alpha, 1.0f);

    // A fade to 0 takes the panel out of the drawing and out of play; a group that
    // ignores its parents still shows.
    outer->GetComponent<CanvasGroup>()->alpha = 0.0f;
    const std::vector<UiDrawItem>& faded = ui.BuildDrawList();
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_EQ(faded[0].graphic, badge);
    EXPECT_EQ(ui.HitTest(Centre(icon)).graphic, badge);
}

struct HoldButton : UiFixture {
    HoverControlButton* gas = nullptr;
    void SetUp() override {
        gas = Picture("Gas", nullptr)->gameObject()->AddComponent<HoverControlButton>();
    }
};

TEST_F(HoldButton, ValueRampsByThreePerSecond) {
    input.PointerDown(Centre(gas));
    Frames(1);  // pressed at the start of this frame; its Update already rises
    EXPECT_TRUE(gas->pressed);
    EXPECT_NEAR(gas->value, 0.05f, 1e-6f);
    Frames(9);
    EXPECT_NEAR(gas->value, 0.5f, 1e-5f);
    Frames(11);
    EXPECT_EQ(gas->value, 1.0f);  // held at the top

    input.PointerUp({10, 10});  // released away from it: still its release
    Frames(1);
    EXPECT_FALSE(gas->pressed);
    Frames(9);
    EXPECT_NEAR(gas->value, 0.5f, 1e-5f);
    Frames(11);
    EXPECT_EQ(gas->value, 0.0f);

    // Leaving play while held lets go.
    input.PointerDown(Centre(gas));
    Frames(1);
    gas->gameObject()->SetActive(false);
    EXPECT_FALSE(gas->pressed);
}

struct Stick : UiFixture {
    Joystick* stick = nullptr;
    RectTransform* knob = nullptr;
    void SetUp() override {
        // 200 wide: a radius of 100 pixels around the screen's centre.
        GameObject* o = Picture("Joystick", nullptr, {}, {200, 200})->gameObject();
        stick = o->AddComponent<Joystick>();
        knob = Picture("Handle", o, {}, {80, 80})->rectTransform();
        stick->handle = knob;
    }
    void Drag(Vector2 offset) {
        input.PointerMove(Vector2{960, 540} + offset);
        Frames(1);
    }
    void ExpectAxes(float h, float v) {
        EXPECT_NEAR(input.GetAxis("Horizontal"), h, 1e-5f);
        EXPECT_NEAR(input.GetAxis("Vertical"), v, 1e-5f);
    }
};

TEST_F(Stick, DraggingFeedsTheAxesAndReleaseCentres) {
    input.PointerDown({960, 540});
    Frames(1);
    ExpectAxes(0, 0);
    Drag({100, 0});
    ExpectAxes(1, 0);
    Drag({300, 300});  // beyond the rim: the direction, at full length
    ExpectAxes(0.70710677f, 0.70710677f);
    Drag({50, -25});
    ExpectAxes(0.5f, -0.25f);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{50, -25}));

    input.PointerUp({1010, 515});
    Frames(1);
    ExpectAxes(0, 0);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(Stick, AnUnusableStickFeedsNothing) {
    stick->usable = false;
    input.PointerDown({1000, 540});
    Frames(1);
    Drag({80, 0});
    ExpectAxes(0, 0);
    input.PointerUp({1040, 540});
    Frames(1);

    // Made unusable in the middle of a drag (a rope flight begins): back to 0 at once.
    stick->usable = true;
    input.PointerDown({960, 540});
    Frames(1);
    Drag({0, 100});
    ExpectAxes(0, 1);
    stick->usable = false;
    Frames(1);
    ExpectAxes(0, 0);
    Drag({0, 50});
    ExpectAxes(0, 0);
}

TEST_F(Stick, HidingTheStickMidDragCentresIt) {
    input.PointerDown({960, 540});
    Frames(1);
    Drag({-100, 0});
    ExpectAxes(-1, 0);
    stick->gameObject()->SetActive(false);
    ExpectAxes(0, 0);
}

TEST_F(Stick, StartPositionsPlaceTheStickForEachLayout) {
    auto* rt = stick->GetComponent<RectTransform>();
    stick->leftStartPosition = {250, 250};
    stick->rightStartPosition = {-250, 250};
    rt->SetAnchors({1, 0}, {1, 0});
    rt->SetPivot({1, 0});
    stick->SetRightStartPosition();
    EXPECT_EQ(rt->screenRect().max(), (Vector2{1920 - 250, 450}));
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    stick->SetLeftStartPosition();
    EXPECT_EQ(rt->screenRect().min(), (Vector2{250, 250}));
}

// The look area beside a movement stick: dragging the area turns the view through the look
// axes the controls feed, dragging the stick feeds movement only.
struct LookArea : UiFixture {
    DragLookArea* area = nullptr;
    void SetUp() override {
        // The left half of the screen is the stick, the right half the look area.
        Picture("Joystick", nullptr, {-480, 0}, {960, 1080})
            ->gameObject()
            ->AddComponent<Joystick>();
        area = Picture("DragCamera", nullptr, {480, 0}, {960, 1080})
                   ->gameObject()
                   ->AddComponent<DragLookArea>();
    }
    float LookX() const { return input.GetAxisFromControls("Mouse X"); }
};

TEST_F(LookArea, OnlyDragsOfTheAreaFeedTheLookAxesAndTheyStopWithTheDrag) {
    input.PointerDown({400, 540});
    Frames(1);
    input.PointerMove({500, 540});
    Frames(1);
    EXPECT_GT(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(LookX(), 0.0f);  // the raw pointer axis moves, the controls' does not
    input.PointerUp({500, 540});
    Frames(1);

    input.PointerDown({1400, 540});
    Frames(1);
    input.PointerMove({1450, 560});
    Frames(1);
    EXPECT_NEAR(LookX(), 50.0f * input.pointerAxisSensitivity, 1e-4f);
    EXPECT_NEAR(input.GetAxisFromControls("Mouse Y"), 20.0f * input.pointerAxisSensitivity, 1e-4f);
    Frames(1);  // held still
    EXPECT_EQ(LookX(), 0.0f);
    input.PointerUp({1450, 560});
    Frames(1);

    // Scaled to zero (an attack is aiming) it takes no touch at all.
    area->transform()->SetLocalScale({0, 0, 0});
    input.PointerDown({1400, 540});
    Frames(1);
    input.PointerMove({1500, 540});
    Frames(1);
    EXPECT_EQ(LookX(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
