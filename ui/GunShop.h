#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct GunItem;
class OverlayClock;
class PlayUI;

// The gun shop: the three guns turn one at a time on a plinth under the shop's own camera,
// with their stats, price or ownership. A locked gun is bought with coins at its price (one
// store commit through GameManager::TryBuyGun); an owned one is equipped, which puts it in
// the hero's hand and turns the attack button into the shooting button. The shop holds the
// countdown and the hero still, but does not pause the game.
class GunShop {
public:
    GunShop(PlayUI& ui, OverlayClock& clock) : ui_(ui), clock_(clock) {}

    void OnShopClick();
    void OnShopBackClick();
    void SetGuns();
    void SetGunDefaults();
    void SetGunProperties();
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();
    void UpdateSelectedIndex(int value);
    void HideGun();
    void OnBuyButtonYesClicked();
    void PopUpOnOffPanel(engine::GameObject* panel);
    void HideNotification();
    void OnEquipButtonClick();
    void DestroyGunsClone();
    bool IsOpen() const;

private:
    // The catalogue entry at SelectedGunIndex, or null when the index is outside the list.
    GunItem* GunAt(int index) const;
    // The gun holder in the hand of the hero in use (PlayerGunHandler when none is found).
    void FindGunHolder();
    void HoldHero(bool still);
    void ShowAt(int index, bool shown);
    // Back to play: the controls, the top bar and the clock return, the hero may move.
    void ReturnToPlay();

    PlayUI& ui_;
    OverlayClock& clock_;
};

}  // namespace game
