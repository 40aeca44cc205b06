/*
 * Creates the touch controls as widget trees under the canvas, in three full-screen panels: on
 * foot, in a vehicle, and the top bar. Small helpers make anchored rects, captions and round
 * buttons, and the three panel builders place them. Each builder then stores what it made in
 * PlayUI fields and ties button events to PlayUI methods by name. The canvas, the HUD and the
 * director in the shared build state must exist beforehand, because they are dereferenced
 * unchecked. Widgets that share a spot start with at most one of them active, and code that
 * switches them has to keep it that way.
 */
#include "content/gameplay/ControlsBuilder.h"

#include <algorithm>
#include <string>

#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudPictures.h"
#include "missions/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragLookArea.h"
#include "platform/ui/HoverControlButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/LocalizedText.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Red, green, blue and opacity, each from 0 to 1. This is the neutral face, used by the hold
// buttons, jump, run, shop and pause.
constexpr Color kFace{0.10f, 0.22f, 0.40f, 0.78f};
constexpr Color kAction{0.16f, 0.55f, 0.86f, 0.92f};
// Shared by the rope button and the fill of the rope bar, so the two read as one thing.
constexpr Color kRope{0.95f, 0.72f, 0.18f, 0.95f};
// Used for the ice buttons on foot and on the hover board, and for the frost beam.
constexpr Color kIce{0.55f, 0.88f, 1.0f, 0.92f};
constexpr Color kFire{0.95f, 0.35f, 0.18f, 0.92f};
constexpr Color kVehicle{0.22f, 0.72f, 0.42f, 0.95f};
constexpr Color kExit{0.78f, 0.28f, 0.28f, 0.95f};

// A widget anchored to a point of its parent (0,0 bottom left .. 1,1 top right), placed
// `position` from that point: the controls stay in their corners on any window shape.
GameObject* Anchored(engine::Runtime& rt, engine::Transform* parent, const std::string& name,
                     Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = rt.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the widget's full size and does not
    // change with the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return o;
}

// A panel over the whole screen with a group, so it can be faded and hidden as one.
GameObject* ScreenPanel(engine::Runtime& rt, engine::Transform* parent, const std::string& name,
                        float alpha) {
    GameObject* o = rt.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the panel exactly as large as its
    // parent, whatever the window size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // An opacity of 1 shows the panel as soon as it is active. Only the vehicle panel starts at 0.
    o->AddComponent<engine::CanvasGroup>()->alpha = alpha;
    return o;
}

// A bold caption; with a term it follows the interface language and a longer translation
// is drawn smaller until it fits.
engine::Text* Caption(engine::Runtime& rt, engine::Transform* parent, const std::string& text,
                      Vector2 size, int fontSize, const std::string& term = "") {
    GameObject* o = rt.CreateObject("Text", parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->fontStyle = engine::FontStyle::Bold;
    // The label lies over its button, so it must not catch the touch meant for the face below.
    label->raycastTarget = false;
    label->bestFit = true;
    // Two fifths of the normal size in whole numbers, but never under 10: 38 gives 15, while 24
    // gives 9 and is raised to 10.
    label->minFontSize = std::max(10, fontSize * 2 / 5);
    // Without a term the text stays as given, which suits signs such as "II", "<" and ">".
    if (!term.empty()) {
        o->AddComponent<game::LocalizedText>()->Term = term;
    }
    return label;
}

// A round button: a tinted disc with a bold caption.
engine::Button* RoundButton(engine::Runtime& rt, engine::Transform* parent, const std::string& name,
                            Vector2 anchor, Vector2 position, float diameter,
                            const std::string& caption, Color color, const std::string& term = "") {
    // The button comes back with no listeners, so the caller decides between a click and a press
    // and release pair, and stores the object in the HUD.
    GameObject* o = Anchored(rt, parent, name, anchor, position, {diameter, diameter});
    auto* face = o->AddComponent<engine::Image>();
    face->sprite = {hud_pictures::kDisc, {128, 128}};
    face->color = color;
    auto* button = o->AddComponent<engine::Button>();
    // The caption box and font scale with the disc: a diameter of 190 gives a box of 163.4 by 114
    // and font size 38.
    Caption(rt, o->transform(), caption, {diameter * 0.86f, diameter * 0.6f},
            static_cast<int>(diameter * 0.2f), term);
    return button;
}

// A hold button of the hover-vehicle kit: a disc with a caption.
engine::HoverControlButton* HoldButton(engine::Runtime& rt, engine::Transform* parent,
                                       const std::string& name, Vector2 anchor, Vector2 position,
                                       float diameter, const std::string& caption,
                                       const std::string& term = "") {
    // The face is kFace for every hold button, and the font is 0.3 of the diameter instead of
    // RoundButton's 0.2: 57 for a 190 disc.
    GameObject* o = Anchored(rt, parent, name, anchor, position, {diameter, diameter});
    auto* face = o->AddComponent<engine::Image>();
    face->sprite = {hud_pictures::kDisc, {128, 128}};
    face->color = kFace;
    Caption(rt, o->transform(), caption, {diameter * 0.86f, diameter * 0.6f},
            static_cast<int>(diameter * 0.3f), term);
    return o->AddComponent<engine::HoverControlButton>();
}

// While the button is held the virtual input button of that name is held (sprint, jump).
void HoldsInput(engine::Button* button, engine::Runtime& rt, const std::string& control) {
    // The listeners run long after this function returns, so they keep a pointer to the runtime
    // and their own copy of the control name. The runtime has to outlive the button.
    engine::Runtime* runtime = &rt;
    button->onPress.AddListener("Press(" + control + ")", [runtime, control] {
        // The input service is looked up on each press, so it need not exist while the scene is
        // built. Without it the press does nothing.
        if (auto* in = runtime->FindService<engine::Input>()) {
            in->Press(control, engine::InputSource::Game);
        }
    });
    // The release must use the same name and source as the press, otherwise the virtual button
    // would stay held.
    button->onRelease.AddListener("Release(" + control + ")", [runtime, control] {
        if (auto* in = runtime->FindService<engine::Input>()) {
            in->Release(control, engine::InputSource::Game);
        }
    });
}

// Has to run before the other children of the panel are made. The area covers the whole screen,
// and as the first child it lies behind the buttons; added later it would take their touches.
void BuildDragArea(GamePlayBuild& b, engine::Transform* parent) {
    GameObject* area = ScreenPanel(b.runtime, parent, "DragCamera", 1.0f);
    // Invisible but touchable: the whole screen behind the buttons turns the view.
    area->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    area->AddComponent<engine::DragLookArea>();
    // Kept in the build state as well, so that later builders can reach the area without searching
    // for it.
    b.dragCamera = area;
}

// Builds everything used on foot. Buttons for situations that come and go, such as shooting,
// mounting or turning into the hero, are created here once and left inactive, so showing one later
// is only a switch.
void BuildFootControls(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::PlayUI& hud = *b.hud;
    GameObject* panel = ScreenPanel(rt, b.canvas->transform(), "PlayerControls", 1.0f);
    panel->SetActive(false);  // the director shows it when the hero takes control
    hud.PlayerControls = panel;
    // The HUD and the director hold the same panel, so either one can switch it.
    b.director->PlayerControls = panel;
    engine::Transform* p = panel->transform();
    BuildDragArea(b, p);

    // The movement stick sits in a corner of a strip along the bottom of the screen: the
    // left one, or the right one in the right-handed layout, at anchored position (0, 0).
    GameObject* strip = rt.CreateObject("JoystickArea", p);
    // The strip spans the width of the screen less 220, which leaves 110 free at each side, and is
    // 300 high.
    auto* stripRect = strip->AddComponent<engine::RectTransform>();
    stripRect->SetAnchors({0, 0}, {1, 0});
    // With the pivot on the bottom edge, the position of 110 below is the height of that edge
    // above the bottom of the screen.
    stripRect->SetPivot({0.5f, 0});
    stripRect->SetSizeDelta({-220, 300});
    stripRect->SetAnchoredPosition({0, 110});
    GameObject* stick = Anchored(rt, strip->transform(), "Joystick", {0, 0}, {0, 0}, {300, 300});
    // The pivot moves to the lower left corner so that position (0, 0) puts the whole 300 by 300
    // stick inside the strip. With a centred pivot half of it would hang out on each axis.
    stick->GetComponent<engine::RectTransform>()->SetPivot({0, 0});
    auto* rim = stick->AddComponent<engine::Image>();
    rim->sprite = {hud_pictures::kRing, {128, 128}};
    rim->color = {1, 1, 1, 0.55f};
    auto* joystick = stick->AddComponent<engine::Joystick>();
    joystick->leftStartPosition = {0, 0};
    joystick->rightStartPosition = {0, 0};
    GameObject* knob = Anchored(rt, stick->transform(), "Handle", {0.5f, 0.5f}, {0, 0}, {130, 130});
    auto* knobFace = knob->AddComponent<engine::Image>();
    knobFace->sprite = {hud_pictures::kDisc, {128, 128}};
    knobFace->color = {1, 1, 1, 0.8f};
    // Touches pass through the knob to the rim, which carries the Joystick component.
    knobFace->raycastTarget = false;
    // The joystick needs this rect to move the knob, and the knob has to be a child of the stick,
    // so it is connected only now.
    joystick->handle = knob->GetComponent<engine::RectTransform>();
    // A hint of where to drag: shown by the tutorial's joystick step.
    GameObject* hint =
        Anchored(rt, stick->transform(), "DragHint", {0.5f, 0.5f}, {0, 0}, {300, 300});
    Caption(rt, hint->transform(), "DRAG", {300, 60}, 30, "hud_drag");
    // Starts hidden along with its caption, which is a child of it.
    hint->SetActive(false);
    hud.JoyStick = joystick;
    hud.joyStickObj = stick;

    // The action cluster around the attack button, bottom right.
    GameObject* right = Anchored(rt, p, "RightControls", {1, 0}, {-330, 330}, {660, 660});
    engine::Transform* r = right->transform();
    // Buttons in the cluster are placed from the middle of its 660 square, which sits 330 from the
    // right and bottom edges. The attack button at (130, -130) is therefore centred 200 from both
    // edges.
    const Vector2 c{0.5f, 0.5f};
    hud.RightControls = right;
    engine::Button* attack =
        RoundButton(rt, r, "AttackButton", c, {130, -130}, 190, "PUNCH", kAction, "hud_punch");
    // Attack, shoot, rope and convert get no operation in this builder. Only their objects are
    // handed to PlayUI.
    hud.AttackButton = attack->gameObject();
    engine::Button* shoot =
        RoundButton(rt, r, "ShootingButton", c, {130, -130}, 190, "SHOOT", kAction, "hud_shoot");
    hud.ShootingButton = shoot->gameObject();
    // Shoot has the same place and size as attack, so just one of the two may be active. The punch
    // is what the hero starts with.
    shoot->gameObject()->SetActive(false);
    engine::Button* jump =
        RoundButton(rt, r, "JumpButton", c, {-92, -190}, 130, "JUMP", kFace, "hud_jump");
    // Jump and run do not call PlayUI. They hold the virtual inputs "Jump" and "Sprint" for as
    // long as the finger is down.
    HoldsInput(jump, rt, "Jump");
    hud.JumpButton = jump->gameObject();
    engine::Button* sprint =
        RoundButton(rt, r, "SprintButton", c, {-250, -230}, 120, "RUN", kFace, "hud_run");
    HoldsInput(sprint, rt, "Sprint");
    hud.SprintButton = sprint->gameObject();
    engine::Button* rope =
        RoundButton(rt, r, "RopeButton", c, {-86, 49}, 150, "ROPE", kRope, "hud_rope");
    hud.RopeButton = rope->gameObject();
    engine::Button* ice =
        RoundButton(rt, r, "snowThrowButton", c, {130, 100}, 130, "ICE", kIce, "hud_ice");
    // Operations are bound by the method's name as a string, so the compiler does not notice when
    // a PlayUI method is renamed. Change both together.
    ice->onClick.AddOperation(&hud, "OnThrowSnowButtonClick");
    hud.snowThrowButton = ice->gameObject();
    engine::Button* fire =
        RoundButton(rt, r, "EyeFireButton", c, {-2, 188}, 130, "BEAM", kFire, "hud_beam");
    // The beam lasts as long as the button is held, so it needs the press and release pair and not
    // a click.
    fire->onPress.AddOperation(&hud, "EnableEyeFire");
    fire->onRelease.AddOperation(&hud, "DisableEyeFire");
    hud.EyeFireButton = fire->gameObject();

    // The rope's stock, over the cluster.
    GameObject* bar = Anchored(rt, r, "RopeBar", c, {-40, 300}, {260, 26});
    bar->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    // The bar only displays a value, so touches on its backdrop go through it.
    bar->GetComponent<engine::Image>()->raycastTarget = false;
    // The fill of 252 by 18 inside the 260 by 26 backdrop leaves a border of 4 on every side.
    engine::Image* fill = b.ui.FillBar(bar->transform(), "RopeFillBar", {0, 0}, {252, 18}, kRope);
    fill->SetFillAmount(1.0f);
    // Created after the fill so that the dark text is drawn on top of the bright colour.
    Caption(rt, bar->transform(), "ROPE", {260, 26}, 18, "hud_rope")->color = {0.1f, 0.08f, 0.02f,
                                                                               1};
    hud.RopeBar = bar;
    hud.RopeFillBar = fill;

    // The mirrored cluster of the right-handed layout stays empty until a layout fills it.
    hud.leftControls = Anchored(rt, p, "leftControls", {0, 0}, {330, 330}, {660, 660});
    hud.leftControls->SetActive(false);

    // Getting on a parked vehicle: one of the three shows while the hero stands in its zone,
    // left of the action cluster and clear of the minimap and the rope bar.
    const struct {
        // One row per vehicle: object name, caption, translation term, PlayUI method and the field
        // that receives the button. The method does not follow from the name: the car row calls
        // GetInHoverCraft.
        const char* name;
        const char* caption;
        const char* term;
        const char* operation;
        // A pointer to a PlayUI member, which lets a single loop fill a different field for each
        // row.
        engine::Ref<GameObject> game::PlayUI::*field;
    } kMounts[] = {
        {"GetOnHoverBoardButton", "BOARD", "hud_board", "GetOnHoverBoard",
         &game::PlayUI::GetOnHoverBoardButton},
        {"GetInCarButton", "CAR", "hud_car", "GetInHoverCraft", &game::PlayUI::GetInCarButton},
        {"GetOnHoverBikeButton", "BIKE", "hud_bike", "GetOnHoverBike",
         &game::PlayUI::GetOnHoverBikeButton},
    };
    for (const auto& m : kMounts) {
        // All three buttons get the same place, so they would cover one another if more than one
        // were active.
        engine::Button* mount =
            RoundButton(rt, p, m.name, {1, 0.5f}, {-600, 0}, 160, m.caption, kVehicle, m.term);
        mount->onClick.AddOperation(&hud, m.operation);
        // The member access binds first, so this reads as the HUD field that m.field points to.
        hud.*m.field = mount->gameObject();
        mount->gameObject()->SetActive(false);
    }
    // Left of the rope button, clear of the cluster: the tutorial shows it with all the others.
    engine::Button* convert = RoundButton(rt, p, "ConvertToHeroButton", {1, 0.5f}, {-590, -260},
                                          130, "HERO", kAction, "hud_hero");
    hud.ConvertToHeroButton = convert->gameObject();
    convert->gameObject()->SetActive(false);
    engine::Button* shop =
        RoundButton(rt, p, "ShopButton", {0, 1}, {120, -300}, 120, "GUNS", kFace, "hud_guns");
    // Unlike the mount and convert buttons, the shop button is left active, so it appears together
    // with the panel.
    shop->onClick.AddOperation(&hud, "OnShopClick");
    hud.ShopButton = shop->gameObject();

    // Made last in this panel, so the crosshair is drawn over the other controls.
    GameObject* cursor = Anchored(rt, p, "CameraTargetCursor", {0.5f, 0.5f}, {0, 0}, {44, 44});
    auto* mark = cursor->AddComponent<engine::Image>();
    mark->sprite = {hud_pictures::kCrosshair, {64, 64}};
    mark->color = {1, 1, 1, 0.9f};
    // The crosshair sits in the middle of the screen, where it would otherwise block drags meant
    // for the look area.
    mark->raycastTarget = false;
    hud.CameraTargetCursor = cursor;
}

// One panel serves all the vehicles. The steering pair and the pedals are common to them, while
// the exit and ice buttons are separate objects to be switched to match the vehicle.
void BuildVehicleControls(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::PlayUI& hud = *b.hud;
    // Shown by fading its group in; at opacity 0 it is neither drawn nor touched.
    GameObject* panel = ScreenPanel(rt, b.canvas->transform(), "CarControls", 0.0f);
    hud.CarControls = panel;
    engine::Transform* p = panel->transform();

    // A group of zero size in the corner: its children are measured from the corner itself, and
    // both steering buttons can be handled through one object.
    GameObject* steer = Anchored(rt, p, "leftControlsCar", {0, 0}, {0, 0}, {0, 0});
    hud.leftControlsCar = steer;
    // Centres at 190 and 420 with a diameter of 190 span 95 to 285 and 325 to 515, leaving a gap
    // of 40 between the thumbs' targets.
    HoldButton(rt, steer->transform(), "Left", {0, 0}, {190, 200}, 190, "<");
    HoldButton(rt, steer->transform(), "Right", {0, 0}, {420, 200}, 190, ">");
    // Where the steering pair goes in each layout, child by child.
    const struct {
        // The right-hand row keeps the distances 190 and 420 but measures them from the other edge
        // and swaps them, so that "Left" remains to the left of "Right".
        const char* name;
        Vector2 anchor;
        Vector2 left, right;
        engine::Ref<GameObject> game::PlayUI::*field;
    } kRefs[] = {
        {"leftControlsCarRef", {0, 0}, {190, 200}, {420, 200}, &game::PlayUI::leftControlsCarRef},
        {"RightControlsCarRef",
         {1, 0},
         {-420, 200},
         {-190, 200},
         &game::PlayUI::RightControlsCarRef},
    };
    for (const auto& ref : kRefs) {
        GameObject* group = Anchored(rt, p, ref.name, {0, 0}, {0, 0}, {0, 0});
        // The children are bare rects without an image, so they show nothing. Their names and size
        // match those of the real steering buttons.
        Anchored(rt, group->transform(), "Left", ref.anchor, ref.left, {190, 190});
        Anchored(rt, group->transform(), "Right", ref.anchor, ref.right, {190, 190});
        hud.*ref.field = group;
    }
    // The results are not stored in the HUD, so the object names are what identifies these
    // buttons. Gas reaches down to 230 and Reverse up to 195, which keeps them 35 apart.
    HoldButton(rt, p, "Gas", {1, 0}, {-200, 330}, 200, "GO", "hud_go");
    HoldButton(rt, p, "Reverse", {1, 0}, {-200, 120}, 150, "BACK", "hud_reverse");

    // One row per vehicle again, with the PlayUI method to call and the field to fill. The car row
    // calls GetOutHoverCraft.
    const struct {
        const char* name;
        const char* operation;
        engine::Ref<GameObject> game::PlayUI::*field;
    } kExits[] = {
        {"GetOutHoverBoardButton", "GetOutHoverBoard", &game::PlayUI::GetOutHoverBoardButton},
        {"GetOutCarButton", "GetOutHoverCraft", &game::PlayUI::GetOutCarButton},
        {"GetOutHoverBikeButton", "GetOutHoverBike", &game::PlayUI::GetOutHoverBikeButton},
    };
    for (const auto& e : kExits) {
        // The exits share one place and one caption and differ only in the operation, so the
        // active one has to match the vehicle being driven.
        engine::Button* exit =
            RoundButton(rt, p, e.name, {1, 0.5f}, {-200, 0}, 140, "EXIT", kExit, "hud_exit");
        exit->onClick.AddOperation(&hud, e.operation);
        hud.*e.field = exit->gameObject();
        exit->gameObject()->SetActive(false);
    }
    // Ice and frost beam occupy the same place. Ice starts active and the beam inactive, so
    // switching to the beam means hiding the ice button too.
    engine::Button* ice = RoundButton(rt, p, "ThrowIceFromHoverBoardButton", {1, 0}, {-430, 230},
                                      150, "ICE", kIce, "hud_ice");
    ice->onClick.AddOperation(&hud, "ThrowIceFromHoverBoard");
    hud.ThrowIceFromHoverBoardButton = ice->gameObject();
    engine::Button* beam = RoundButton(rt, p, "FireSnowBeamButton", {1, 0}, {-430, 230}, 150,
                                       "FROST", kIce, "hud_frost");
    // Fires from press to release, like the eye beam on foot.
    beam->onPress.AddOperation(&hud, "FireSnowBeam");
    beam->onRelease.AddOperation(&hud, "StopSnowBeam");
    hud.FireSnowBeamButton = beam->gameObject();
    beam->gameObject()->SetActive(false);
}

// Builds the information along the top edge and the pause button. The texts get placeholder values
// here, and the HUD fields give access to them for updating.
void BuildTopBar(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::PlayUI& hud = *b.hud;
    GameObject* panel = ScreenPanel(rt, b.canvas->transform(), "MainPanel", 1.0f);
    panel->SetActive(false);  // shown once the hero takes control
    hud.MainPanel = panel;
    engine::Transform* p = panel->transform();

    // The objective counter, top left: one picture and text per kind; the briefing's end
    // shows the one the mission counts.
    GameObject* counter = Anchored(rt, p, "Counter", {0, 1}, {230, -70}, {380, 90});
    counter->AddComponent<engine::Image>()->color = {0, 0.02f, 0.06f, 0.6f};
    const struct {
        // The first two names become object names: the row's group and its number text. The two
        // member pointers at the end say which HUD fields receive them.
        const char* image;
        const char* text;
        const char* caption;
        const char* term;
        Color color;
        engine::Ref<GameObject> game::PlayUI::*imageField;
        engine::Ref<engine::Text> game::PlayUI::*textField;
    } kCounters[] = {
        {"CheckPointImage",
         "TotalCheckPointsText",
         "CHECKPOINTS",
         "hud_checkpoints",
         {0.35f, 0.9f, 0.55f, 1},
         &game::PlayUI::CheckPointImage,
         &game::PlayUI::TotalCheckPointsText},
        {"CarsHitImage",
         "TotalCarsToHitText",
         "VEHICLES",
         "hud_vehicles",
         {0.95f, 0.55f, 0.2f, 1},
         &game::PlayUI::CarsHitImage,
         &game::PlayUI::TotalCarsToHitText},
        {"EnemiesHitImage",
         "TotalEnemiesToHitText",
         "TARGETS",
         "hud_targets",
         {0.95f, 0.3f, 0.3f, 1},
         &game::PlayUI::EnemiesHitImage,
         &game::PlayUI::TotalEnemiesToHitText},
        {"HeliopterHitImage",
         "TotalHelicopterToHitText",
         "HELICOPTER",
         "hud_helicopter",
         {0.5f, 0.8f, 1, 1},
         &game::PlayUI::HeliopterHitImage,
         &game::PlayUI::TotalHelicopterToHitText},
        {"CashCollectImage",
         "TotalCashCollectedText",
         "COINS",
         "coins",
         {1, 0.8f, 0.2f, 1},
         &game::PlayUI::CashCollectImage,
         &game::PlayUI::TotalCashCollectedText},
    };
    for (const auto& k : kCounters) {
        // Every kind is a child as large as the counter itself, all stacked in one place, so at
        // most one may be active.
        GameObject* image =
            Anchored(rt, counter->transform(), k.image, {0.5f, 0.5f}, {0, 0}, {380, 90});
        // Anchored to the middle of the left edge: centre 45 and size 54 make the dot span 18 to
        // 72.
        GameObject* dot = Anchored(rt, image->transform(), "Icon", {0, 0.5f}, {45, 0}, {54, 54});
        auto* disc = dot->AddComponent<engine::Image>();
        disc->sprite = {hud_pictures::kDisc, {128, 128}};
        disc->color = k.color;
        engine::Text* caption =
            b.ui.Label(image->transform(), "Caption", {40, 22}, {280, 36}, 24, k.caption, k.term);
        caption->alignment = engine::TextAnchor::MiddleLeft;
        caption->color = {0.65f, 0.72f, 0.82f, 1};
        // No term is passed, since the numbers are not translated; only the caption above them is.
        engine::Text* text =
            b.ui.Label(image->transform(), k.text, {40, -16}, {280, 50}, 40, "0/0");
        text->alignment = engine::TextAnchor::MiddleLeft;
        text->fontStyle = engine::FontStyle::Bold;
        hud.*k.imageField = image;
        hud.*k.textField = text;
        // Only the row is hidden. The dark backdrop belongs to the counter, so it stays visible
        // with the panel.
        image->SetActive(false);
    }

    // The countdown, top middle.
    GameObject* timeImage = Anchored(rt, p, "TimeImage", {0.5f, 1}, {0, -70}, {240, 90});
    timeImage->AddComponent<engine::Image>()->color = {0, 0.02f, 0.06f, 0.6f};
    engine::Text* time =
        b.ui.Label(timeImage->transform(), "TimeText", {0, 0}, {240, 90}, 56, "00:00");
    time->fontStyle = engine::FontStyle::Bold;
    hud.TimeImage = timeImage;
    hud.TimeText = time;
    // The backdrop and the digits disappear together, because the text is a child of the image.
    timeImage->SetActive(false);

    // The only round button without a term, as its caption is a sign and not a word.
    engine::Button* pause = RoundButton(rt, p, "PauseButton", {1, 1}, {-80, -80}, 110, "II", kFace);
    pause->onClick.AddOperation(&hud, "OnPauseClick");
    hud.PauseButton = pause->gameObject();

    // The minimap, top right under the pause button; pressing it opens the big map.
    GameObject* frame = Anchored(rt, p, "MiniMapFrame", {1, 1}, {-200, -300}, {300, 300});
    // The 300 disc lies behind the 284 map view, so a ring 8 wide remains visible around it as the
    // frame.
    auto* rim = frame->AddComponent<engine::Image>();
    rim->sprite = {hud_pictures::kDisc, {128, 128}};
    rim->color = {0.35f, 0.75f, 1.0f, 1.0f};
    rim->raycastTarget = false;
    GameObject* mini =
        Anchored(rt, frame->transform(), "MiniMap", {0.5f, 0.5f}, {0, 0}, {284, 284});
    auto* view = mini->AddComponent<engine::Image>();
    view->sprite = {"MiniMapView", {284, 284}};
    // The button sits on the map view and not on the frame, whose image ignores touches. No
    // operation is attached here.
    mini->AddComponent<engine::Button>();
    hud.MiniMap = mini;
}

}  // namespace

// The order decides the stacking under the canvas. The foot panel contains the look area that
// covers the screen, so it has to come first; built last, it would lie in front of the vehicle and
// top bar buttons.
void BuildControls(GamePlayBuild& b) {
    BuildFootControls(b);
    BuildVehicleControls(b);
    BuildTopBar(b);
}

}  // namespace content
