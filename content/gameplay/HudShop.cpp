// The gun shop: the display stage with its own camera far below the city, the panel that
// shows its picture with the stats, price and buttons, and what a shot of the held gun looks
// and sounds like on each hero.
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
#include "content/gameplay/HudPictures.h"
#include "content/models/ModelKit.h"
#include "core/GameLayers.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GunShotEffects.h"
#include "ui/LocalizedText.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using namespace overlay_look;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The stage's own layer: only the shop's camera draws it, and it stands far below the city,
// out of every other camera's reach.
constexpr int kStageLayer = 20;
// Everything on the stage is a child placed in local coordinates, so this one value moves the
// whole set, camera included.
constexpr Vector3 kStage{0.0f, -2000.0f, 0.0f};
// This name ties the camera to the panel: BuildStage registers the render texture under it and
// BuildPanel uses it as the sprite's name. The two must stay equal, or the window loses its
// picture.
constexpr const char* kShopView = "GunShopView";
// The size of the picture on the panel. The texture and the sprite repeat 1000 by 640 as plain
// numbers, so change all three together or the gun is stretched or blurred.
constexpr Vector2 kView{1000, 640};
constexpr Vector2 kInfo{560, 760};

// Makes one piece of the stage from a primitive mesh, placed relative to its parent. The layer is
// set on each piece because the shop's camera filters by it: a piece on another layer would not be
// drawn.
GameObject* Part(engine::Runtime& rt, engine::Transform* parent, const std::string& name,
                 engine::PrimitiveType type, Vector3 at, Vector3 scale,
                 std::shared_ptr<engine::Material> material) {
    GameObject* o = rt.CreateObject(name, parent);
    o->layer = kStageLayer;
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalScale(scale);
    o->AddComponent<engine::MeshFilter>()->mesh = engine::PrimitiveMesh::Create(type);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(std::move(material));
    renderer->castShadows = false;
    return o;
}

// A lit material that also gives off its own colour, scaled by glow, so it does not depend on the
// light around it. The rim's green of 0.85 with a glow of 0.8 emits 0.68. The emission's alpha
// stays 1.
std::shared_ptr<engine::Material> Glowing(Color c, const char* name, float glow) {
    auto m = engine::Material::Lit(c, name);
    m->emission = {c.r * glow, c.g * glow, c.b * glow, 1.0f};
    m->smoothness = 0.6f;
    return m;
}

// The plinth under a soft backdrop, the stand the guns turn over, and the camera.
void BuildStage(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::PlayUI& hud = *b.hud;
    // The root is moved to its place before its children are made. They use local coordinates, but
    // the camera's aim below is worked out from a world position and needs the final place.
    GameObject* stage = rt.CreateObject("GunsAndCamera");
    stage->layer = kStageLayer;
    stage->transform()->SetPosition(kStage);
    engine::Transform* s = stage->transform();
    using engine::PrimitiveType;
    ModelKit& kit = ModelKit::Of(rt);
    // With a cylinder one unit high, the floor is 0.1 thick and centred at -0.05, so its top lies
    // at y = 0 and the other heights count from there.
    Part(rt, s, "Floor", PrimitiveType::Cylinder, {0, -0.05f, 0}, {9, 0.1f, 9},
         engine::Material::Lit({0.07f, 0.12f, 0.21f, 1}, "ShopFloor"));
    Part(rt, s, "Backdrop", PrimitiveType::Box, {0, 2.5f, 3.0f}, {14, 7, 0.2f},
         Glowing({0.06f, 0.12f, 0.24f, 1}, "ShopBackdrop", 0.6f));
    // A soft light behind the gun, so its outline reads against the wall.
    Part(rt, s, "Halo", PrimitiveType::Quad, {0, 1.05f, 2.8f}, {4.2f, 3.0f, 1},
         kit.Additive("ShopHalo", {0.3f, 0.6f, 1.0f, 0.55f}, kit.SoftGlow()))
        ->transform()
        ->SetLocalEulerAngles({0, 180, 0});
    Part(rt, s, "Plinth", PrimitiveType::Cylinder, {0, 0.25f, 0}, {1.5f, 0.5f, 1.5f},
         engine::Material::Lit({0.16f, 0.26f, 0.42f, 1}, "ShopPlinth"));
    // The rim is centred at 0.52 and 0.04 thick, so it sits on the plinth's top at 0.5. At 1.62
    // against 1.5 it also stands out a little around the edge.
    Part(rt, s, "PlinthRim", PrimitiveType::Cylinder, {0, 0.52f, 0}, {1.62f, 0.04f, 1.62f},
         Glowing({0.55f, 0.85f, 1.0f, 1}, "ShopRim", 0.8f));
    // The quad is turned 90 degrees about x to lie flat. It is lifted 0.01 above the floor, since
    // two surfaces at the same height would flicker.
    Part(rt, s, "FloorRing", PrimitiveType::Quad, {0, 0.01f, 0}, {3.4f, 3.4f, 1},
         kit.Additive("ShopFloorGlow", {0.3f, 0.65f, 1.0f, 0.4f}, kit.SoftGlow()))
        ->transform()
        ->SetLocalEulerAngles({90, 0, 0});
    // An empty object that marks where the guns go. It hangs above the plinth at 0.95 and is
    // turned a quarter about the vertical, so whatever is placed under it takes on that turn.
    GameObject* stand = rt.CreateObject("GunsInstantiatePosition", s);
    stand->layer = kStageLayer;
    stand->transform()->SetLocalPosition({0, 0.95f, 0});
    stand->transform()->SetLocalEulerAngles({0, 90, 0});

    GameObject* eye = rt.CreateObject("ShopCamera", s);
    eye->layer = kStageLayer;
    eye->transform()->SetLocalPosition({0, 1.45f, -2.9f});
    // LookAt takes a world point, so the stand must already be in place. The eye is at 1.45 and
    // aims at 0.95 + 0.08 = 1.03 from 2.9 away, which looks down by about 8 degrees.
    eye->transform()->LookAt(stand->transform()->position() + Vector3{0, 0.08f, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 32.0f;
    camera->nearClipPlane = 0.1f;
    // The backdrop is about 6 units from the eye, well within this range, while the city some 2000
    // units above is far outside it.
    camera->farClipPlane = 30.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.1f, 0.2f, 1.0f};
    // A mask with the single bit of the stage's layer: the camera draws the stage and nothing on
    // other layers, whatever comes near it.
    camera->cullingMask = 1u << kStageLayer;
    camera->targetTexture = std::make_shared<engine::RenderTexture>(1000, 640);
    camera->targetTexture->name = kShopView;
    // Registering the texture by name lets an ordinary image on the panel show it like any other
    // sprite.
    engine::RenderWorld::Of(rt).SetPicture(kShopView, camera->targetTexture);

    // The stage starts switched off as a whole, camera included. The interface keeps the root to
    // switch it on, and the stand to put guns on.
    stage->SetActive(false);
    hud.GunsAndCamera = stage;
    hud.GunsInstantiatePosition = stand;
}

// One stat: its name over a bar that fills to the gun's value.
engine::Image* Stat(UiFactory& ui, engine::Transform* card, const std::string& name, float y,
                    const char* term, const char* text) {
    // The caption sits above y and the bar below it. For Damage, with y = 175, the caption is
    // centred at 205 and the bar at 161.
    engine::Text* caption =
        Words(ui, card, name + "Caption", {-60, y + 30}, {400, 44}, 30, term, text);
    caption->alignment = engine::TextAnchor::MiddleLeft;
    caption->color = menu_look::kMuted;
    ui.Rectangle(card, name + "Track", {0, y - 14}, {440, 24}, {0.02f, 0.05f, 0.1f, 1})
        ->raycastTarget = false;
    // The fill is 8 smaller than the track each way, which leaves a dark edge of 4 around it. It
    // is returned because the interface sets its amount; the track never changes.
    engine::Image* fill =
        ui.FillBar(card, name + "FillBar", {0, y - 14}, {432, 16}, hud_look::kAccent);
    fill->raycastTarget = false;
    return fill;
}

// A message that grows in over the shop and goes 2 seconds later (at scale 0 until then).
GameObject* Notice(UiFactory& ui, engine::Transform* parent, const std::string& name,
                   const char* picture, Color edge, const char* term, const char* text) {
    // The frame is made of two plates: the outer one in the edge colour shows 5 units around the
    // inner one of 890 by 140. Both ignore touches, since they lie over the shop's controls.
    engine::Image* plate = ui.Rectangle(parent, name, {0, 80}, {900, 150}, edge);
    plate->raycastTarget = false;
    ui.Rectangle(plate->transform(), "Fill", {0, 0}, {890, 140}, {0.04f, 0.09f, 0.18f, 0.96f})
        ->raycastTarget = false;
    hud_look::Icon(ui, plate->transform(), "Icon", {-360, 0}, 90, picture, edge);
    Title(ui, plate->transform(), "Text", {60, 0}, {700, 110}, 54, term, text)->color = edge;
    // The notice is hidden by its size and is not switched off here, so showing it is a matter of
    // scaling it up.
    plate->transform()->SetLocalScale(Vector3::zero());
    return plate->gameObject();
}

// Builds the whole panel and hands the interface each object that it changes later: the balance,
// dots, bars, price, buttons and notices. What is not stored in hud keeps the look it gets here.
void BuildPanel(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    engine::GameObject* panel = hud_look::Overlay(ui, b.canvas->transform(), "ShopPanel", 1.0f);
    // Replaces the colour that Overlay gave, leaving the game faintly visible behind the shop.
    panel->GetComponent<engine::Image>()->color = {0.02f, 0.05f, 0.12f, 0.9f};
    engine::Transform* p = panel->transform();

    // The top strip: back, the title, the balance.
    engine::GameObject* top =
        menu_look::Pin(ui.Panel(p, "Top", {0, 470}, {1920, 120}), menu_look::kTop);
    engine::Transform* t = top->transform();
    // Buttons name their operation by a string, which the compiler does not check. If one of the
    // interface's operations is renamed, the string here has to follow.
    IconButton(ui, t, "BackButton", {-760, 0}, {260, 90}, hud_icons::kArrowLeft, "back", "BACK",
               hud_look::kNeutral)
        ->onClick.AddOperation(b.hud, "OnShopBackClick");
    hud_look::Icon(ui, t, "Icon", {-250, 0}, 70, hud_icons::kGun, hud_look::kAccent);
    Title(ui, t, "Title", {55, 0}, {490, 90}, 60, "shop_title", "GUN SHOP");
    engine::Image* purse = ui.Rectangle(t, "Purse", {700, 0}, {300, 84}, hud_look::kRow);
    purse->raycastTarget = false;
    hud_look::Icon(ui, purse->transform(), "Coin", {-110, 0}, 52, hud_icons::kCoin,
                   menu_look::kGold);
    engine::Text* cash =
        ui.Label(purse->transform(), "CashTextShopPanel", {30, 0}, {210, 70}, 44, "0");
    cash->fontStyle = engine::FontStyle::Bold;
    cash->color = menu_look::kGold;
    hud.CashTextShopPanel = cash;

    // The display window with the stage's picture, the arrows and a dot per gun.
    engine::GameObject* window =
        menu_look::Card(ui, p, "Display", {-300, -10}, {kView.x + 12, kView.y + 12});
    // White as the tint leaves the colours of the rendered picture as they are.
    engine::Image* view = ui.Rectangle(window->transform(), "View", {0, 0}, kView, Color::white());
    view->sprite = {kShopView, {1000, 640}};
    view->raycastTarget = false;
    // The arrows stand 70 inside the picture's edges, at x = -430 and 430. They are made after the
    // view so that they lie on top of it.
    PictureButton(ui, window->transform(), "LeftArrow", {-kView.x * 0.5f + 70, 0}, 100,
                  hud_icons::kArrowLeft, kStep)
        ->onClick.AddOperation(b.hud, "OnLeftArrowButtonClicked");
    PictureButton(ui, window->transform(), "RightArrow", {kView.x * 0.5f - 70, 0}, 100,
                  hud_icons::kArrowRight, kStep)
        ->onClick.AddOperation(b.hud, "OnRightArrowButtonClicked");
    // There are three dots whatever the number of guns, so a fourth gun needs a change here. They
    // stand at x = -50, 0 and 50, 45 below the picture.
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-50.0f + 50.0f * static_cast<float>(i), -kView.y * 0.5f - 45};
        engine::Image* ring = ui.Rectangle(window->transform(), "Dot" + std::to_string(i + 1), at,
                                           {30, 30}, {0.35f, 0.5f, 0.7f, 1});
        ring->sprite = {hud_pictures::kRing, {128, 128}};
        ring->raycastTarget = false;
        // The ring stays visible for each gun, and the disc inside it is what gets switched on for
        // the gun on show. The discs are stored in order from left to right, so the index is the
        // gun's place in the row.
        engine::Image* dot =
            ui.Rectangle(ring->transform(), "Shown", {0, 0}, {30, 30}, hud_look::kAccent);
        dot->sprite = {hud_pictures::kDisc, {128, 128}};
        dot->raycastTarget = false;
        dot->gameObject()->SetActive(false);
        hud.GunsInShopPanel.emplace_back(dot->gameObject());
    }

    // The gun's card: name, stats, then owned or the price, and the one button that applies.
    engine::Transform* card = menu_look::Card(ui, p, "Info", {560, -10}, kInfo)->transform();
    engine::Text* type =
        Title(ui, card, "GunTypeText", {0, 300}, {500, 90}, 54, "gun_shotgun", "SHOTGUN");
    type->color = hud_look::kIce;
    hud.GunTypeText = type;
    // The stats are 100 apart. The lowest bar is centred at -39 and so stays clear of the owned or
    // price row, whose top is at -108.
    hud.DamageFillBar = Stat(ui, card, "Damage", 175, "shop_damage", "DAMAGE");
    hud.AccuracyFillBar = Stat(ui, card, "Accuracy", 75, "shop_accuracy", "ACCURACY");
    hud.ControlFillBar = Stat(ui, card, "Control", -25, "shop_control", "CONTROL");

    // The owned plate and the price below take exactly the same place. Neither is hidden here, so
    // the interface has to show one and hide the other.
    engine::Image* owned =
        ui.Rectangle(card, "OwnedText", {0, -150}, {440, 84}, {0.1f, 0.3f, 0.2f, 1});
    owned->raycastTarget = false;
    hud_look::Icon(ui, owned->transform(), "Icon", {-150, 0}, 50, overlay_icons::kCheck,
                   menu_look::kAccept);
    Title(ui, owned->transform(), "Text", {40, 0}, {320, 70}, 40, "owned", "OWNED")->color = {
        0.55f, 1.0f, 0.7f, 1};
    hud.OwnedText = owned->gameObject();
    engine::Image* price = ui.Rectangle(card, "PriceObject", {0, -150}, {440, 84}, hud_look::kRow);
    price->raycastTarget = false;
    hud_look::Icon(ui, price->transform(), "Coin", {-120, 0}, 56, hud_icons::kCoin,
                   menu_look::kGold);
    engine::Text* cost = ui.Label(price->transform(), "GunPriceText", {40, 0}, {280, 70}, 48, "0");
    cost->fontStyle = engine::FontStyle::Bold;
    cost->color = menu_look::kGold;
    hud.GunPriceText = cost;
    hud.PriceObject = price->gameObject();

    // Buying and equipping also share one place, and both buttons are left on here. Showing both
    // would put one over the other.
    engine::Button* buy = IconButton(ui, card, "BuyButton", {0, -280}, {440, 110}, hud_icons::kCoin,
                                     "buy", "BUY", menu_look::kGold);
    // The usual light caption would be hard to read on gold, so the label and the icon get the
    // colour meant for that ground. The icon is found by its child name "Icon".
    buy->gameObject()->GetComponentInChildren<engine::Text>(true)->color = menu_look::kOnGold;
    buy->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>()->color =
        menu_look::kOnGold;
    buy->onClick.AddOperation(b.hud, "OnBuyButtonYesClicked");
    hud.BuyButton = buy->gameObject();
    engine::Button* equip = IconButton(ui, card, "GunEquipButton", {0, -280}, {440, 110},
                                       hud_icons::kGun, "equip", "EQUIP", menu_look::kAccept);
    equip->onClick.AddOperation(b.hud, "OnEquipButtonClick");
    hud.GunEquipButton = equip->gameObject();

    // The notices are made last, as children of the panel itself, so that they come up over the
    // cards and not behind them.
    hud.NewGunUnlockedMsg = Notice(ui, p, "NewGunUnlockedMsg", hud_icons::kStar, menu_look::kGold,
                                   "new_gun_unlocked", "NEW GUN UNLOCKED");
    hud.NoCashAvailableMsg = Notice(ui, p, "NoCashAvailableMsg", hud_icons::kCoin, hud_look::kFail,
                                    "not_enough_coins", "NOT ENOUGH COINS");
    hud.ShopPanel = panel;
}

// A shot of a hero's gun: the flash, the report, a tracer; the held shooting button aims and
// keeps firing at the gun's rate, and the shot passes the hero's own body and the zones.
void ArmHeroes(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    // A hero may be null or have no shooter. Such a hero is skipped whole and gets no tracer,
    // voice or effects.
    for (GameObject* hero : b.heroes) {
        auto* shooter = hero != nullptr ? hero->GetComponent<engine::ShooterCombat>() : nullptr;
        if (shooter == nullptr) {
            continue;
        }
        // The listed layers are set as bits and then inverted, so a shot can hit every layer but
        // these four. Without the player's bit the ray could stop at the hero who fires it.
        shooter->hitMask =
            engine::LayerMask(~((1u << game::layers::Player) | (1u << game::layers::IgnoreRaycast) |
                                (1u << game::layers::MapPlane) | (1u << kStageLayer)));
        // The line has an object of its own under the hero. It narrows from 0.06 to 0.02 and fades
        // to half alpha towards the far end.
        GameObject* trace = rt.CreateObject("GunTracer", hero->transform());
        auto* line = trace->AddComponent<engine::LineRenderer>();
        line->startWidth = 0.06f;
        line->endWidth = 0.02f;
        line->startColor = {1.0f, 0.95f, 0.6f, 1.0f};
        line->endColor = {1.0f, 0.8f, 0.35f, 0.5f};
        auto* voice = hero->AddComponent<engine::AudioSource>();
        // Without this the source could sound as soon as the hero wakes; it is meant to wait for a
        // shot.
        voice->playOnAwake = false;
        voice->outputAudioMixerGroup = "GameSound";
        // Added last because it needs the shooter, the line and the voice made above.
        auto* effects = hero->AddComponent<game::GunShotEffects>();
        effects->shooter = shooter;
        effects->tracer = line;
        effects->voice = voice;
    }
    // The button is wired once, after the loop and for all heroes. It must have been built before
    // this call: if it is missing, the heroes are still armed but no touch fires.
    engine::GameObject* shoot = b.hud->ShootingButton.get();
    auto* button = shoot != nullptr ? shoot->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    // The listeners keep a pointer to the runtime and not the build data, which they may outlive.
    // The runtime itself has to live as long as the button.
    engine::Runtime* runtime = &rt;
    // The touch button acts as a held input named Shoot, so firing code need not know about the
    // button. The input service is looked up at each press, and nothing happens if there is none.
    button->onPress.AddListener("Press(Shoot)", [runtime] {
        if (auto* in = runtime->FindService<engine::Input>()) {
            in->Press("Shoot", engine::InputSource::Game);
        }
    });
    // The counterpart of the press, with the same name and source. Without it, Shoot would stay
    // held after the finger is lifted.
    button->onRelease.AddListener("Release(Shoot)", [runtime] {
        if (auto* in = runtime->FindService<engine::Input>()) {
            in->Release("Shoot", engine::InputSource::Game);
        }
    });
}

}  // namespace

// The canvas, the interface, the heroes and the shooting button must be there before this runs.
// The stage comes first, so the picture is already registered when the panel refers to it.
void BuildHudShop(GamePlayBuild& b) {
    BuildStage(b);
    BuildPanel(b);
    ArmHeroes(b);
}

}  // namespace content
