// Icons for the on-screen controls and the top bar: each round button gets its picture over
// a smaller caption and a light rim, the objective counter a picture per kind, the clock and
// the rope bar theirs.
#include <string>

#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudPanels.h"
#include "content/gameplay/HudPictures.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PropertyClip.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// A round control: its picture in the upper part, its caption small below, a light rim.
void Decorate(UiFactory& ui, GameObject* button, const char* picture, const char* caption) {
    // A missing button is skipped here, so callers can pass unset interface fields and failed
    // lookups without testing them first.
    if (button == nullptr) {
        return;
    }
    auto* rect = button->GetComponent<engine::RectTransform>();
    // The width stands for the button's diameter, and every size and offset below is a share of
    // it. At 120 the caption gets font size 15 (15.6 cut down to a whole number), a box of 120 by
    // 36 and a place 32.4 below the centre.
    const float d = rect != nullptr ? rect->sizeDelta().x : 120.0f;
    // The caption reuses the label the button already has. A button without a "Text" child, or
    // whose label lacks either component, still gets its rim and picture.
    if (engine::Transform* label = button->transform()->Find("Text")) {
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        auto* place = label->gameObject()->GetComponent<engine::RectTransform>();
        if (text != nullptr && place != nullptr) {
            text->text = caption;
            text->fontSize = static_cast<int>(d * 0.13f);
            place->SetSizeDelta({d, d * 0.3f});
            place->SetAnchoredPosition({0.0f, -d * 0.27f});
            // Drawn after the picture.
            label->SetAsLastSibling();
        }
    }
    engine::Image* rim = ui.Rectangle(button->transform(), "Rim", {0, 0}, {d, d}, {1, 1, 1, 0.35f});
    // The ring's name comes from hud_pictures, not hud_icons, so PaintHudIcons does not supply
    // this picture.
    rim->sprite = {hud_pictures::kRing, {128, 128}};
    // The rim covers the whole button, so it must not take touches meant for the button itself.
    rim->raycastTarget = false;
    // First among the children means drawn first, so the rim stays beneath the picture and the
    // caption.
    rim->transform()->SetAsFirstSibling();
    // With a caption the picture shrinks and moves up to leave room; with an empty one it is
    // larger and centred. At a diameter of 120 that is 55.2 raised by 9.6, against 67.2 in the
    // middle.
    const bool captioned = caption[0] != '\0';
    hud_look::Icon(ui, button->transform(), "Icon", {0, captioned ? d * 0.08f : 0.0f},
                   d * (captioned ? 0.46f : 0.56f), picture, engine::Color::white());
    // The picture is made after the first reordering, so the label is moved to the end once more
    // to stay on top. This lookup does not depend on the label's components, unlike the one above.
    if (engine::Transform* label = button->transform()->Find("Text")) {
        label->SetAsLastSibling();
    }
}

// Accepts a null root and returns null when the path leads nowhere, so a result can go straight
// into Decorate, which skips null.
GameObject* Find(GameObject* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

// The counter's kinds each get their picture in the dot the top bar gave them, and the
// counter's dark plate moves onto the kinds, so nothing shows when a mission counts nothing.
void DecorateCounter(GamePlayBuild& b) {
    // The interface object must exist before any decorating step runs, because b.hud is
    // dereferenced without a test.
    game::PlayUI& hud = *b.hud;
    // Each row holds a pointer to a PlayUI member, which lets one loop treat all the kinds alike.
    // A new kind needs only a new row.
    const struct {
        engine::Ref<GameObject> game::PlayUI::*image;
        const char* picture;
    } kKinds[] = {
        {&game::PlayUI::CheckPointImage, hud_icons::kFlag},
        {&game::PlayUI::CarsHitImage, hud_icons::kCar},
        {&game::PlayUI::EnemiesHitImage, hud_icons::kEnemy},
        {&game::PlayUI::HeliopterHitImage, hud_icons::kHelicopter},
        {&game::PlayUI::CashCollectImage, hud_icons::kCoin},
    };
    for (const auto& kind : kKinds) {
        GameObject* image = (hud.*kind.image).get();
        if (image == nullptr) {
            continue;
        }
        // The parent's plate is made fully transparent but stays in place. Kinds that share a
        // parent simply clear it again, with the same result.
        if (GameObject* parent = image->parentObject()) {
            if (auto* plate = parent->GetComponent<engine::Image>()) {
                plate->color = {0, 0, 0, 0};
            }
        }
        // The plate sits on the kind's own object, so it shows and hides together with that kind.
        // It takes no touches.
        auto* plate = image->AddComponent<engine::Image>();
        plate->color = {0.0f, 0.02f, 0.06f, 0.62f};
        plate->raycastTarget = false;
        if (GameObject* dot = Find(image, "Icon")) {
            auto* disc = dot->GetComponent<engine::Image>();
            // The tint is read before the disc is darkened, because the picture needs the original
            // colour. A disc of (1.0, 0.8, 0.2) becomes (0.3, 0.24, 0.06) at 0.9 opacity, and the
            // picture on it keeps (1.0, 0.8, 0.2).
            const engine::Color tint = disc != nullptr ? disc->color : engine::Color::white();
            if (disc != nullptr) {
                disc->color = {tint.r * 0.3f, tint.g * 0.3f, tint.b * 0.3f, 0.9f};
            }
            hud_look::Icon(b.ui, dot->transform(), "Picture", {0, 0}, 38.0f, kind.picture, tint);
        }
    }
}

void DecorateTopBar(GamePlayBuild& b) {
    game::PlayUI& hud = *b.hud;
    DecorateCounter(b);
    if (GameObject* clock = hud.TimeImage.get()) {
        hud_look::Icon(b.ui, clock->transform(), "Clock", {-88.0f, 0}, 44.0f, hud_icons::kClock,
                       {0.75f, 0.88f, 1.0f, 1.0f});
        // The time text moves 24 to the right to balance the clock picture on its left. It is
        // moved only when the clock's own object exists too.
        if (GameObject* time = hud.TimeText ? hud.TimeText->gameObject() : nullptr) {
            time->GetComponent<engine::RectTransform>()->SetAnchoredPosition({24.0f, 0});
        }
    }
    Decorate(b.ui, hud.PauseButton.get(), hud_icons::kPause, "");
}

void DecorateFoot(GamePlayBuild& b) {
    game::PlayUI& hud = *b.hud;
    // The shooting and shop buttons share the gun picture, so only their captions, SHOOT and GUNS,
    // tell them apart.
    Decorate(b.ui, hud.AttackButton.get(), hud_icons::kFist, "PUNCH");
    Decorate(b.ui, hud.ShootingButton.get(), hud_icons::kGun, "SHOOT");
    Decorate(b.ui, hud.JumpButton.get(), hud_icons::kJump, "JUMP");
    Decorate(b.ui, hud.SprintButton.get(), hud_icons::kSprint, "RUN");
    Decorate(b.ui, hud.RopeButton.get(), hud_icons::kRope, "ROPE");
    Decorate(b.ui, hud.snowThrowButton.get(), hud_icons::kIce, "ICE");
    Decorate(b.ui, hud.EyeFireButton.get(), hud_icons::kFire, "BEAM");
    Decorate(b.ui, hud.GetOnHoverBoardButton.get(), hud_icons::kBoard, "BOARD");
    Decorate(b.ui, hud.GetInCarButton.get(), hud_icons::kHoverCar, "CAR");
    Decorate(b.ui, hud.GetOnHoverBikeButton.get(), hud_icons::kBike, "BIKE");
    Decorate(b.ui, hud.ConvertToHeroButton.get(), hud_icons::kHero, "HERO");
    Decorate(b.ui, hud.ShopButton.get(), hud_icons::kGun, "GUNS");
    if (GameObject* bar = hud.RopeBar.get()) {
        hud_look::Icon(b.ui, bar->transform(), "Icon", {-150.0f, 0}, 40.0f, hud_icons::kRope,
                       {1.0f, 0.8f, 0.3f, 1.0f});
    }
    // The ice mission makes its button pulse (switched on by the interface).
    if (GameObject* ice = hud.snowThrowButton.get()) {
        auto clip = std::make_shared<engine::PropertyClip>();
        clip->name = "Pulse";
        clip->length = 0.9f;
        clip->wrapMode = engine::ClipWrap::Loop;
        // The scale grows to 1.18 at 0.45, half the clip's length, and is back at 1 at 0.9. The
        // first and last keys hold the same scale, so the loop restarts without a jump; a change
        // of length must move the last key too.
        clip->tracks.push_back({"",
                                engine::AnimatedProperty::LocalScale,
                                {{0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
                                 {0.45f, 1.18f, 1.18f, 1.0f, 0.0f},
                                 {0.9f, 1.0f, 1.0f, 1.0f, 0.0f}}});
        auto* pulse = ice->AddComponent<engine::Animation>();
        pulse->clip = clip;
        // The component starts disabled, so the button rests at its normal size until the pulse is
        // wanted.
        pulse->SetEnabled(false);
    }
}

void DecorateVehicle(GamePlayBuild& b) {
    game::PlayUI& hud = *b.hud;
    // The panel may be null: Find then returns null for each path and Decorate skips those
    // buttons.
    GameObject* panel = hud.CarControls.get();
    Decorate(b.ui, Find(panel, "leftControlsCar/Left"), hud_icons::kArrowLeft, "");
    Decorate(b.ui, Find(panel, "leftControlsCar/Right"), hud_icons::kArrowRight, "");
    Decorate(b.ui, Find(panel, "Gas"), hud_icons::kArrowUp, "GO");
    Decorate(b.ui, Find(panel, "Reverse"), hud_icons::kArrowDown, "BACK");
    Decorate(b.ui, hud.GetOutHoverBoardButton.get(), hud_icons::kGetOut, "EXIT");
    Decorate(b.ui, hud.GetOutCarButton.get(), hud_icons::kGetOut, "EXIT");
    Decorate(b.ui, hud.GetOutHoverBikeButton.get(), hud_icons::kGetOut, "EXIT");
    Decorate(b.ui, hud.ThrowIceFromHoverBoardButton.get(), hud_icons::kIce, "ICE");
    Decorate(b.ui, hud.FireSnowBeamButton.get(), hud_icons::kIce, "FROST");
    // The steering pair and its two layout marks share the panel's rectangle, so a mark's
    // anchors and position can be handed to the button as they are.
    for (GameObject* group :
         {hud.leftControlsCar.get(), hud.leftControlsCarRef.get(), hud.RightControlsCarRef.get()}) {
        if (auto* rect =
                group != nullptr ? group->GetComponent<engine::RectTransform>() : nullptr) {
            // Anchors at opposite corners with no extra size or offset make each group fill its
            // parent exactly. All three need the same treatment, or positions read from a mark
            // would not fit the steering pair.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            rect->SetAnchoredPosition({0, 0});
        }
    }
}

}  // namespace

// Meant to run once for each interface: the counter plates and the ice pulse are added with
// AddComponent without looking for earlier ones, so a second run would stack another set.
void DecorateHudControls(GamePlayBuild& b) {
    DecorateTopBar(b);
    DecorateFoot(b);
    DecorateVehicle(b);
}

void BuildHud(GamePlayBuild& b) {
    // Painting comes first, so the icon names are already registered with the renderer when the
    // steps below create images that refer to them.
    PaintHudIcons(b.runtime);
    DecorateHudControls(b);
    BuildHudBriefing(b);
    BuildHudResults(b);
    BuildHudPause(b);
}

}  // namespace content
