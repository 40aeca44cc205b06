/*
 * Runs the gun shop from opening to leaving. OnShopClick shows the panel, holds the clock and the
 * hero, and 0.3 s later SetGuns puts a turning copy of the guns on the stand; the arrows then step
 * through the catalogue, and buying goes through GameManager. Equipping moves the chosen gun out
 * of the copy into the hero's hand, and both that and the back button leave through ReturnToPlay.
 * The state lies in PlayUI, where one SelectedGunIndex addresses the catalogue, the panel displays
 * and the copied guns alike, so the three must keep the same order.
 */
#include "ui/GunShop.h"

#include <string>

#include "core/GameManager.h"
#include "core/GunItem.h"
#include "missions/LevelManager.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/Spinner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Localization.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/HudTools.h"
#include "ui/LocalizedText.h"
#include "ui/OverlayClock.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

using engine::GameObject;

constexpr const char* kGunsTemplate = "Guns";
constexpr float kTurnSpeed = 40.0f;  // degrees a second on the plinth

// Gives null both for an index outside the list and for an emptied slot, such as that of a gun
// already handed to the hero, so callers need one test.
GameObject* At(const std::vector<PlayUI::ObjectRef>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size()
               ? list[static_cast<size_t>(index)].get()
               : nullptr;
}

// Setting an object's layer leaves its children on theirs, so the whole tree is walked.
void SetLayer(GameObject& object, int layer) {
    object.layer = layer;
    for (int i = 0; i < object.transform()->childCount(); ++i) {
        SetLayer(*object.transform()->GetChild(i)->gameObject(), layer);
    }
}

// Each gun turns about its own middle, not about its grip.
void CentreOnTurntable(GameObject& gun) {
    auto* filter = gun.GetComponentInChildren<engine::MeshFilter>(true);
    if (filter == nullptr || !filter->mesh) {
        return;
    }
    const engine::Vector3 middle = filter->mesh->bounds().center;
    // The copy's origin is the turning axis, so the gun moves by the opposite of its mesh centre:
    // a centre at (0.1, 0, 0.3) gives the local position (-0.1, 0, -0.3). This takes the mesh to
    // be neither turned nor scaled against the copy.
    gun.transform()->SetLocalPosition(engine::Vector3::zero() - middle);
}

// "Type: ShotGun" shows as the term "gun_shotgun" in the interface's language.
std::string GunTerm(const std::string& name) {
    // With no colon the whole name counts. Capitals become small and anything but ASCII letters
    // and digits is dropped, so "Type: Sub Gun-9" gives "gun_subgun9" and "Pistol 2" gives
    // "gun_pistol2".
    const size_t colon = name.find(':');
    std::string term = "gun_";
    for (size_t i = colon == std::string::npos ? 0 : colon + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (c >= 'A' && c <= 'Z') {
            term += static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            term += c;
        }
    }
    return term;
}

void SetFill(const PlayUI::ImageRef& bar, float value) {
    if (engine::Image* image = bar.get()) {
        image->SetFillAmount(value);
    }
}

void HomeJoystick(const PlayUI& ui) {
    if (GameObject* stick = ui.joyStickObj.get()) {
        if (auto* rect = stick->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
}

}  // namespace

// The panel's own active state is the open flag. OnShopClick must therefore switch it on and
// ReturnToPlay switch it off, or later presses are judged wrongly.
bool GunShop::IsOpen() const {
    return hud::IsActive(ui_.ShopPanel);
}

GunItem* GunShop::GunAt(int index) const {
    const GameManager* gm = hud::Game();
    if (gm == nullptr || index < 0 || static_cast<size_t>(index) >= gm->GunsDataList.size()) {
        return nullptr;
    }
    return gm->GunsDataList[static_cast<size_t>(index)].get();
}

void GunShop::FindGunHolder() {
    const LevelManager* director = LevelManager::Instance;
    GameObject* hero = director != nullptr ? director->SelectedGlacivarPlayer.get() : nullptr;
    if (hero == nullptr && director != nullptr) {
        hero = director->ThirdPersonHeroCombatAndShooter.get();
    }
    const auto* shooter = hero != nullptr ? hero->GetComponent<engine::ShooterCombat>() : nullptr;
    // When no holder is found, PlayerGunHandler keeps its former value.
    if (shooter != nullptr && shooter->gunHolder) {
        ui_.PlayerGunHandler = shooter->gunHolder;
    }
}

void GunShop::HoldHero(bool still) {
    const LevelManager* director = LevelManager::Instance;
    GameObject* body =
        director != nullptr ? director->ThirdPersonHeroCombatAndShooter.get() : nullptr;
    if (auto* rigid = body != nullptr ? body->GetComponent<engine::Rigidbody>() : nullptr) {
        // A kinematic body is not moved by forces or gravity, so the hero stays put while the shop
        // is open; ReturnToPlay must undo it.
        rigid->isKinematic = still;
    }
}

void GunShop::OnShopClick() {
    // A second press (two in one frame, a key and a touch) finds the shop open already.
    if (IsOpen()) {
        return;
    }
    hud::SetActive(ui_.ShopPanel, true);
    ui_.PopUpOffPanel(ui_.PlayerControls.get());
    hud::SetActive(ui_.MainPanel, false);
    hud::PlayClick();
    clock_.Hold(OverlayClock::Holder::Shop);
    ui_.Invoke("SetGuns", 0.3f);
    const GameManager* gm = hud::Game();
    hud::SetText(ui_.CashTextShopPanel, std::to_string(gm != nullptr ? gm->Currency : 0));
    // Looked up at each opening, because the hero in use may have changed; SetGuns and
    // OnEquipButtonClick both rely on the result.
    FindGunHolder();
    HoldHero(true);
}

void GunShop::SetGuns() {
    DestroyGunsClone();  // a copy left from before goes first
    const GameObject* stand = ui_.GunsInstantiatePosition.get();
    engine::Runtime& rt = ui_.runtime();
    const engine::Vector3 at =
        stand != nullptr ? stand->transform()->position() : engine::Vector3{};
    const engine::Quaternion turn =
        stand != nullptr ? stand->transform()->rotation() : engine::Quaternion::identity();
    GameObject* copy = engine::Resources::Of(rt).Instantiate(rt, kGunsTemplate, at, turn);
    if (copy == nullptr) {
        engine::Log::Warning("HUD", "the gun shop has no \"Guns\" template to show");
        return;
    }
    ui_.RealGuns = copy;
    ui_.GunsReal.clear();
    // Child order becomes the gun index: child 2 of the template is shown and equipped as
    // catalogue entry 2.
    for (int i = 0; i < copy->transform()->childCount(); ++i) {
        GameObject* gun = copy->transform()->GetChild(i)->gameObject();
        CentreOnTurntable(*gun);
        ui_.GunsReal.emplace_back(gun);
    }
    copy->transform()->SetParent(nullptr);
    // The copy is seen by the shop's camera only: it takes the layer of its stand.
    if (stand != nullptr) {
        SetLayer(*copy, stand->layer);
    }
    // The spinner sits on the copy's root, so one component turns whichever gun is shown.
    copy->AddComponent<engine::Spinner>()->degreesPerSecond = kTurnSpeed;
    SetGunDefaults();
    SetGunProperties();
    // An active shooting button means the hero already holds a gun. It is taken to be the holder's
    // first child and is noted now, before a new gun joins it there, so that equipping can remove
    // the right one.
    if (hud::IsActive(ui_.ShootingButton)) {
        const GameObject* holder = ui_.PlayerGunHandler.get();
        ui_.PreviousGunToDestroy = holder != nullptr && holder->transform()->childCount() > 0
                                       ? holder->transform()->GetChild(0)->gameObject()
                                       : nullptr;
    }
}

void GunShop::SetGunDefaults() {
    for (const PlayUI::ObjectRef& display : ui_.GunsInShopPanel) {
        hud::SetActive(display, false);
    }
    hud::SetActive(ui_.GunsAndCamera, true);
    const GameManager* gm = hud::Game();
    int index = gm != nullptr ? gm->UpdatedGunIndex : 0;
    // Covers an index outside the catalogue as well as an empty entry; the arrows then start from
    // the first gun.
    if (GunAt(index) == nullptr) {
        engine::Log::Warning("HUD", "selected gun " + std::to_string(index) +
                                        " is not in the catalogue; the shop shows the first");
        index = 0;
    }
    // Must be stored before SetGunProperties, which reads the gun from this index.
    ui_.SelectedGunIndex = index;
    SetGunProperties();
    ShowAt(index, true);
}

void GunShop::SetGunProperties() {
    GameManager* gm = hud::Game();
    GunItem* gun = GunAt(ui_.SelectedGunIndex);
    if (gm == nullptr || gun == nullptr) {
        return;
    }
    gm->SelectedGun = gm->GunsDataList[static_cast<size_t>(ui_.SelectedGunIndex)];
    hud::SetText(ui_.GunTypeText, gun->Name);
    // A label that follows the language shows the name in it, now and at the next change.
    engine::Text* type = ui_.GunTypeText.get();
    auto* local = type != nullptr ? type->gameObject()->GetComponent<LocalizedText>() : nullptr;
    if (local != nullptr) {
        // The raw name is already in the label, so it stays there if no localization service is
        // found.
        local->Term = GunTerm(gun->Name);
        if (const auto* words = ui_.runtime().FindService<engine::Localization>()) {
            type->text = words->GetTranslation(local->Term);
        }
    }
    SetFill(ui_.DamageFillBar, gun->Damage);
    SetFill(ui_.AccuracyFillBar, gun->Accuracy);
    SetFill(ui_.ControlFillBar, gun->Control);
    const bool owned = !gun->IsLocked;
    hud::SetActive(ui_.OwnedText, owned);
    hud::SetActive(ui_.GunEquipButton, owned);
    hud::SetActive(ui_.PriceObject, !owned);
    hud::SetActive(ui_.BuyButton, !owned);
    if (!owned) {
        hud::SetText(ui_.GunPriceText, std::to_string(gun->Price));
    }
}

void GunShop::ShowAt(int index, bool shown) {
    if (GameObject* display = At(ui_.GunsInShopPanel, index)) {
        display->SetActive(shown);
    }
    if (GameObject* real = At(ui_.GunsReal, index)) {
        real->SetActive(shown);
    }
}

void GunShop::HideGun() {
    // Works on the current index, so the arrow handlers must call it before UpdateSelectedIndex or
    // the old gun would stay visible beside the new one.
    ShowAt(ui_.SelectedGunIndex, false);
}

void GunShop::UpdateSelectedIndex(int value) {
    const GameManager* gm = hud::Game();
    const int count = gm != nullptr ? static_cast<int>(gm->GunsDataList.size()) : 0;
    // The index wraps at both ends: with 5 guns, 4 + 1 becomes 0 and 0 - 1 becomes 4. An empty
    // catalogue always gives 0, for which ShowAt may find nothing.
    ui_.SelectedGunIndex += value;
    if (ui_.SelectedGunIndex >= count) {
        ui_.SelectedGunIndex = 0;
    } else if (ui_.SelectedGunIndex < 0) {
        ui_.SelectedGunIndex = count > 0 ? count - 1 : 0;
    }
    ShowAt(ui_.SelectedGunIndex, true);
}

void GunShop::OnLeftArrowButtonClicked() {
    HideGun();
    UpdateSelectedIndex(-1);
    SetGunProperties();
    hud::PlayClick();
}

void GunShop::OnRightArrowButtonClicked() {
    HideGun();
    UpdateSelectedIndex(1);
    SetGunProperties();
    hud::PlayClick();
}

void GunShop::OnBuyButtonYesClicked() {
    hud::PlayClick();
    GameManager* gm = hud::Game();
    const GunItem* gun = GunAt(ui_.SelectedGunIndex);
    // A gun already owned stops here, so a repeated press does not pay twice.
    if (gm == nullptr || gun == nullptr || !gun->IsLocked) {
        return;
    }
    // The exact price is enough: 500 coins buy a gun that costs 500.
    if (gm->Currency < gun->Price) {
        if (gm->Currency < 0) {
            engine::Log::Warning("HUD", "the coin balance reads " + std::to_string(gm->Currency) +
                                            "; nothing can be bought with it");
        }
        PopUpOnOffPanel(ui_.NoCashAvailableMsg.get());
        return;
    }
    // One store commit: the unlock, the selection and the payment together.
    if (!gm->TryBuyGun(ui_.SelectedGunIndex)) {
        // A refused purchase leaves the cash text and the buttons as they were.
        return;
    }
    hud::SetText(ui_.CashTextShopPanel, std::to_string(gm->Currency));
    hud::SetActive(ui_.BuyButton, false);
    hud::SetActive(ui_.GunEquipButton, true);
    PopUpOnOffPanel(ui_.NewGunUnlockedMsg.get());
    // Reads the lock afresh, which also shows the owned label and hides the price; the lines above
    // do not touch those two.
    SetGunProperties();
}

void GunShop::PopUpOnOffPanel(GameObject* panel) {
    if (panel == nullptr) {
        return;
    }
    if (auto* tweens = ui_.runtime().FindService<engine::TweenService>()) {
        tweens->DOScale(panel->transform(), 1.0f, 0.5f).SetEase(ui_.EaseIn);
    } else {
        panel->transform()->SetLocalScale(engine::Vector3::one());
    }
    // Drops the timer of an earlier message. With messages at 0 s and 1.5 s, the old timer would
    // hide the second after half a second; this way it stays until 3.5 s.
    ui_.CancelInvoke("HideNotification");
    ui_.Invoke("HideNotification", 2.0f);
}

void GunShop::HideNotification() {
    // One timer serves both messages, so both are shrunk, whichever was showing.
    for (const PlayUI::ObjectRef* message : {&ui_.NewGunUnlockedMsg, &ui_.NoCashAvailableMsg}) {
        if (GameObject* o = message->get()) {
            o->transform()->SetLocalScale(engine::Vector3::zero());
        }
    }
}

void GunShop::ReturnToPlay() {
    // A press within the first 0.3 s comes before the guns were put out.
    ui_.CancelInvoke("SetGuns");
    // From here IsOpen should read false, so a second equip or back press in the same frame does
    // nothing.
    hud::SetActive(ui_.ShopPanel, false);
    ui_.PopUpOnPanel(ui_.PlayerControls.get());
    hud::SetActive(ui_.MainPanel, true);
    hud::PlayClick();
    clock_.Release(OverlayClock::Holder::Shop);
    hud::SetActive(ui_.GunsAndCamera, false);
    HomeJoystick(ui_);
    HoldHero(false);
}

void GunShop::OnEquipButtonClick() {
    if (!IsOpen()) {
        return;
    }
    const GunItem* gun = GunAt(ui_.SelectedGunIndex);
    if (gun == nullptr || gun->IsLocked) {
        engine::Log::Warning("HUD", "a gun that is not owned cannot be equipped");
        return;
    }
    // With a gun already in hand, the old one noted by SetGuns is destroyed; otherwise the attack
    // button gives way to the shooting button.
    if (hud::IsActive(ui_.ShootingButton)) {
        if (GameObject* previous = ui_.PreviousGunToDestroy.get()) {
            ui_.runtime().Destroy(previous);
        }
        ui_.PreviousGunToDestroy = nullptr;
    } else {
        hud::SetActive(ui_.AttackButton, false);
        hud::SetActive(ui_.ShootingButton, true);
    }
    // The gun on the plinth goes into the hero's hand, on the hero's layer.
    GameObject* holder = ui_.PlayerGunHandler.get();
    if (GameObject* chosen = At(ui_.GunsReal, ui_.SelectedGunIndex); chosen && holder) {
        // The gun must leave the copy here, as DestroyGunsClone would otherwise take it along.
        // Clearing the local position also removes the shift made by CentreOnTurntable.
        chosen->transform()->SetParent(holder->transform(), false);
        chosen->transform()->SetLocalPosition(engine::Vector3::zero());
        chosen->transform()->SetLocalRotation(engine::Quaternion::identity());
        SetLayer(*chosen, holder->layer);
        chosen->SetActive(true);
        // Emptying the slot keeps ShowAt from switching the gun in the hero's hand. The cast is in
        // range, since At returned a gun for this index.
        ui_.GunsReal[static_cast<size_t>(ui_.SelectedGunIndex)] = nullptr;
    }
    if (GameManager* gm = hud::Game()) {
        gm->UpdateSelectedGunIndex(ui_.SelectedGunIndex);
    }
    ReturnToPlay();
    ui_.Invoke("DestroyGunsClone", 0.5f);
}

void GunShop::OnShopBackClick() {
    if (!IsOpen()) {
        return;
    }
    ReturnToPlay();
    DestroyGunsClone();
    hud::SetActive(ui_.PauseButton, true);
}

void GunShop::DestroyGunsClone() {
    if (GameObject* copy = ui_.RealGuns.get()) {
        ui_.runtime().Destroy(copy);
    }
    // Both are cleared, because the list refers to children of the destroyed copy; a further call
    // then finds nothing to destroy.
    ui_.RealGuns = nullptr;
    ui_.GunsReal.clear();
}

}  // namespace game
