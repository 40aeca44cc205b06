#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScenePointer.h"
#include "platform/ui/UiSystem.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes down what it was told, in order.
class Recorder : public Component, public ScenePointerHandler {
public:
    std::vector<std::string> calls;
    void OnMouseDown() override { calls.push_back("down"); }
    void OnMouseDrag() override { calls.push_back("drag"); }
    void OnMouseUp() override { calls.push_back("up"); }
};

// A screen camera at the origin looking along +z at a box 10 units ahead, and a map camera
// high above looking straight down at a flat box, drawing into the picture "MapView".
class ScenePointerTest : public ::testing::Test {
protected:
    Runtime runtime;
    Input& input = runtime.AddService<Input>();
    UiSystem& ui = runtime.AddService<UiSystem>(runtime, input);
    GameObject* canvas = nullptr;
    Recorder* ahead = nullptr;
    Recorder* below = nullptr;

    ScenePointerTest() {
        runtime.AddService<PhysicsWorld>();
        ColliderPointer::Install(runtime);
        input.SetScreenSize(1920, 1080);
        RenderWorld::Of(runtime).screenSize = {1920, 1080};
        runtime.CreateObject("Eye")->AddComponent<Camera>();
        ahead = Box("Ahead", {0, 0, 10}, {4, 4, 1});

        GameObject* top = runtime.CreateObject("MapCamera");
        top->transform()->SetPosition({100, 50, 0});
        top->transform()->SetEulerAngles({90, 0, 0});
        auto* map = top->AddComponent<Camera>();
        map->orthographic = true;
        map->orthographicSize = 10.0f;
        map->farClipPlane = 100.0f;
        map->targetTexture = std::make_shared<RenderTexture>(256, 256);
        RenderWorld::Of(runtime).SetPicture("MapView", map->targetTexture);
        // Covers the left half of what the map camera sees: x from 90 to 100.
        below = Box("Below", {95, 0, 0}, {10, 1, 40});

        canvas = runtime.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Frames(1);
    }

    Recorder* Box(const std::string& name, Vector3 at, Vector3 size) {
        GameObject* o = runtime.CreateObject(name);
        o->transform()->SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o->AddComponent<Recorder>();
    }
    // A widget of the canvas (1920 x 1080 units, one per pixel), centred on `centre`.
    GameObject* Widget(const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* o = runtime.CreateObject(name, canvas->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre - Vector2{960, 540});
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(kFrame);
        }
    }
    // A press, `held` frames of holding (moving a little each frame), and the release.
    void Press(Vector2 at, int held) {
        input.PointerDown(at);
        Frames(1);
        for (int i = 0; i < held; ++i) {
            at = at + Vector2{3, 0};
            input.PointerMove(at);
            Frames(1);
        }
        input.PointerUp(at);
        Frames(1);
    }
};

TEST_F(ScenePointerTest, APressOnNoWidgetReachesTheColliderUnderItAndDragsEveryFrame) {
    Press({960, 540}, 3);
    EXPECT_EQ(ahead->calls, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));

    ahead->calls.clear();
    input.PointerDown({960, 540});
    Frames(4);  // held still: a drag each frame all the same
    input.PointerUp({960, 540});
    Frames(1);
    EXPECT_EQ(ahead->calls, (std::vector<std::string>{"down", "drag", "drag", "drag", "up"}));

    ahead->calls.clear();
    Press({100, 100}, 2);  // beside the box: nothing there
    EXPECT_TRUE(ahead->calls.empty());
}

TEST_F(ScenePointerTest, WidgetsAndDisabledHandlersKeepPressesFromTheScene) {
    struct Case {
        const char* what;
        bool button;   // a button over the middle of the screen
        bool panel;    // a plain picture without a handler over it
        bool enabled;  // the collider's handler
    };
    const Case cases[] = {
        {"a button takes the press", true, false, true},
        {"a plain picture takes it too", false, true, true},
        {"a disabled handler is not told", false, false, false},
    };
    for (const Case& c : cases) {
        GameObject* cover = nullptr;
        if (c.button || c.panel) {
            cover = Widget("Cover", {960, 540}, {300, 300});
            cover->AddComponent<Image>();
            if (c.button) {
                cover->AddComponent<Button>();
            }
        }
        ahead->SetEnabled(c.enabled);
        ahead->calls.clear();
        Press({960, 540}, 1);
        EXPECT_TRUE(ahead->calls.empty()) << c.what;
        if (cover != nullptr) {
            runtime.Destroy(cover);
        }
        ahead->SetEnabled(true);
        Frames(1);
    }
}

TEST_F(ScenePointerTest, APressOnACameraPictureCastsFromThatCameraThroughThePressedPoint) {
    // The picture fills the right half of the screen. The map camera looks down with
    // its top towards +z, so the picture's left half shows x below 100: the box.
    Image* picture = Widget("Map", {1440, 540}, {960, 1080})->AddComponent<Image>();
    picture->sprite = {"MapView", {256, 256}};
    Frames(1);

    Press({1100, 540}, 1);  // the picture's left part
    EXPECT_EQ(below->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_TRUE(ahead->calls.empty()) << "the screen camera's ray is not used on a picture";

    below->calls.clear();
    Press({1800, 540}, 1);  // its right part: bare ground
    EXPECT_TRUE(below->calls.empty());

    // A picture of a texture, not a camera, is just a picture.
    picture->sprite = {"SomethingElse", {256, 256}};
    Press({1100, 540}, 1);
    EXPECT_TRUE(below->calls.empty());
    EXPECT_TRUE(ahead->calls.empty());
}

TEST_F(ScenePointerTest, TheReleaseGoesToThePressedHandlerWhereverItHappens) {
    input.PointerDown({960, 540});
    Frames(1);
    input.PointerMove({20, 20});
    Frames(1);
    ahead->gameObject()->transform()->SetPosition({0, 0, 500});  // moved away under the finger
    input.PointerUp({20, 20});
    Frames(1);
    EXPECT_EQ(ahead->calls, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(ui.scenePressTarget(), nullptr);
}

}  // namespace
}  // namespace engine::testing
