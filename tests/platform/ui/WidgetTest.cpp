/*
 * Checks single widgets by calling their setters or sending pointer events to the interface
 * system, then reading the state back. Most tests build their objects under the fixture's canvas,
 * where one unit is one screen pixel, so expected values can be worked out from positions and
 * sizes. The slider tests also record each reported value, which lets them compare the
 * notifications as well as the final state. Setters and pointer calls are expected to act at once;
 * frames are run only in the screen flash test, where time matters.
 */
#include <cmath>
#include <limits>

#include "platform/ui/ScreenFlash.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::testing {
namespace {

struct Widgets : UiFixture {};

TEST_F(Widgets, FillIsClampedToZeroToOne) {
    Image* bar = Picture("Bar", nullptr);
    const struct {
        float in;
        float out;
    } cases[] = {{-0.5f, 0.0f},
                 {0.0f, 0.0f},
                 {0.3f, 0.3f},
                 {1.0f, 1.0f},
                 {1.7f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f}};
    // Infinity must give 0 although 1.7 gives 1: a value that is not finite counts as empty and is
    // not clamped to the nearer end. A plain min/max clamp would fail on the last row.
    for (const auto& c : cases) {
        bar->SetFillAmount(c.in);
        EXPECT_EQ(bar->fillAmount(), c.out) << c.in;
    }
    // Refilling by small steps stops at exactly 1, as the rope bar's refill expects.
    bar->SetFillAmount(0.99f);
    // Two steps bring 0.99 to about 1 and five would bring it to 1.015, so the exact comparison
    // below holds only because each sum is cut to 1.
    for (int i = 0; i < 5; ++i) {
        bar->SetFillAmount(bar->fillAmount() + 0.005f);
    }
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(Widgets, NativeSizeTakesThePicturesPixels) {
    Image* flag = Picture("Flag", nullptr);
    auto* rt = flag->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});  // stretched over the canvas
    flag->sprite = {"flag_fr", {64, 40}};
    // The widget began at 100x100 and was then stretched; neither size may survive, whatever the
    // anchors were before.
    flag->SetNativeSize();
    EXPECT_EQ(rt->size(), (Vector2{64, 40}));
}

// The slider is 1000 pixels wide and its range ends at 10, so one unit of value covers 100 pixels.
// The listener is added after the range is set, so `reported` starts empty in each test.
struct SliderEvents : UiFixture {
    Slider* slider = nullptr;
    std::vector<float> reported;
    void SetUp() override {
        GameObject* o = Picture("Sensitivity", nullptr, {}, {1000, 40})->gameObject();
        slider = o->AddComponent<Slider>();
        slider->SetMaxValue(10.0f);
        slider->onValueChanged.AddListener([this](float v) { reported.push_back(v); });
    }
};

TEST_F(SliderEvents, ValueIsClampedAndOnlyRealChangesAreReported) {
    slider->SetValue(5.0f);
    slider->SetValue(5.0f);
    slider->SetValue(20.0f);
    slider->SetValue(30.0f);  // still 10
    slider->SetValue(-4.0f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());  // refused
    slider->SetValueWithoutNotify(7.0f);
    // Six calls to SetValue give three reports: the second 5 and the 30 leave the value where it
    // was, and the NaN leaves the 0 in place. The silent setter then moves the value to 7 without
    // an entry.
    EXPECT_EQ(reported, (std::vector<float>{5.0f, 10.0f, 0.0f}));
    EXPECT_EQ(slider->value(), 7.0f);

    slider->SetMaxValue(6.0f);  // shrinking the range moves the value and says so
    slider->SetMaxValue(8.0f);  // widening it does not
    // The silently set 7 is cut to 6 and reported as the fourth entry; with the limit at 8 the
    // value stays 6, so no fifth one follows.
    EXPECT_EQ(reported.back(), 6.0f);
    EXPECT_EQ(reported.size(), 4u);
}

TEST_F(SliderEvents, WholeNumbersRoundHalvesToEven) {
    slider->SetWholeNumbers(true);
    const struct {
        float in;
        float out;
    } cases[] = {{3.4f, 3.0f}, {3.5f, 4.0f}, {2.5f, 2.0f}, {9.6f, 10.0f}, {12.0f, 10.0f}};
    // 2.5 is the telling row: rounding halves up would give 3, while 3.5 gives 4 under both rules.
    // The 12 shows that the range still caps a whole number.
    for (const auto& c : cases) {
        slider->SetValue(c.in);
        EXPECT_EQ(slider->value(), c.out) << c.in;
    }
}

TEST_F(SliderEvents, APressSetsTheValueUnderThePointer) {
    // The slider spans x 460..1460 on screen.
    ui.PointerDown({710, 540});
    // 710 lies 250 pixels from the left end, a quarter of the width, hence 2.5.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // 1600 is past the right end at 1460. The drag keeps hold of the slider outside its rectangle,
    // and the value stops at the maximum.
    ui.PointerMove({1600, 540});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    ui.PointerUp({1600, 540});
    slider->interactable = false;
    // A click in the middle would set 5 if the slider still reacted.
    ui.ClickAt({960, 540});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(Widgets, DumpFieldsOfTextPictureGroupAndButton) {
    GameObject* panel = Widget("Panel", nullptr);
    panel->AddComponent<CanvasGroup>()->alpha = 1.5f;
    auto* coins = Widget("Coins", panel)->AddComponent<Text>();
    coins->text = "1250";
    Image* bar = Picture("Bar", panel);
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.25f);
    Image* plain = Picture("Plain", panel);

    FieldRecorder p, t, b, i;
    panel->GetComponent<CanvasGroup>()->DumpObjectFields(p);
    coins->DumpObjectFields(t);
    bar->DumpObjectFields(b);
    plain->DumpObjectFields(i);
    // The recorder keeps numbers as std::to_string text, so the expected values go through the
    // same call. The alpha of 1.5 is dumped as 1.
    EXPECT_EQ(p.fields["alpha"], std::to_string(1.0f));
    EXPECT_EQ(t.fields["text"], "1250");
    EXPECT_EQ(b.fields["fill"], std::to_string(0.25f));
    EXPECT_TRUE(i.fields.empty());

    int clicks = 0;
    Button* buy = MakeButton("Buy", panel, &clicks);
    // Only the group above the button is switched off, not the button itself, so the dumped field
    // has to combine both.
    panel->GetComponent<CanvasGroup>()->interactable = false;
    FieldRecorder d;
    buy->DumpObjectFields(d);
    EXPECT_EQ(d.fields["interactable"], "false");  // what a touch would meet
}

TEST(UiEventTest, ListenersMayClearOrExtendTheListTheyRunFrom) {
    UiEvent<> event;
    int first = 0, second = 0, late = 0;
    event.AddListener("First", [&] {
        ++first;
        // The listener goes on using its captures after clearing the list it is stored in, so the
        // event must keep the running callable alive until it returns.
        event.RemoveAllListeners();
        event.AddListener("Late", [&] { ++late; });
    });
    event.AddListener("Second", [&] { ++second; });
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);  // removed before its turn
    EXPECT_EQ(late, 0);    // added while running: from the next call on
    EXPECT_EQ(event.labels(), (std::vector<std::string>{"Late"}));
    event.Invoke();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(first, 1);
}

// A flash shows at once, fades in real time even while paused and switches itself off.
TEST_F(UiFixture, AScreenFlashFadesOutInRealTimeAndSwitchesItselfOff) {
    GameObject* o = Picture("BloodHit", nullptr, {}, {1920, 1080})->gameObject();
    auto* group = o->AddComponent<CanvasGroup>();
    auto* flash = o->AddComponent<ScreenFlash>();
    o->SetActive(false);
    runtime.SetTimeScale(0.0f);
    // The object is inactive and game time stands still, so the flash has to activate the object
    // itself and cannot count on scaled time.
    flash->Flash(0.8f, 0.5f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    flash->Flash(0.3f, 0.5f);  // a weaker hit does not dim it
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    Frames(15);  // a quarter of a second
    // Half of the 0.5 seconds has passed, so 0.8 has fallen to 0.4. One frame changes alpha by
    // about 0.027, so the tolerance allows for being one frame off.
    EXPECT_NEAR(group->alpha, 0.4f, 0.03f);
    Frames(20);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace engine::testing
