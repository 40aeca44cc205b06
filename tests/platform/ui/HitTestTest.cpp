/*
 * Checks which widget a touch reaches, both for pointer input sent through the input service and
 * for ui.Click, which a driver uses to press a button by reference. ui.Click either refuses with a
 * message or queues a press and a release, so the listeners run only after frames have passed. A
 * table spoils one condition at a time on the same button, and the tests after it cover draw
 * order, covering pictures, labels and the pairing of press and release. The last tests build
 * their own Runtime, because what they check is how services, canvases and listeners are wired up.
 * Positions are screen pixels around the centre at 960, 540.
 */
#include <functional>

#include "platform/ui/UiEvent.h"

#include "tests/platform/ui/UiFixture.h"

namespace engine::testing {
namespace {

// A button on a panel that carries a canvas group; each case spoils one thing.
struct Spoiler {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits, without spaces.
    const char* name;
    // Gets all the parts, so that a case can spoil the one it is about and leave the others as
    // built.
    std::function<void(GameObject* panel, CanvasGroup* group, Button* button, Canvas* canvas)>
        apply;
    // Differs from clickable in one case, PictureRefusesTouches: the button counts as in play, but
    // no press can land on it.
    bool found;      // the driver finds it in play
    bool clickable;  // and a press reaches it
};

// The fixture is built anew for each row, so a spoiled panel or canvas never carries over into the
// next case.
class ButtonReach : public UiFixture, public ::testing::WithParamInterface<Spoiler> {};

TEST_P(ButtonReach, OnlyAButtonInPlayGetsTheClick) {
    GameObject* panel = Widget("Panel", nullptr, {}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    int clicks = 0;
    Button* button = MakeButton("Target", panel, &clicks);
    // Taken before the case is applied, so the touch lands where the button stood even after it is
    // switched off or scaled flat.
    const Vector2 centre = Centre(button);
    GetParam().apply(panel, group, button, canvas);

    EXPECT_EQ(ui.FindButtonsByPath("Canvas/Panel/Target").size(), GetParam().found ? 1u : 0u);
    const UiClickResult result = ui.Click(button);
    EXPECT_EQ(result.ok, GetParam().clickable) << result.message;
    // Lets the driver's queued press and release play out before the real touch begins.
    Frames(2);
    Tap(centre);  // a real touch as well
    // One click from the driver and one from the touch. Both routes have to agree, so a spoiled
    // button gets neither.
    EXPECT_EQ(clicks, GetParam().clickable ? 2 : 0);
}

// The first row changes nothing: it shows that the set-up works, so a refusal in a later row comes
// from what that row spoils.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonReach,
    ::testing::Values(
        Spoiler{"InPlay", [](GameObject*, CanvasGroup*, Button*, Canvas*) {}, true, true},
        Spoiler{"Inactive",
                [](GameObject*, CanvasGroup*, Button* b, Canvas*) {
                    b->gameObject()->SetActive(false);
                },
                false, false},
        Spoiler{"PanelInactive",
                [](GameObject* p, CanvasGroup*, Button*, Canvas*) { p->SetActive(false); }, false,
                false},
        Spoiler{"ScaledToZeroOnOneAxis",
                [](GameObject*, CanvasGroup*, Button* b, Canvas*) {
                    // Zero on a single axis is enough: the button has no area left, so it is out
                    // of play as if it were inactive.
                    b->transform()->SetLocalScale({1, 0, 1});
                },
                false, false},
        Spoiler{"PanelScaledToZero",
                [](GameObject* p, CanvasGroup*, Button*, Canvas*) {
                    p->transform()->SetLocalScale({0, 0, 0});
                },
                false, false},
        Spoiler{"GroupLetsTouchesThrough",
                [](GameObject*, CanvasGroup* g, Button*, Canvas*) { g->blocksRaycasts = false; },
                false, false},
        Spoiler{"GroupTransparent",
                [](GameObject*, CanvasGroup* g, Button*, Canvas*) { g->alpha = 0; }, false, false},
        Spoiler{"GroupNotInteractable",
                [](GameObject*, CanvasGroup* g, Button*, Canvas*) { g->interactable = false; },
                false, false},
        Spoiler{"NotInteractable",
                [](GameObject*, CanvasGroup*, Button* b, Canvas*) { b->interactable = false; },
                false, false},
        Spoiler{"ButtonDisabled",
                [](GameObject*, CanvasGroup*, Button* b, Canvas*) { b->SetEnabled(false); }, false,
                false},
        Spoiler{"PictureRefusesTouches",
                [](GameObject*, CanvasGroup*, Button* b, Canvas*) {
                    // The picture is what a touch lands on. The button is still listed, but
                    // without a graphic that takes touches ui.Click refuses it.
                    b->GetComponent<Image>()->raycastTarget = false;
                },
                true, false},
        Spoiler{"CanvasDisabled",
                [](GameObject*, CanvasGroup*, Button*, Canvas* c) { c->SetEnabled(false); }, false,
                false},
        Spoiler{"DisabledGroupHasNoEffect",
                [](GameObject*, CanvasGroup* g, Button*, Canvas*) {
                    // These two settings each put the button out of reach in the rows above; on a
                    // disabled group they must count for nothing.
                    g->alpha = 0;
                    g->blocksRaycasts = false;
                    g->SetEnabled(false);
                },
                true, true}),
    [](const ::testing::TestParamInfo<Spoiler>& param) { return std::string(param.param.name); });

struct HitTest : UiFixture {};

TEST_F(HitTest, TheTopmostWidgetWins) {
    int under = 0, over = 0, child = 0;
    Button* a = MakeButton("Under", nullptr, &under);
    MakeButton("Over", nullptr, &over, {30, 0});  // later sibling, drawn on top
    // Sits at the left of Under, clear of the points tapped to compare Under with Over.
    Button* inner = MakeButton("Inner", a->gameObject(), &child, {-30, 0}, {20, 20});

    Tap({960 + 10, 540});  // both Under and Over, not Inner
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(Centre(inner));  // a child draws over its parent
    EXPECT_EQ(child, 1);
    // At 915, 585, outside Inner, which covers 920 to 940 across and 530 to 550 up, and too far
    // left for Over.
    Tap({960 - 45, 540 + 45});  // only Under
    EXPECT_EQ(under, 1);

    // Moving Under to the end of the siblings puts it on top.
    a->transform()->SetAsLastSibling();
    // The same point as the first tap. It now goes to Under, and Over keeps its single click.
    Tap({960 + 10, 540});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
}

TEST_F(HitTest, SortingOrderThenOverlayDecideBetweenCanvases) {
    int first = 0, second = 0, camera = 0;
    MakeButton("A", nullptr, &first);
    GameObject* top = MakeCanvas("Popup");
    MakeButton("B", top, &second);
    Tap({960, 540});
    EXPECT_EQ(second, 1);  // same order: the canvas that came later draws later

    // Puts the older canvas in front again: sorting order counts before the order of creation.
    canvas->sortingOrder = 5;
    Tap({960, 540});
    EXPECT_EQ(first, 1);

    // A camera canvas draws under every overlay whatever its sorting order.
    GameObject* camObject = runtime.CreateObject("Camera");
    auto* cameraComponent = camObject->AddComponent<RectTransform>();  // any component will do
    GameObject* world = MakeCanvas("WorldUi");
    auto* worldCanvas = world->GetComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    worldCanvas->worldCamera = cameraComponent;
    // Far above the 5 of the first canvas, yet the tap below still goes to the overlay, so the
    // render mode is compared before the sorting order.
    worldCanvas->sortingOrder = 100;
    MakeButton("C", world, &camera);
    Tap({960, 540});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(camera, 0);

    // With its camera off, a camera canvas is neither drawn nor touched.
    canvasObject->SetActive(false);
    // With both overlays off nothing covers the camera canvas, so a tap that misses it can only be
    // due to the camera being off.
    top->SetActive(false);
    camObject->SetActive(false);
    Tap({960, 540});
    EXPECT_EQ(camera, 0);
    // Switching the camera object back on is the only change before the next tap, and that tap
    // gets through.
    camObject->SetActive(true);
    Tap({960, 540});
    EXPECT_EQ(camera, 1);
}

TEST_F(HitTest, APictureWithoutHandlerCoversAndATouchThroughGroupDoesNot) {
    int clicks = 0;
    Button* button = MakeButton("Play", nullptr, &clicks);
    // A larger picture made after the button, so it lies over all of it. It has no handler, but it
    // stops touches all the same.
    GameObject* cover = Picture("Cover", nullptr, {}, {300, 300})->gameObject();

    const UiClickResult refused = ui.Click(button);
    EXPECT_FALSE(refused.ok);
    // The refusal names the reason and the path of the covering widget, so that whoever drives the
    // interface can see what is in the way.
    EXPECT_NE(refused.message.find("covered"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("Canvas/Cover"), std::string::npos) << refused.message;
    Tap(Centre(button));
    EXPECT_EQ(clicks, 0);

    // The group sits on the cover itself and lets touches through to what lies behind, with the
    // picture still in place.
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(ui.Click(button).ok);
    Frames(2);
    // Exactly one click: the refused attempt left nothing in the queue to arrive late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, ALabelOnAButtonPassesTheTouchToTheButton) {
    int clicks = 0;
    Button* button = MakeButton("Play", nullptr, &clicks, {}, {300, 100});
    auto* label = Widget("Label", button->gameObject(), {}, {300, 100})->AddComponent<Text>();
    label->text = "PLAY";
    // The label is as large as the button and drawn over it, so it is the graphic hit. The handler
    // is a separate result, found on the label's parent.
    EXPECT_EQ(ui.HitTest({960, 540}).graphic, label);
    EXPECT_EQ(ui.HitTest({960, 540}).handler, button);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    int left = 0, right = 0, presses = 0, releases = 0;
    Button* a = MakeButton("Left", nullptr, &left, {-200, 0});
    MakeButton("Right", nullptr, &right, {200, 0});
    a->onPress.AddListener([&] { ++presses; });
    a->onRelease.AddListener([&] { ++releases; });

    // 760 is the centre of Left, 200 pixels left of the middle, and 1160 is the centre of Right.
    input.PointerDown({760, 540});
    Frames(1);
    EXPECT_TRUE(a->isPressed());
    Frames(1);  // the next layout tints it
    EXPECT_EQ(a->GetComponent<Image>()->tint(), a->colors.pressedColor);
    // The move and the release arrive in the same frame, over Right. Left gets its onRelease but
    // no onClick, and Right gets no click because the press was not on it.
    input.PointerMove({1160, 540});
    input.PointerUp({1160, 540});
    Frames(2);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);  // the release goes to the pressed button wherever it lands
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(HitTest, TheDriverFindsButtonsByOperationAndClicksOverTwoFrames) {
    struct Menu : Component {
        // Binding the name is what lets AddOperation find the method by its text.
        Menu() { Bind("AcceptPrivacy", &Menu::AcceptPrivacy); }
        void AcceptPrivacy() { ++accepted; }
        int accepted = 0;
        int level = 0;
    };
    auto* menu = runtime.CreateObject("Menu")->AddComponent<Menu>();
    int unused = 0;
    Button* accept = MakeButton("Accept", nullptr, &unused, {-300, 0});
    // MakeButton has wired the click to the counter. Removing that leaves the operation as the one
    // thing the button calls, which the searches and the dump rely on.
    accept->onClick.RemoveAllListeners();
    accept->onClick.AddOperation(menu, "AcceptPrivacy");
    for (int level = 1; level <= 3; ++level) {
        Button* b = MakeButton("Level" + std::to_string(level), nullptr, &unused,
                               {static_cast<float>(level) * 120.0f, 0});
        b->onClick.RemoveAllListeners();
        // The text is a label for searches and dumps and the lambda does the work, so the two have
        // to agree. level is captured by value because the loop variable is gone by the time of
        // the click.
        b->onClick.AddListener("OnLevelButtonClick(" + std::to_string(level) + ")",
                               [menu, level] { menu->level = level; });
    }

    ASSERT_EQ(ui.FindButtonsByOperation("AcceptPrivacy").size(), 1u);
    EXPECT_TRUE(ui.FindButtonsByOperation("OnLevelButtonClick").empty());  // the argument counts
    const std::vector<Button*> third = ui.FindButtonsByOperation("OnLevelButtonClick(3)");
    ASSERT_EQ(third.size(), 1u);

    // Both clicks are queued before a frame runs. Frames 1 and 2 press and release Level3, frames
    // 3 and 4 do the same for Accept.
    ASSERT_TRUE(ui.Click(third[0]).ok);
    ASSERT_TRUE(ui.Click(ui.FindButtonsByOperation("AcceptPrivacy")[0]).ok);
    Frames(1);
    EXPECT_EQ(menu->level, 0);  // pressed in this frame, released in the next
    Frames(1);
    EXPECT_EQ(menu->level, 3);
    EXPECT_EQ(menu->accepted, 0);  // the second click waits for the first
    Frames(2);
    EXPECT_EQ(menu->accepted, 1);

    // The dump names what each button calls.
    FieldRecorder dump;
    // Shows the listener by the text it was added with, argument included, which is the same text
    // that FindButtonsByOperation matches.
    third[0]->DumpObjectFields(dump);
    EXPECT_EQ(dump.fields["onClick"], "[OnLevelButtonClick(3)]");
    EXPECT_EQ(dump.fields["interactable"], "true");
}

TEST_F(HitTest, ClickRefusesButtonsOffScreenOrWithoutAPicture) {
    int clicks = 0;
    // 2000 units right of the centre is far beyond the right edge of a screen 1920 wide.
    Button* away = MakeButton("Away", nullptr, &clicks, {2000, 0});
    EXPECT_NE(ui.Click(away).message.find("off screen"), std::string::npos);
    // Has a rectangle and a button but no graphic, so there is nothing for a touch to land on.
    Button* bare = Widget("Bare", nullptr)->AddComponent<Button>();
    EXPECT_NE(ui.Click(bare).message.find("no touch-accepting picture"), std::string::npos);
    EXPECT_FALSE(ui.Click(nullptr).ok);
}

// Wiring mistakes stop the program: the interface must read the pointer after the input
// layer has rolled its frame, and a listener must name an operation that exists.
TEST(UiWiring, MistakesStopTheProgram) {
    // EXPECT_DEATH runs the block in a child process, so the runtime is built inside it and the
    // abort leaves this process running.
    EXPECT_DEATH(
        {
            Runtime runtime;
            Input input;  // never added to the runtime: its frame never advances
            runtime.AddService<UiSystem>(runtime, input);
            runtime.Frame(kFrame);
        },
        "Input service must be added");
    Runtime runtime;
    auto* target = runtime.CreateObject("Menu")->AddComponent<RectTransform>();
    UiEvent<> event;
    // The stop comes while the listener is being added, not at the first click. RectTransform
    // serves as a target that has no operation called OnPlay.
    EXPECT_DEATH(event.AddOperation(target, "OnPlay"), "unknown operation OnPlay");
}

// The canvas and its child are created before UiSystem is added, so the system has to pick up what
// is already in the scene and not just later arrivals.
TEST(UiWiring, CanvasesInPlayBeforeTheSystemAreDrawn) {
    Runtime runtime;
    Input& input = runtime.AddService<Input>();
    GameObject* early = runtime.CreateObject("Early");
    early->AddComponent<Canvas>();
    // The canvas has no rectangle of its own; a full-screen child still covers the screen.
    GameObject* backdrop = runtime.CreateObject("Backdrop", early->transform());
    auto* rt = backdrop->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the child over the whole area,
    // which gives the bounds 0, 0, 1920, 1080 below.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>();
    // Added after Input, in line with the rule above that the interface reads the pointer once the
    // input layer has rolled its frame.
    UiSystem& ui = runtime.AddService<UiSystem>(runtime, input);
    runtime.Frame(kFrame);
    ASSERT_EQ(ui.drawList().size(), 1u);
    EXPECT_EQ(ui.drawList()[0].bounds, (UiRect{0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace engine::testing
