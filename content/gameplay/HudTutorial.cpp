// The tutorial on screen: a banner with the step's hint and a pointing hand over the control
// it is about, the typed description of the car steps, the driving card and the end of the
// tutorial with its rating offer.
#include <algorithm>
#include <memory>
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudOverlayIcons.h"
#include "content/gameplay/HudOverlayLook.h"
#include "content/gameplay/HudOverlays.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PropertyClip.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/HintPointer.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using namespace overlay_look;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ObjectRef = engine::Ref<GameObject>;

// The banner and the card inside it share this size, and the places of the badge and the words are
// worked out from it.
constexpr Vector2 kBanner{900, 130};
constexpr Color kHintEdge{1.0f, 0.8f, 0.2f, 1.0f};

// Makes a looping clip that swells an object and brings it back. Each key holds a time and then
// the scale. With a peak of 1.18 over 0.8 seconds, the scale is 1 at the start, 1.18 at 0.4 and 1
// again at 0.8; equal ends keep the loop free of a jump.
std::shared_ptr<engine::PropertyClip> Pulse(const char* name, float peak, float seconds) {
    auto clip = std::make_shared<engine::PropertyClip>();
    clip->name = name;
    clip->length = seconds;
    clip->wrapMode = engine::ClipWrap::Loop;
    clip->tracks.push_back({"",
                            engine::AnimatedProperty::LocalScale,
                            {{0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
                             {seconds * 0.5f, peak, peak, 1.0f, 0.0f},
                             {seconds, 1.0f, 1.0f, 1.0f, 0.0f}}});
    return clip;
}

// A hand over (or under) a control, pulsing towards it.
GameObject* PointingHand(UiFactory& ui, GameObject* control, bool below) {
    // A hint without a control gets no hand, and Hint takes the null as the sign to add no
    // pointer.
    if (control == nullptr) {
        return nullptr;
    }
    const auto* rect = control->GetComponent<engine::RectTransform>();
    // The longer side sets the distance, so the hand clears the control whatever its shape. A
    // control of 200 by 160 puts the hand at 100 + 62 = 162; half the hand is 56, which leaves a
    // gap of 6. Without a rect, a size of 150 is assumed.
    const float d = rect != nullptr ? std::max(rect->sizeDelta().x, rect->sizeDelta().y) : 150.0f;
    const float y = (below ? -1.0f : 1.0f) * (d * 0.5f + 62.0f);
    // The hand is a child of the control, so it follows the control wherever the layout puts it.
    // The picture is chosen by side, so that the hand points at the control from above or from
    // below.
    engine::Image* hand =
        hud_look::Icon(ui, control->transform(), "HintHand", {0, y}, 112,
                       below ? overlay_icons::kHand : overlay_icons::kHandDown, kHintEdge);
    // The same picture in faint black, shifted by 4, serves as a shadow. As a child of the hand it
    // pulses along with it.
    engine::Image* shade =
        hud_look::Icon(ui, hand->transform(), "Shade", {4, -4}, 112,
                       below ? overlay_icons::kHand : overlay_icons::kHandDown, {0, 0, 0, 0.35f});
    shade->transform()->SetAsFirstSibling();
    hand->gameObject()->AddComponent<engine::Animation>()->clip = Pulse("Point", 1.18f, 0.8f);
    // Hidden from the start, like the banner it belongs to.
    hand->gameObject()->SetActive(false);
    return hand->gameObject();
}

// The hint of a step: a banner under the top bar with the control's picture and what to do,
// and the hand at the control (none for a hint about the world).
GameObject* Hint(GamePlayBuild& b, engine::Transform* parent, const std::string& name,
                 const char* picture, const char* term, const char* text, GameObject* control,
                 bool below = false) {
    UiFactory& ui = b.ui;
    // The outer panel is pinned to the top and is the object that gets switched; the visible card
    // is its child.
    GameObject* banner = menu_look::Pin(ui.Panel(parent, name, {0, 300}, kBanner), menu_look::kTop);
    engine::Transform* card =
        menu_look::Card(ui, banner->transform(), "Card", {0, 0}, kBanner)->transform();
    Badge(ui, card, "Badge", {-kBanner.x * 0.5f + 75, 0}, 100, picture, kPlate, kHintEdge);
    engine::Text* words =
        Title(ui, card, "Text", {55, 0}, {kBanner.x - 190, kBanner.y - 20}, 40, term, text);
    words->color = Color::white();
    // The hand hangs under the control and not under the banner, so switching the banner does not
    // reach it through the hierarchy. HintPointer is the banner's link to it.
    if (GameObject* hand = PointingHand(ui, control, below)) {
        banner->AddComponent<game::HintPointer>()->pointer = hand;
    }
    banner->SetActive(false);
    return banner;
}

// Reads the controls out of the interface to hang hands on them, so those controls must be built
// first. One that is still unset gives a hint without a hand, and no error.
void BuildHints(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    // A full-screen layer that is quite transparent and ignores touches, because the player has to
    // use the controls beneath it while a hint is up.
    engine::Image* layer =
        ui.Backdrop(b.canvas->transform(), "TutorialPanelForTutorialMode", {0, 0, 0, 0});
    layer->raycastTarget = false;
    engine::Transform* p = layer->transform();
    // A tag in the top left corner, where the counter would be.
    GameObject* tag =
        menu_look::Pin(ui.Panel(p, "Tag", {-740, 470}, {360, 80}), menu_look::kTopLeft);
    engine::Image* plate =
        ui.Rectangle(tag->transform(), "Plate", {0, 0}, {360, 80}, hud_look::kRow);
    plate->raycastTarget = false;
    hud_look::Icon(ui, plate->transform(), "Icon", {-135, 0}, 50, hud_icons::kBriefing, kHintEdge);
    Title(ui, plate->transform(), "Text", {35, 0}, {260, 70}, 36, "tutorial", "TUTORIAL")->color =
        kHintEdge;

    // Each row names two members of the interface: field receives the finished banner, and control
    // is the object the hand points at. A new hint for a control needs just one more row.
    const struct {
        ObjectRef game::PlayUI::*field;
        const char* name;
        const char* picture;
        const char* term;
        const char* text;
        ObjectRef game::PlayUI::*control;
        bool below;
    } kHints[] = {
        {&game::PlayUI::UseMapImage, "UseMapImage", hud_icons::kMap, "tut_map",
         "Tap the map to see where to go", &game::PlayUI::MiniMap, true},
        {&game::PlayUI::UseRopeImage, "UseRopeImage", hud_icons::kRope, "tut_rope",
         "Aim at the roof with the arrow and throw the rope", &game::PlayUI::RopeButton, false},
        {&game::PlayUI::UseJoystickImage, "UseJoystickImage", hud_icons::kArrowUp, "tut_joystick",
         "Drag the stick to walk to the checkpoint", &game::PlayUI::joyStickObj, false},
        {&game::PlayUI::UseEyeFireImage, "UseEyeFireImage", hud_icons::kFire, "tut_eye_fire",
         "Hold the beam on the helicopter to burn it", &game::PlayUI::EyeFireButton, false},
        {&game::PlayUI::UseSnowBtnImage, "UseSnowBtnImage", hud_icons::kIce, "tut_ice",
         "Aim at the car below and throw ice to freeze it", &game::PlayUI::snowThrowButton, false},
        {&game::PlayUI::UseSprintImage, "UseSprintImage", hud_icons::kSprint, "tut_sprint",
         "Hold RUN to sprint", &game::PlayUI::SprintButton, false},
        {&game::PlayUI::UseJumpImage, "UseJumpImage", hud_icons::kJump, "tut_jump",
         "Tap JUMP to leap", &game::PlayUI::JumpButton, false},
        {&game::PlayUI::UseConvertImage, "UseConvertImage", hud_icons::kHero, "tut_convert",
         "Tap HERO to change back", &game::PlayUI::ConvertToHeroButton, false},
        {&game::PlayUI::UseAttackImage, "UseAttackImage", hud_icons::kFist, "tut_attack",
         "Tap PUNCH to fight", &game::PlayUI::AttackButton, false},
    };
    // The brackets around the control are needed: without them .get() would be applied to the
    // member pointer and not to the reference it selects.
    for (const auto& hint : kHints) {
        hud.*hint.field = Hint(b, p, hint.name, hint.picture, hint.term, hint.text,
                               (hud.*hint.control).get(), hint.below);
    }
    // The two car hints are about things in the world, so they pass no control and get a banner
    // alone.
    hud.UseCarImage = Hint(b, p, "UseCarImage", hud_icons::kHoverCar, "tut_car",
                           "Well done! A hover car is waiting for you", nullptr);
    hud.UsecarCheckpoint2 =
        Hint(b, p, "UsecarCheckpoint2", overlay_icons::kParking, "tut_parking_hint",
             "Follow the arrow to the parking bay", nullptr);
    // The layer is off as well as each banner in it, so both must be switched on before a hint can
    // be seen.
    layer->gameObject()->SetActive(false);
    hud.TutorialPanelForTutorialMode = layer->gameObject();
}

// The typed description of the car steps, under the hint's banner at the top: the controls
// along the bottom (the stick, the steering arrows) stay in sight and take touches.
void BuildDescription(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    // At this height and place the panel clears the hint's banner: the banner's lower edge is at
    // 300 - 65 = 235 and this panel's top at 140 + 62 = 202.
    const Vector2 size{1000, 124};
    GameObject* panel =
        menu_look::Pin(ui.Panel(b.canvas->transform(), "TutorialDescriptionPanel", {0, 140}, size),
                       menu_look::kTop);
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, size)->transform();
    Badge(ui, card, "Badge", {-size.x * 0.5f + 80, 0}, 96, hud_icons::kBriefing, kPlate,
          hud_look::kIce);
    // The paragraph starts to the right of the badge, at x = -500 + 160 = -340. It is left without
    // words here and stored in the interface, which fills it in.
    engine::Text* text = hud_look::Paragraph(ui, card, "TutorialDescriptionText",
                                             {-size.x * 0.5f + 160, size.y * 0.5f - 14},
                                             {size.x - 190, size.y - 24}, 38, "");
    text->lineSpacing = 1.1f;
    hud.TutorialDescriptionText = text;
    // These are terms like those passed to the hints, not the wording itself.
    hud.CarPickTutorialDescription = "tut_car_pick";
    hud.CarParkingTutorialDescription = "tut_car_park";
    // Turns off touches for every image in the panel, inactive ones included. It has to come after
    // the card and the badge are made, since an image added later would catch touches again.
    for (engine::Image* image : panel->GetComponentsInChildren<engine::Image>(true)) {
        image->raycastTarget = false;
    }
    panel->SetActive(false);
    hud.TutorialDescriptionPanel = panel;
}

// One row of the card: one or two pictures and a line of text. The text starts at x = -190 whether
// or not there is a second picture, so the rows line up. The children have the same names in every
// row, so a search by name cannot tell the rows apart.
void DriveLine(UiFactory& ui, engine::Transform* card, float y, const char* first,
               const char* second, const char* term, const char* text) {
    Badge(ui, card, "First", {-330, y}, 84, first, kPlate, Color::white());
    if (second != nullptr) {
        Badge(ui, card, "Second", {-240, y}, 84, second, kPlate, Color::white());
    }
    engine::Text* line = Words(ui, card, "Line", {90, y}, {560, 90}, 34, term, text);
    line->alignment = engine::TextAnchor::MiddleLeft;
}

// Three rows, 100 apart, under the title, with the button that closes the card below them. The
// last row is centred at -165 and the button at -265.
void BuildDrivingCard(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    const Vector2 size{900, 640};
    engine::Transform* card = Window(ui, b.canvas->transform(), "carTutorialPanal", size);
    // The window's ground gets a thinner shade, at an alpha of 0.45, so that the street and the
    // car can be seen behind the card.
    card->parent()->gameObject()->GetComponent<engine::Image>()->color = {0, 0.02f, 0.06f, 0.45f};
    Badge(ui, card, "Icon", {0, 235}, 110, hud_icons::kHoverCar, kPlate, hud_look::kIce);
    Title(ui, card, "Title", {0, 135}, {820, 80}, 50, "tut_drive_title", "DRIVE THE HOVER CAR");
    DriveLine(ui, card, 35, hud_icons::kArrowUp, hud_icons::kArrowDown, "tut_drive_go",
              "GO speeds up, BACK slows down and backs");
    DriveLine(ui, card, -65, hud_icons::kArrowLeft, hud_icons::kArrowRight, "tut_drive_steer",
              "The arrows steer left and right");
    DriveLine(ui, card, -165, overlay_icons::kParking, nullptr, "tut_drive_park",
              "Park in the glowing bay to finish");
    IconButton(ui, card, "OkButton", {0, -265}, {320, 96}, overlay_icons::kCheck, "ok", "OK",
               menu_look::kAccept)
        ->onClick.AddOperation(b.hud, "CloseCarTutorial");
    // The stored object is the card's parent, so closing it also takes away the shade around the
    // card.
    b.hud->carTutorialPanal = card->parent()->gameObject();
}

// The end: the completion card, or the same with a rating offer until the game was rated.
void BuildComplete(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    // One overlay carries both versions of the ending, so the interface shows this panel together
    // with one of the two cards.
    engine::GameObject* main =
        hud_look::Overlay(ui, b.canvas->transform(), "TutorialCompleteMainPanel", 1.0f);
    const Vector2 size{980, 700};
    // The first turn builds the plain card and the second the one with the offer. They share
    // everything but the name, the text, the extra button and the height of the lower row.
    for (const bool rate : {false, true}) {
        engine::GameObject* card =
            menu_look::Card(ui, main->transform(),
                            rate ? "RateUsOnTutorialPanel" : "TutorialCompletePanel", {0, 0}, size);
        // The card itself takes touches, so a tap beside its buttons stops there.
        card->GetComponent<engine::Image>()->raycastTarget = true;
        engine::Transform* c = card->transform();
        hud_look::Icon(ui, c, "StarLeft", {-250, 240}, 90, hud_icons::kStar, menu_look::kGold);
        hud_look::Icon(ui, c, "StarRight", {250, 240}, 90, hud_icons::kStar, menu_look::kGold);
        Badge(ui, c, "Badge", {0, 240}, 140, overlay_icons::kCheck, menu_look::kAccept,
              Color::white());
        Title(ui, c, "Title", {0, 115}, {900, 90}, 60, "tut_complete", "TUTORIAL COMPLETE")->color =
            menu_look::kGold;
        engine::Text* text = Words(
            ui, c, "Text", {0, 10}, {860, 110}, 36, rate ? "tut_rate_text" : "tut_complete_text",
            rate ? "Enjoying the game? Give it five stars!" : "You are ready to protect the city.");
        text->color = menu_look::kMuted;
        if (rate) {
            IconButton(ui, c, "RateButton", {0, -110}, {520, 100}, hud_icons::kStar, "rate_us",
                       "RATE US", menu_look::kGold)
                ->onClick.AddOperation(b.hud, "OnRateUsButtonClicked");
        }
        // The offer's button reaches from -60 down to -160, so with it the lower row moves to
        // -240, where its top is at -190. Without it the row sits higher, at -150.
        const float y = rate ? -240.0f : -150.0f;
        IconButton(ui, c, "AgainButton", {-200, y}, {360, 100}, hud_icons::kRestart,
                   "tut_play_again", "PLAY AGAIN", UiFactory::kButtonColor)
            ->onClick.AddOperation(b.hud, "OnRestartClick");
        IconButton(ui, c, "NextButton", {200, y}, {360, 100}, hud_icons::kHome, "main_menu",
                   "MAIN MENU", menu_look::kAccept)
            ->onClick.AddOperation(b.hud, "OnNextLevelClick");
        // Both cards start hidden, and the choice between them is left to the interface. The line
        // below picks the field by the same flag that built the card, so each lands in its own.
        card->SetActive(false);
        (rate ? hud.RateUsOnTutorialPanel : hud.TutorialCompletePanel) = card;
    }
    hud.TutorialCompleteMainPanel = main;
}

}  // namespace

// The controls that the hints point at must already be in the interface when this runs. The other
// three parts need just the canvas and the interface, and do not use each other's objects.
void BuildHudTutorial(GamePlayBuild& b) {
    BuildHints(b);
    BuildDescription(b);
    BuildDrivingCard(b);
    BuildComplete(b);
}

}  // namespace content
