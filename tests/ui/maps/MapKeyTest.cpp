/*
 * Checks that one action, "BigMap", both opens and closes the big map, from the keyboard and from
 * the gamepad. The fixture builds by hand the parts of the scene that the map panel needs and
 * hands them to BuildMapPanel, which adds the rest. The test then presses the action through
 * ActionPresser and runs frames, so the press travels through the real input and interface
 * services. After each press it compares the panels, the HUD's flag and the map's dragging
 * component.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/KeyBindings.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/MapPanel.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/GameUI.h"
#include "ui/MoveMap.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// The pieces of the gameplay scene the map panel wires to: the canvas with the interface,
// the hero panel and the top panel with the minimap, the maps with their cameras and the
// map plane; then the panel builder itself.
class MapKeyTest : public ::testing::Test {
protected:
    // Declared first because the members below are initialised from it in order; for the same
    // reason it is destroyed after them.
    engine::Runtime runtime;
    engine::Input& input = runtime.AddService<engine::Input>();
    engine::UiSystem& ui = runtime.AddService<engine::UiSystem>(runtime, input);
    UiFactory factory{runtime};
    game::GameUI* maps = nullptr;
    game::PlayUI* hud = nullptr;

    MapKeyTest() {
        runtime.AddService<engine::PhysicsWorld>();
        engine::ColliderPointer::Install(runtime);
        input.SetScreenSize(1280, 720);
        GamePlayBuild b{runtime, factory};
        b.canvas = factory.Canvas("Canvas");
        hud = b.canvas->AddComponent<game::PlayUI>();
        b.hud = hud;
        GameObject* controls =
            Cover(factory.Panel(b.canvas->transform(), "PlayerControls", {}, {}));
        GameObject* top = Cover(factory.Panel(b.canvas->transform(), "MainPanel", {}, {}));
        GameObject* frame = factory.Panel(top->transform(), "MiniMapFrame", {760, 240}, {300, 300});
        GameObject* mini = factory.Panel(frame->transform(), "MiniMap", {0, 0}, {284, 284});
        mini->AddComponent<engine::Image>()->sprite = {"MiniMapView", {284, 284}};
        // The minimap carries a button, so there is something on screen for the action to press
        // while the big map is closed.
        mini->AddComponent<engine::Button>();
        hud->PlayerControls = controls;
        hud->MainPanel = top;
        hud->MiniMap = mini;

        GameObject* plane = runtime.CreateObject("MapPlane");
        // The plane lies far below the origin, and the map cameras at -390 hang 10 units above it.
        plane->transform()->SetPosition({0, -400, 0});
        plane->AddComponent<engine::BoxCollider>()->size = {1000, 1, 1000};
        maps = runtime.CreateObject("MapUI")->AddComponent<game::GameUI>();
        maps->mapUI.bigMapView = MapCamera("BigMapCamera", -250.0f);
        // The big map starts closed, so its camera is off until the first press.
        maps->mapUI.bigMapView->gameObject()->SetActive(false);
        maps->mapUI.miniMapView = MapCamera("MiniMapCamera", -120.0f);
        maps->mapUI.mapPlane = plane;
        maps->mapUI.playerIcon = runtime.CreateObject("PlayerIcon");
        // The empty slot is the big map's panel, which BuildMapPanel fills; the test asserts that
        // before it uses the pointer.
        maps->panels = {mini, nullptr, controls};
        hud->MapUi = maps;
        // Comes after all the wiring above, because the builder works on the objects that the HUD
        // and the maps already refer to.
        BuildMapPanel(b);
        runtime.Frame(kFrame);
    }
    // The HUD dies with the runtime, which is destroyed after this body, so the static pointer is
    // cleared here to keep it from dangling into the next test.
    ~MapKeyTest() override { game::PlayUI::Instance = nullptr; }

    // Stretches the panel over its whole parent: anchors at opposite corners with no extra size.
    // It returns the panel so that the call can wrap its creation.
    static GameObject* Cover(GameObject* panel) {
        auto* rect = panel->GetComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return panel;
    }
    engine::Camera* MapCamera(const char* name, float size) {
        GameObject* o = runtime.CreateObject(name);
        o->transform()->SetPosition({0, -390, 0});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = size;
        // Each camera draws into a texture of its own, not to the screen.
        camera->targetTexture = std::make_shared<engine::RenderTexture>(256, 256);
        return camera;
    }
    // A key press as the window reports it: down on one frame, up on a later one.
    void PressKey(app::ActionPresser& keys, engine::InputSource source) {
        keys.Down("BigMap", source);
        runtime.Frame(kFrame);
        keys.Up("BigMap", source);
        runtime.Frame(kFrame);
        runtime.Frame(kFrame);
    }
};

TEST_F(MapKeyTest, TheMapKeyOpensTheBigMapAndClosesItAgain) {
    GameObject* bigMap = maps->panels.bigMap.get();
    ASSERT_NE(bigMap, nullptr) << "the builder made the big map's panel";
    EXPECT_FALSE(bigMap->activeSelf());
    app::ActionPresser keys(runtime, input);
    // The second source starts from the state the first one left, so the round also proves that
    // closing restored everything.
    for (engine::InputSource source :
         {engine::InputSource::Keyboard, engine::InputSource::Gamepad}) {
        PressKey(keys, source);
        EXPECT_TRUE(bigMap->activeSelf()) << "open";
        EXPECT_FALSE(hud->MiniMap->activeSelf());
        EXPECT_FALSE(hud->MainPanel->activeSelf()) << "the controls hide around it";
        // These controls are hidden by a zero scale while their object is left alone, unlike the
        // main panel, which is deactivated.
        EXPECT_EQ(hud->PlayerControls->transform()->localScale(), engine::Vector3::zero());
        EXPECT_TRUE(hud->isMapShown) << "the call-mission offers wait";
        EXPECT_TRUE(maps->mapUI.mapPlane->GetComponent<game::MoveMap>()->enabled());

        // The minimap's button is inactive now, so this press has to reach a control that belongs
        // to the open map.
        PressKey(keys, source);
        EXPECT_FALSE(bigMap->activeSelf()) << "the same key closes it";
        EXPECT_TRUE(hud->MainPanel->activeSelf());
        EXPECT_TRUE(hud->MiniMap->activeSelf());
        EXPECT_EQ(hud->PlayerControls->transform()->localScale(), engine::Vector3::one());
        EXPECT_FALSE(hud->isMapShown);
        EXPECT_FALSE(maps->mapUI.mapPlane->GetComponent<game::MoveMap>()->enabled());
    }
}

}  // namespace
}  // namespace content
