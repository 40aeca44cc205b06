/*
 * Checks a game's small and big maps by building a complete map scene in a fresh runtime and
 * reading back where the cameras and markers end up. The fixture wires GameUI to two orthographic
 * cameras above a map plane, with MoveMap handling drags and PlayUI owning the control panels.
 * Tests change the hero, the view's heading, the zoom or the pointer, and then usually run a
 * frame, because following, centring and clamping show only after the runtime has updated. Opening
 * the big map freezes the small one, so the order of ShowBigMap and Frames matters throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "missions/ArrowFollowTarget.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderPointer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/GameUI.h"
#include "ui/MapLabels.h"
#include "ui/MapMarkers.h"
#include "ui/MoveMap.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// Every frame here lasts a fixed 1/60 s, so results do not depend on how fast the machine runs the
// tests.
constexpr float kFrame = 1.0f / 60.0f;
// Map heights are written relative to this plane: target markers lie less than 5 above it, the
// player's marker at 5 and the cameras at 10.
constexpr float kPlaneY = -400.0f;

// The maps as the gameplay scene wires them: a map plane with a collider and the drag
// handler, the two map cameras over it, the player marker, the hero, the gameplay camera,
// and the big map's panel: a full-screen picture of the big-map camera.
class MapsTest : public ::testing::Test {
protected:
    // Must stay the first member. Members are initialised in declaration order, and the two
    // services below are created inside this runtime; ui also takes input, so input has to come
    // before it.
    engine::Runtime runtime;
    engine::Input& input = runtime.AddService<engine::Input>();
    engine::UiSystem& ui = runtime.AddService<engine::UiSystem>(runtime, input);
    // These raw pointers refer to objects and components made through the runtime. The constructor
    // fills them and nothing here deletes them.
    GameUI* maps = nullptr;
    MoveMap* mover = nullptr;
    PlayUI* hud = nullptr;
    engine::Camera* mini = nullptr;
    engine::Camera* big = nullptr;
    GameObject* hero = nullptr;
    GameObject* view = nullptr;
    GameObject* bigMap = nullptr;
    GameObject* miniMap = nullptr;
    GameObject* controls = nullptr;
    GameObject* carControls = nullptr;
    GameObject* mainPanel = nullptr;

    MapsTest() {
        runtime.AddService<engine::PhysicsWorld>();
        engine::ColliderPointer::Install(runtime);
        input.SetScreenSize(1920, 1080);

        GameObject* plane = runtime.CreateObject("MapPlane");
        plane->transform()->SetPosition({0, kPlaneY, 0});
        auto* box = plane->AddComponent<engine::BoxCollider>();
        // One unit thick with its centre half a unit down, the box spans -401 to -400, so its top
        // face lies exactly at kPlaneY.
        box->size = {2000, 1, 2000};
        box->center = {0, -0.5f, 0};

        GameObject* root = runtime.CreateObject("MapUI");
        maps = root->AddComponent<GameUI>();
        mini = MapCamera("MiniMapCamera", -120.0f, {0, 90, 0});
        big = MapCamera("BigMapCamera", -250.0f, {0, 180, 0});
        // This start differs from the hero's (120, -60), which lets the drag test tell a camera
        // centred on the marker from one returned to its start.
        big->transform()->SetPosition({30, kPlaneY + 10, 40});
        big->gameObject()->SetActive(false);
        GameObject* icon = runtime.CreateObject("PlayerIcon");
        // Filled by position. The two cameras have the same type, so swapping mini and big would
        // still compile and the maps would change roles.
        maps->mapUI = {icon, mini, big, plane};
        mover = plane->AddComponent<MoveMap>();
        mover->bigMapView = big;
        // Starts disabled, matching a closed big map; ShowBigMap switches the handler on and off
        // together with the panel.
        mover->SetEnabled(false);

        hero = runtime.CreateObject("Hero");
        // Position and heading are distinct in every axis the map uses, so swapped x and z, or the
        // view's yaw used for the hero's, would show in the first test.
        hero->transform()->SetPosition({120, 2, -60});
        hero->transform()->SetEulerAngles({0, 30, 0});
        view = runtime.CreateObject("ThirdPersonCamera");
        view->transform()->SetEulerAngles({10, 75, 0});
        maps->player = hero;
        maps->camera = view;

        GameObject* canvas = runtime.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        hud = canvas->AddComponent<PlayUI>();
        controls = Panel(canvas, "PlayerControls");
        carControls = Panel(canvas, "CarControls");
        mainPanel = Panel(canvas, "MainPanel");
        // The small map hangs under MainPanel while the big map hangs directly under the canvas,
        // so switching MainPanel off takes the small map away without touching the big one.
        miniMap = Panel(mainPanel, "MiniMap");
        bigMap = Panel(canvas, "bigMap");
        auto* picture = bigMap->AddComponent<engine::Image>();
        // The sprite name has to equal the one MapCamera registers for BigMapCamera, since that
        // string is what links the panel to the camera's texture.
        picture->sprite = {"BigMapView", {1024, 1024}};
        bigMap->SetActive(false);
        GameObject* stick = Panel(controls, "Joystick");
        hud->PlayerControls = controls;
        hud->CarControls = carControls;
        hud->MainPanel = mainPanel;
        hud->joyStickObj = stick;
        // Also filled by position, with three pointers of one type: small map, big map, hero
        // controls.
        maps->panels = {miniMap, bigMap, controls};
        // One frame runs before each test body, so tests begin with a scene that has already been
        // updated once.
        Frames(1);
    }
    // The static pointer would outlive this fixture. Clearing it keeps the next test from finding
    // a hud whose runtime is gone.
    ~MapsTest() override { PlayUI::Instance = nullptr; }

    // Takes only the yaw from euler; the pitch is fixed at 90 so the camera looks straight down.
    // From 10 above the plane, clip distances 1 to 40 cover heights from 9 above it to 30 below,
    // which includes the plane and its markers but leaves out the street near height 0.
    engine::Camera* MapCamera(const std::string& name, float size, Vector3 euler) {
        GameObject* o = runtime.CreateObject(name);
        o->transform()->SetPosition({0, kPlaneY + 10, 0});
        o->transform()->SetEulerAngles({90, euler.y, 0});
        auto* camera = o->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = size;
        camera->nearClipPlane = 1.0f;
        camera->farClipPlane = 40.0f;
        // Square to begin with. The big map's texture is later expected to be widened to the
        // panel's shape while keeping these 512 rows.
        camera->targetTexture = std::make_shared<engine::RenderTexture>(512, 512);
        engine::RenderWorld::Of(runtime).SetPicture(name == "BigMapCamera" ? "BigMapView" : "Mini",
                                                    camera->targetTexture);
        return camera;
    }
    // Anchors at opposite corners with no extra size make the panel fill its parent at any screen
    // size, so nested panels are full-screen too.
    GameObject* Panel(GameObject* parent, const std::string& name) {
        GameObject* o = runtime.CreateObject(name, parent->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(kFrame);
        }
    }
    // A finger pressing the big map at `from` and dragging by `by` pixels over some frames.
    void Drag(engine::Vector2 from, engine::Vector2 by) {
        // The press gets a frame of its own, so it lands at the starting point before any movement
        // is seen.
        input.PointerDown(from);
        Frames(1);
        // Splits the movement over four frames: a drag of 400 pixels arrives as four moves of 100,
        // and the test expects their sum.
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            input.PointerMove(from + by * (static_cast<float>(i) / kSteps));
            Frames(1);
        }
        // Releases where the last move ended, so letting go adds no further movement.
        input.PointerUp(from + by);
        Frames(1);
    }
    // Compares each axis separately, so a failure shows which one is off; a thousandth of a unit
    // absorbs rounding in the transforms.
    static void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }
};

TEST_F(MapsTest, TheMiniMapFollowsWhatItIsToldToAndTurnsWithTheView) {
    Frames(1);
    const GameObject* icon = GameUI::instPlayerIcon.get();
    // Fatal, because the lines below dereference the marker.
    ASSERT_NE(icon, nullptr);
    // Only x and z come from the hero. The height comes from the plane, so the hero's own height
    // of 2 must not appear in it.
    ExpectNear(icon->transform()->position(), {120, kPlaneY + 5, -60}, "marker under the hero");
    EXPECT_NEAR(icon->transform()->eulerAngles().y, 30.0f, 1e-3f) << "pointing the hero's way";
    ExpectNear(mini->transform()->position(), {120, kPlaneY + 10, -60}, "camera over the hero");
    // The view faces 75, and 75 + 180 = 255. The half turn makes up for the negative orthographic
    // size, which shows the picture turned by 180 degrees.
    EXPECT_NEAR(mini->transform()->eulerAngles().y, 255.0f, 1e-3f) << "the view's heading + 180";
    EXPECT_NEAR(mini->transform()->eulerAngles().x, 90.0f, 1e-3f) << "looking straight down";

    // The director points it at the vehicle the hero rides; the view turns.
    GameObject* board = runtime.CreateObject("HoverBoard");
    board->transform()->SetPosition({-35, 1, 210});
    maps->player = board;
    view->transform()->SetEulerAngles({10, 200, 0});
    Frames(1);
    ExpectNear(mini->transform()->position(), {-35, kPlaneY + 10, 210}, "over the vehicle");
    EXPECT_NEAR(mini->transform()->eulerAngles().y, 20.0f, 1e-3f) << "380 read back as 20";

    // Riding, the vehicle's own camera draws the view and the gameplay camera is switched off,
    // its heading standing still: the small map turns with the vehicle's camera.
    GameObject* boardCamera = runtime.CreateObject("HoverBoardCamera");
    // The gameplay camera keeps its yaw of 200 while switched off, which would give 20. Reading
    // 310 = 130 + 180 therefore proves that the heading came from this camera.
    boardCamera->AddComponent<engine::Camera>();
    boardCamera->transform()->SetEulerAngles({15, 130, 0});
    view->SetActive(false);
    Frames(1);
    EXPECT_NEAR(mini->transform()->eulerAngles().y, 310.0f, 1e-3f) << "the vehicle view + 180";
    view->SetActive(true);
    Frames(1);
    EXPECT_NEAR(mini->transform()->eulerAngles().y, 20.0f, 1e-3f) << "back on foot";

    // While the big map is open the small map stands still.
    maps->ShowBigMap(true);
    board->transform()->SetPosition({400, 1, 400});
    // Two frames leave time for a late update; the marker must still show the vehicle's old place
    // rather than (400, 400).
    Frames(2);
    ExpectNear(GameUI::instPlayerIcon->transform()->position(), {-35, kPlaneY + 5, 210},
               "the marker waits for the big map to close");
}

// The map cameras look down on the plane with negative sizes, which turn their pictures half
// a turn; a mirror instead (a camera looking up, one axis flipped) would put the street on the
// hero's right on the left of the marker and show every label backwards. In any heading of
// the view, what lies ahead of it is up on the small map and what lies to its right is right;
// on the big map north is up and east is right.
TEST_F(MapsTest, TheMapsTurnButNeverMirror) {
    // Projects a point on the plane, given as an offset from the spot under the camera. A zero
    // offset lands at (0.5, 0.5), so results read as left or right and below or above the centre
    // wherever the camera is.
    const auto onMap = [&](const engine::Camera* camera, Vector3 offset) {
        const Vector3 at = camera->transform()->position();
        return camera->WorldToViewportPoint({at.x + offset.x, kPlaneY, at.z + offset.z});
    };
    // Includes 37 degrees because a heading that is not a quarter turn exposes errors that right
    // angles can hide, such as swapped axes.
    for (const float heading : {0.0f, 37.0f, 90.0f, 180.0f, 270.0f}) {
        view->transform()->SetEulerAngles({10, heading, 0});
        Frames(1);
        const engine::Quaternion turn = engine::Quaternion::Euler(0, heading, 0);
        const Vector3 ahead = onMap(mini, turn * Vector3{0, 0, 50});
        const Vector3 right = onMap(mini, turn * Vector3{50, 0, 0});
        EXPECT_NEAR(ahead.x, 0.5f, 1e-3f) << heading;
        // With a size of -120 the picture is 240 units high, so 50 units ahead lands at about 0.5
        // + 50/240 = 0.71.
        EXPECT_GT(ahead.y, 0.6f) << "ahead of the view is up, heading " << heading;
        // A picture flipped left to right would still pass both checks on the point ahead; this is
        // the check that catches it.
        EXPECT_GT(right.x, 0.6f) << "right of the view is right, heading " << heading;
        EXPECT_NEAR(right.y, 0.5f, 1e-3f) << heading;
    }

    maps->ShowBigMap(true);
    Frames(1);
    // The big map is 500 units high at size -250, so 50 units north lands near 0.6. Its picture is
    // wider than high, about 889 units at 1920:1080, so 50 units east lands only near 0.556. That
    // is why the limit here is 0.55 and not 0.6.
    const Vector3 north = onMap(big, {0, 0, 50});
    const Vector3 east = onMap(big, {50, 0, 0});
    EXPECT_GT(north.y, 0.55f) << "north is up";
    EXPECT_NEAR(north.x, 0.5f, 1e-3f);
    EXPECT_GT(east.x, 0.55f) << "east is right";
    EXPECT_NEAR(east.y, 0.5f, 1e-3f);
}

// A name over the plane reads left to right, top up, on the small map in any heading of the
// view and on the big map; the small map itself still turns.
TEST_F(MapsTest, LandmarkNamesStayUprightOnBothMaps) {
    GameObject* labels = runtime.CreateObject("Labels");
    GameObject* pivot = runtime.CreateObject("hospital", labels->transform());
    pivot->transform()->SetPosition({150, kPlaneY + 0.5f, -40});
    GameObject* label = runtime.CreateObject("Label", pivot->transform());
    // The name sits 17 units from its icon along the pivot's z, so keeping it above the icon
    // depends on how the pivot is turned.
    label->transform()->SetLocalPosition({0, 0, 17});
    auto* upright = labels->AddComponent<MapLabels>();
    // One set of labels serves both maps, so it needs both cameras to find the turn that reads
    // upright on whichever map is open.
    upright->miniMapView = mini;
    upright->bigMapView = big;
    // Where the label's centre, its top and its right end show on a map's picture.
    const auto expectUpright = [&](const engine::Camera* camera, const std::string& what) {
        const engine::Transform* t = label->transform();
        const Vector3 centre = camera->WorldToViewportPoint(t->position());
        const Vector3 top = camera->WorldToViewportPoint(t->TransformPoint({0, 0, 5}));
        const Vector3 end = camera->WorldToViewportPoint(t->TransformPoint({20, 0, 0}));
        EXPECT_GT(top.y, centre.y + 0.002f) << what;
        EXPECT_NEAR(top.x, centre.x, 1e-3f) << what;
        EXPECT_GT(end.x, centre.x + 0.002f) << what;
        EXPECT_NEAR(end.y, centre.y, 1e-3f) << what;
        const Vector3 icon = camera->WorldToViewportPoint(pivot->transform()->position());
        // A label that only spun in place would pass the four checks above. This one fails unless
        // the name also swings round its icon as the map turns.
        EXPECT_GT(centre.y, icon.y + 0.002f) << "above its icon, " << what;
    };
    for (const float heading : {0.0f, 75.0f, 180.0f, 250.0f}) {
        view->transform()->SetEulerAngles({10, heading, 0});
        Frames(1);
        expectUpright(mini, "small map, heading " + std::to_string(heading));
    }
    maps->ShowBigMap(true);
    // The labels turn during the frame, so checking straight after opening would still see the
    // small map's heading.
    Frames(1);
    expectUpright(big, "big map");
}

// Sizes are negative, so zooming in adds a positive step towards -100 and zooming out a negative
// one towards -300. The limit is checked before the step and not after it: -110 is still outside
// -100, so a step of 20 goes through and gives -90, after which the next one is refused. The
// overshoot therefore stays below one step.
TEST_F(MapsTest, MiniMapZoomStopsAtItsLimitsAfterOneStepAcross) {
    struct Case {
        const char* what;
        float start;
        bool zoomIn;
        float step;
        float expected;
    };
    const Case cases[] = {
        {"zoom in at -100 does nothing", -100.0f, true, 20.0f, -100.0f},
        {"zoom out at -300 does nothing", -300.0f, false, -20.0f, -300.0f},
        {"a step in from inside", -200.0f, true, 20.0f, -180.0f},
        {"a step out from inside", -200.0f, false, -20.0f, -220.0f},
        {"a step in that crosses -100 is made once", -110.0f, true, 20.0f, -90.0f},
        {"... and no further", -90.0f, true, 20.0f, -90.0f},
        {"a step out that crosses -300 is made once", -290.0f, false, -20.0f, -310.0f},
        {"... and no further", -310.0f, false, -20.0f, -310.0f},
    };
    for (const Case& c : cases) {
        // Each row sets its own start, so rows do not depend on each other. No frame runs in
        // between: the small map's zoom takes effect inside the call.
        mini->orthographicSize = c.start;
        if (c.zoomIn) {
            maps->MiniMapZoomIn(c.step);
        } else {
            maps->MiniMapZoomOut(c.step);
        }
        EXPECT_FLOAT_EQ(mini->orthographicSize, c.expected) << c.what;
    }
}

// Unlike the small map's buttons, MapSize adds its step without looking at the limits; the next
// frame then clamps the size to -350 to -100. From -120 a step of 50 gives -70 at once and -100
// after the frame, and from -330 a step of -50 gives -380 and then -350. The clamp runs only while
// the big map is open.
TEST_F(MapsTest, BigMapZoomIsPulledBackIntoRangeOnTheNextFrame) {
    maps->ShowBigMap(true);
    struct Case {
        float start;
        float step;
        float afterFrame;
    };
    const Case cases[] = {
        {-250.0f, 50.0f, -200.0f},  {-120.0f, 50.0f, -100.0f},  {-100.0f, 50.0f, -100.0f},
        {-330.0f, -50.0f, -350.0f}, {-350.0f, -50.0f, -350.0f},
    };
    for (const Case& c : cases) {
        big->orthographicSize = c.start;
        maps->MapSize(c.step);
        EXPECT_FLOAT_EQ(big->orthographicSize, c.start + c.step) << "added at once";
        Frames(1);
        EXPECT_FLOAT_EQ(big->orthographicSize, c.afterFrame) << "from " << c.start;
    }
    // Closed, the big map's size is left alone.
    maps->ShowBigMap(false);
    // Far outside the range on purpose: an update that still clamped a closed map would pull this
    // to -100.
    big->orthographicSize = -20.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(big->orthographicSize, -20.0f);
}

TEST_F(MapsTest, TheBigMapOpensOnThePlayerEachTimeAndDragsWithTheFinger) {
    // The marker has to reach the hero first, because opening centres the camera on the marker,
    // which then stands still.
    Frames(1);
    maps->ShowBigMap(true);
    EXPECT_TRUE(bigMap->activeSelf());
    EXPECT_FALSE(miniMap->activeSelf());
    EXPECT_TRUE(mover->enabled());
    EXPECT_TRUE(big->gameObject()->activeSelf()) << "the big-map camera draws while open";
    ExpectNear(big->transform()->position(), {120, kPlaneY + 10, -60}, "centred on the marker");

    // 400 pixels right on a 1080-high screen is 40 on "Mouse X": 1000 world units.
    Drag({900, 500}, {400, 0});
    // The camera moves against the finger so that the ground follows it: +x pixels give -x units.
    // 400 pixels make 1000 units, which is 2.5 per pixel.
    ExpectNear(big->transform()->position(), {120 - 1000, kPlaneY + 10, -60}, "first drag");
    // A second drag goes on from where the first left the camera.
    Drag({900, 500}, {0, -200});
    // At the same 2.5 units per pixel, -200 in y moves the camera by +500 in z; x stays at the
    // -880 the first drag left.
    ExpectNear(big->transform()->position(), {-880, kPlaneY + 10, -60 + 500}, "second drag");

    maps->ShowBigMap(false);
    EXPECT_FALSE(bigMap->activeSelf());
    EXPECT_TRUE(miniMap->activeSelf());
    EXPECT_FALSE(mover->enabled());
    ExpectNear(big->transform()->position(), {30, kPlaneY + 10, 40}, "back at its start");
    Drag({900, 500}, {400, 0});
    ExpectNear(big->transform()->position(), {30, kPlaneY + 10, 40}, "closed: no dragging");

    hero->transform()->SetPosition({-300, 2, 250});
    // Runs while the map is closed so the marker catches up with the hero; opening without it
    // would centre on the old spot.
    Frames(1);
    maps->ShowBigMap(true);
    ExpectNear(big->transform()->position(), {-300, kPlaneY + 10, 250}, "centred again");
}

TEST_F(MapsTest, TheBigMapPictureKeepsThePanelsShape) {
    // The panel is stretched over the screen, so changing the screen size changes the panel's
    // shape from 16:9 to 2560:1080.
    input.SetScreenSize(2560, 1080);
    maps->ShowBigMap(true);
    Frames(1);
    ASSERT_NE(big->targetTexture, nullptr);
    EXPECT_EQ(big->targetTexture->height(), 512);
    // 512 * 2560 / 1080 = 1213.6, rounded to 1214. The rows are kept and only the width follows
    // the panel, so the ground is not stretched on screen.
    EXPECT_EQ(big->targetTexture->width(), 1214) << "2560:1080 at 512 rows";
}

// PlayUI's IsDriving decides what hides. On foot the hero's controls are scaled to zero and the
// vehicle panel is left; driving, the vehicle panel is deactivated and the hero's controls are
// left. MainPanel goes in both cases.
TEST_F(MapsTest, ControlsHideAroundTheBigMapOnFootAndWhileDriving) {
    maps->HidePlayerControls();
    EXPECT_EQ(controls->transform()->localScale(), Vector3::zero()) << "on foot: scaled away";
    EXPECT_TRUE(carControls->activeSelf());
    EXPECT_FALSE(mainPanel->activeSelf());
    // Puts the stick off its corner, as if a thumb were still holding it when the controls went
    // away, so the reset on showing them has something to undo.
    hud->joyStickObj->GetComponent<engine::RectTransform>()->SetAnchoredPosition({55, 80});
    maps->ShowPlayerControls();
    EXPECT_EQ(controls->transform()->localScale(), Vector3::one());
    EXPECT_TRUE(mainPanel->activeSelf());
    EXPECT_EQ(hud->joyStickObj->GetComponent<engine::RectTransform>()->anchoredPosition(),
              engine::Vector2(0, 0))
        << "the stick is back in its home corner";

    // The on-foot half ended with the hero panel at full scale, so finding it at one after the
    // next hide shows that driving leaves it alone.
    hud->IsDriving = true;
    maps->HidePlayerControls();
    EXPECT_FALSE(carControls->activeSelf()) << "driving: the vehicle panel goes";
    EXPECT_EQ(controls->transform()->localScale(), Vector3::one()) << "the hero panel is left";
    EXPECT_FALSE(mainPanel->activeSelf());
    maps->ShowPlayerControls();
    EXPECT_TRUE(carControls->activeSelf());
    EXPECT_TRUE(mainPanel->activeSelf());
}

TEST_F(MapsTest, MarkersShowTheMissionsTargetsOnThePlane) {
    auto* markers = maps->gameObject()->AddComponent<MapMarkers>();
    markers->mapPlane = maps->mapUI.mapPlane;
    // Empty meshes will do: the test looks at which markers are active and where they stand, not
    // at how they are drawn.
    markers->targetShape = std::make_shared<engine::Mesh>();
    markers->checkPointShape = std::make_shared<engine::Mesh>();
    markers->vehicleShape = std::make_shared<engine::Mesh>();
    // Creates a tagged object. The tag is what sorts it into a kind of marker, so a misspelt one
    // would simply lower the count.
    auto place = [&](const char* name, const char* tag, Vector3 at) {
        GameObject* o = runtime.CreateObject(name);
        o->tag = tag;
        o->transform()->SetPosition(at);
        return o;
    };
    GameObject* first = place("CheckPoint1", "CheckPoint", {10, 30, 20});
    GameObject* second = place("CheckPoint2", "CheckPoint", {-50, 0, 80});
    GameObject* van = place("Van", "GangsterCar", {200, 0, -10});
    GameObject* arrowObject = runtime.CreateObject("Arrow");
    auto* arrow = arrowObject->AddComponent<ArrowFollowTarget>();
    // The arrow points at a checkpoint that already has a marker. Both are shown, so 2 checkpoints
    // + 1 van + 1 target make 4 markers for 3 objects.
    arrow->Target = second;
    // Called directly, so the result does not depend on when the component would refresh by
    // itself.
    markers->Refresh();
    EXPECT_EQ(markers->shownCount(), 4) << "two checkpoints, the van, the arrow's target";
    std::vector<Vector3> at;
    for (int i = 0; i < markers->transform()->childCount(); ++i) {
        const GameObject* m = markers->transform()->GetChild(i)->gameObject();
        // Children can include pooled markers that are switched off, so only active ones are
        // measured.
        if (m->activeSelf()) {
            at.push_back(m->transform()->position());
            EXPECT_EQ(m->layer, maps->mapUI.mapPlane->layer) << "only the map cameras see them";
            EXPECT_GT(m->transform()->position().y, kPlaneY) << "on the plane";
            EXPECT_LT(m->transform()->position().y, kPlaneY + 5) << "under the player's marker";
        }
    }
    // Fatal, because at[0] is read next.
    ASSERT_EQ(at.size(), 4u);
    // The first marker belongs to CheckPoint1 at (10, 30, 20): x and z carry over while the height
    // of 30 is dropped, as the checks in the loop above show.
    EXPECT_NEAR(at[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(at[0].z, 20.0f, 1e-3f);

    // Reached checkpoints and a stopped van go; the pool keeps the markers for later.
    first->SetActive(false);
    van->SetActive(false);
    arrow->Target = nullptr;
    markers->Refresh();
    // Only CheckPoint2 is left: the other two objects are inactive and the arrow has no target.
    EXPECT_EQ(markers->shownCount(), 1);
    // Counts the active children independently, so a correct shownCount cannot hide a marker that
    // was left switched on.
    int active = 0;
    for (int i = 0; i < markers->transform()->childCount(); ++i) {
        active += markers->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(active, 1);
    // Another static that outlives the runtime; it is cleared here because this test is the one
    // that creates an arrow.
    ArrowFollowTarget::Instance = nullptr;
}

}  // namespace
}  // namespace game
