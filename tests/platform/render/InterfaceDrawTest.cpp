/*
 * Draws interface widgets in a real SDL window and feeds it synthetic SDL events, then checks
 * pixels, button handlers and input state. Events go into SDL's queue, PumpEvents passes them to
 * the window's Input, and a runtime frame lets the UiSystem act on them. Keys and gamepad buttons
 * press a matching control if one is showing and otherwise hold a virtual button. The last test
 * checks when a camera's picture is reused. Widgets are placed from the canvas centre with y
 * upwards, and helpers convert those positions to window pixels.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/WindowTestFixture.h"

namespace engine {
namespace {

// An interface over the fixture's scene: a canvas in screen pixels (its centre at the
// screen's centre) and widgets placed from that centre.
class InterfaceTest : public WindowTest {
protected:
    void SetUp() override {
        // Has to run first, since it sets up the window and camera used below.
        WindowTest::SetUp();
        // A plain black background gives the pixel checks a known colour wherever no widget is
        // drawn.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        ui = &runtime.AddService<UiSystem>(runtime, window->input());
        GameObject* canvasObject = runtime.CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        auto* canvas = canvasObject->AddComponent<Canvas>();
        // One canvas unit stays one pixel, which the conversions in AtCanvas and Mouse depend on.
        canvas->uiScaleMode = ScaleMode::ConstantPixelSize;
        root = canvasObject->transform();
    }

    GameObject* Widget(const std::string& name, Vector2 centre, Vector2 size,
                       Transform* parent = nullptr) {
        // Without a parent the widget hangs directly under the canvas, so its position counts from
        // the screen's centre.
        GameObject* o = runtime.CreateObject(name, parent != nullptr ? parent : root);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return o;
    }
    Image* Rect(const std::string& name, Vector2 centre, Vector2 size, Color color) {
        auto* image = Widget(name, centre, size)->AddComponent<Image>();
        image->color = color;
        return image;
    }
    Button* ButtonAt(const std::string& name, Vector2 centre, Color color = Color::blue()) {
        Image* image = Rect(name, centre, {80, 40}, color);
        auto* button = image->gameObject()->AddComponent<Button>();
        button->transition = Transition::None;
        return button;
    }
    // The pixel at a canvas position.
    Pixel AtCanvas(Vector2 p) const {
        // Canvas y grows upwards but pixel rows grow downwards. The extra 1 is there because the
        // canvas unit from 0 to 1 is the row just above the middle, kHeight / 2 - 1.
        return At(kWidth / 2 + static_cast<int>(p.x), kHeight / 2 - 1 - static_cast<int>(p.y));
    }
    // SDL copies the event into its queue, so a caller can alter its own copy and push it again.
    // The frame at the end means that handlers have run by the time this returns.
    void Push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(window->PumpEvents());
        runtime.Frame(1.0f / 60.0f);
    }
    void Mouse(Uint32 type, Vector2 canvasPoint) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // Uses the same conversion as AtCanvas but without the extra row, as this gives a pointer
        // position and not a pixel to read.
        e.button.x = kWidth / 2 + static_cast<int>(canvasPoint.x);
        e.button.y = kHeight / 2 - static_cast<int>(canvasPoint.y);
        Push(e);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        // Only the key code is filled in. The scancode stays zero, so these tests cover a mapping
        // by key code.
        e.key.keysym.sym = key;
        Push(e);
    }

    UiSystem* ui = nullptr;
    Transform* root = nullptr;
};

TEST_F(InterfaceTest, ImagesTextsFillsAndOpacityDraw) {
    const Color teal{0.1f, 0.6f, 0.5f, 1.0f};
    Rect("Button", {-90, 60}, {100, 50}, teal);

    // The bar spans x from 0 to 120. Half filled from the left it is green up to 60, so the probes
    // at 20 and 100 fall on either side of the edge.
    Image* bar = Rect("Bar", {60, 60}, {120, 30}, Color::green());
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0.5f);

    // The dial spans x from -120 to -60, and the probes at -110 and -70 lie 20 pixels either side
    // of its centre.
    Image* dial = Rect("Dial", {-90, -60}, {60, 60}, Color::white());
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = 0;  // from the bottom, clockwise: the left half at one half
    dial->SetFillAmount(0.5f);

    RenderWorld::Of(runtime).SetPicture("RedPicture", Texture2D::Solid(Color::red()));
    // The image finds the picture by the name it was registered under, and the white tint leaves
    // the red unchanged.
    Rect("Picture", {0, 60}, {30, 30}, Color::white())->sprite = {"RedPicture", {4, 4}};

    Image* faded = Rect("Faded", {0, -60}, {30, 30}, Color::white());
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;

    auto* label = Widget("Label", {80, -60}, {120, 50})->AddComponent<Text>();
    label->text = "Hello";
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;

    Draw();
    EXPECT_LE(AtCanvas({-90, 60}).DistanceTo(teal), 2) << "a button's rect has its colour";
    // The rect covers x from -140 to -40 and y from 35 to 85. This probe is just inside a corner,
    // and the next one is 10 pixels beyond the left edge.
    EXPECT_LE(AtCanvas({-135, 80}).DistanceTo(teal), 2);
    EXPECT_LE(AtCanvas({-150, 60}).DistanceTo(Color::black()), 2) << "nothing outside it";
    EXPECT_LE(AtCanvas({20, 60}).DistanceTo(Color::green()), 2) << "filled half";
    EXPECT_LE(AtCanvas({100, 60}).DistanceTo(Color::black()), 2) << "empty half";
    EXPECT_LE(AtCanvas({-110, -60}).DistanceTo(Color::white()), 2) << "the dial's left half";
    EXPECT_LE(AtCanvas({-70, -60}).DistanceTo(Color::black()), 2) << "the dial's right half";
    EXPECT_LE(AtCanvas({0, 60}).DistanceTo(Color::red()), 2) << "a named picture";
    // White at half opacity over black gives 255 * 0.5 = 127.5.
    EXPECT_NEAR(AtCanvas({0, -60}).r, 128, 3) << "half opacity over black";

    // The text's rect holds glyphs: some bright pixels, mostly background between them.
    int bright = 0;
    int dark = 0;
    // The loops cover the label's rect exactly: 80 ± 60 across and -60 ± 25 up, or 6000 pixels.
    // Pixels on the smoothed edges of glyphs may count as neither bright nor dark.
    for (int y = -85; y < -35; ++y) {
        for (int x = 20; x < 140; ++x) {
            const Pixel p = AtCanvas({static_cast<float>(x), static_cast<float>(y)});
            bright += p.r > 200 ? 1 : 0;
            dark += p.r < 30 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 150);
    EXPECT_GT(dark, bright);

    // With its text cleared the label must draw nothing, so this also catches glyphs kept from the
    // previous frame.
    label->text.clear();
    Draw();
    EXPECT_LE(AtCanvas({80, -60}).DistanceTo(Color::black()), 2);
}

TEST_F(InterfaceTest, MouseClickOnAButtonRunsItsHandler) {
    int clicks = 0;
    ButtonAt("Play", {40, 30})->onClick.AddListener([&] { ++clicks; });
    runtime.Frame(1.0f / 60.0f);

    Mouse(SDL_MOUSEBUTTONDOWN, {40, 30});
    Mouse(SDL_MOUSEBUTTONUP, {40, 30});
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    // The button covers x from 0 to 80 and y from 10 to 50, so this press and release miss it and
    // the count stays at 1.
    Mouse(SDL_MOUSEBUTTONDOWN, {-100, -80});  // beside the button
    Mouse(SDL_MOUSEBUTTONUP, {-100, -80});
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, KeysPressTheShowingControlOrElseTheVirtualButton) {
    Input& input = window->input();
    // No rope button on screen: E holds the virtual button "Rope".
    Key(SDL_KEYDOWN, SDLK_e);
    EXPECT_TRUE(input.GetButton("Rope"));
    Key(SDL_KEYUP, SDLK_e);
    EXPECT_FALSE(input.GetButton("Rope"));

    // Movement keys feed the axes.
    Key(SDL_KEYDOWN, SDLK_w);
    // The axis reaches its full value in the frame of the key press and returns to zero in the
    // frame of the release, without easing.
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    Key(SDL_KEYUP, SDLK_w);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.0f);

    // G presses whichever get-on/get-off button is showing, like a finger.
    Button* hidden = ButtonAt("GetOnHoverBoardButton", {-60, 0});
    // An inactive button must not take the key, even though G could otherwise press it.
    hidden->gameObject()->SetActive(false);
    Button* car = ButtonAt("GetOutCarButton", {60, 0});
    int presses = 0, releases = 0, clicks = 0, hiddenClicks = 0;
    car->onPress.AddListener([&] { ++presses; });
    car->onRelease.AddListener([&] { ++releases; });
    car->onClick.AddListener([&] { ++clicks; });
    hidden->onClick.AddListener([&] { ++hiddenClicks; });
    Key(SDL_KEYDOWN, SDLK_g);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0) << "held, not clicked yet";
    // A control that takes the key keeps it from the virtual button, so one press never acts
    // twice.
    EXPECT_FALSE(input.GetButton("GetOnOff"));
    Key(SDL_KEYUP, SDLK_g);
    EXPECT_EQ(releases, 1);
    // The click comes with the release, as it does for a finger, and not with the press.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hiddenClicks, 0);

    // A button covered by another picture is not showing: the key falls back.
    Rect("Cover", {60, 0}, {100, 60}, Color::white());
    Key(SDL_KEYDOWN, SDLK_g);
    // Still 1 from the first press: the covered button received nothing.
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(input.GetButton("GetOnOff"));
    Key(SDL_KEYUP, SDLK_g);

    // Escape is the back key.
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
}

TEST_F(InterfaceTest, GamepadDrivesTheSameAxesAndActions) {
    Input& input = window->input();
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL reports a stick pushed forward as negative y, so the sign is turned round on the way to
    // the axis. Full deflection must give exactly 1.
    e.caxis.value = -32767;  // the stick pushed forward
    Push(e);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
    e.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    // About half of the full 32767. The bound of 0.4 leaves room for some loss on the way, such as
    // a dead zone.
    e.caxis.value = 16384;
    Push(e);
    EXPECT_GT(input.GetAxis("Mouse X"), 0.4f) << "the right stick turns the camera";

    int pauses = 0;
    ButtonAt("PauseButton", {0, 0})->onClick.AddListener([&] { ++pauses; });
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    // Start works through the on-screen pause button, so the click is complete only after the
    // matching button-up event.
    Push(pad);
    pad.type = SDL_CONTROLLERBUTTONUP;
    Push(pad);
    EXPECT_EQ(pauses, 1);

    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Push(pad);
    EXPECT_TRUE(input.GetButton("Jump")) << "no jump button on screen: the virtual one";
}

TEST_F(InterfaceTest, TheScreenSaverFollowsTheGamesScreenSetting) {
    DeviceServices& device = runtime.AddService<DeviceServices>(runtime);
    device.sleepTimeout = SleepTimeout::NeverSleep;
    // The window applies the setting while it pumps events, so a change to sleepTimeout shows in
    // SDL's state only after the next call.
    window->PumpEvents();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    device.sleepTimeout = SleepTimeout::SystemSetting;
    window->PumpEvents();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// A camera drawing into a picture (a map) draws again only when what it shows changed; the
// picture on screen is what it would have drawn either way.
TEST_F(InterfaceTest, ACameraPictureIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    constexpr int kMapLayer = 9;
    // The main camera draws everything except layer 9 and the map camera draws only that layer.
    // The box can therefore reach the screen only through the map picture.
    camera->cullingMask = ~(1u << kMapLayer);
    GameObject* eye = runtime.CreateObject("MapCamera");
    // Six units in front of the box, which is at the same x and y, so the box fills the middle of
    // the picture.
    eye->transform()->SetPosition({100, 1, -6});
    auto* mapCamera = eye->AddComponent<Camera>();
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = 2.0f;
    mapCamera->clearFlags = CameraClearFlags::SolidColor;
    mapCamera->backgroundColor = Color::blue();
    mapCamera->cullingMask = 1u << kMapLayer;
    auto target = std::make_shared<RenderTexture>(64, 64);
    mapCamera->targetTexture = target;
    // Links the two halves: the map camera draws into target, and the image shows target under
    // this name.
    RenderWorld::Of(runtime).SetPicture("MapPicture", target);
    Rect("Map", {0, 0}, {60, 60}, Color::white())->sprite = {"MapPicture", {64, 64}};

    GameObject* box = Box({100, 1, 0}, Color::white());
    box->layer = kMapLayer;
    auto* renderer = box->GetComponent<MeshRenderer>();
    renderer->SetMaterial(Material::Unlit(Color::red()));
    // Set by one step and used by a later one; the steps capture it by reference for that reason.
    LineRenderer* line = nullptr;

    const Color yellow{1.0f, 1.0f, 0.0f, 1.0f};
    struct Step {
        const char* what;
        std::function<void()> change;
        // Whether the map picture is expected to be reused in this frame instead of drawn again.
        bool kept;
        // The colour expected at the centre of the screen, where the map image lies.
        Color shown;
    };
    // The steps build on each other and can't be reordered: the box returns green because an
    // earlier step recoloured its material, and later steps expect the yellow set after that.
    const std::vector<Step> steps = {
        {"the first frame", [] {}, false, Color::red()},
        {"nothing changed", [] {}, true, Color::red()},
        {"nothing changed again", [] {}, true, Color::red()},
        {"the material recoloured", [&] { renderer->material()->color = Color::green(); }, false,
         Color::green()},
        {"the box moved out of view",
         [&] {
             // With the box gone the centre shows the map camera's own blue background.
             box->transform()->SetPosition({200, 1, 0});
         },
         false, Color::blue()},
        {"the box back",
         [&] {
             box->transform()->SetPosition({100, 1, 0});
         },
         false, Color::green()},
        {"another material", [&] { renderer->SetMaterial(Material::Unlit(yellow)); }, false,
         yellow},
        {"the camera moved",
         [&] {
             // A shift of 0.2 leaves the box over the centre, so the colour can't reveal it; only
             // the count of kept pictures shows that the map was drawn again.
             eye->transform()->SetPosition({100.2f, 1, -6});
         },
         false, yellow},
        {"the picture resized", [&] { target->SetSize(32, 32); }, false, yellow},
        {"still", [] {}, true, yellow},
        {"a line on the map",
         [&] {
             GameObject* o = runtime.CreateObject("Route");
             o->layer = kMapLayer;
             line = o->AddComponent<LineRenderer>();
             // The line runs two units above the box's centre, so the middle pixel stays yellow
             // while the line forces a redraw.
             line->SetPositions({{98, 3, 0}, {102, 3, 0}});
         },
         false, yellow},
        {"lines draw every frame", [] {}, false, yellow},
        {"the line gone", [&] { line->SetEnabled(false); }, false, yellow},
        {"still without it", [] {}, true, yellow},
    };
    for (const Step& step : steps) {
        step.change();
        Draw();
        // One camera draws into a picture, so the count is 0 or 1. It covers a single frame: after
        // two unchanged frames in a row it is still 1, not 2.
        EXPECT_EQ(window->renderer().stats().picturesKept, step.kept ? 1u : 0u) << step.what;
        // Checked on kept frames too, so a reused picture has to show the right content and not
        // merely be reused.
        EXPECT_LE(AtCanvas({0, 0}).DistanceTo(step.shown), 2) << step.what;
    }
}

}  // namespace
}  // namespace engine
