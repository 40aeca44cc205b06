#pragma once

#include <memory>

#include "core/DataProvider.h"
#include "platform/runtime/Component.h"

namespace engine {
class PlayerPrefs;
class Runtime;
}  // namespace engine

namespace game {

// The one object that lives for the whole run: the catalogues, the coin balance, the player's
// choices and the flags the menu and gameplay scenes hand to each other across scene loads.
// It restores the saved progress before the first frame and is the only writer of the
// balance.
class GameManager : public engine::Component {
public:
    // Catalogues, shared by reference: a record changed through one holder is seen by all.
    LevelList LevelsDataList;
    HeroList HerosDataList;
    GunList GunsDataList;

    int Currency = 0;
    std::shared_ptr<LevelItem> SelectedLevel;
    std::shared_ptr<HeroItem> SelectedHero;
    std::shared_ptr<GunItem> SelectedGun;
    int selectedMission = 0;
    int UpdatedHeroIndex = 0;
    int UpdatedGunIndex = 0;

    bool IsTutorialMode = false;
    bool IsFreeMode = false;
    bool IsGameEnded = false;
    bool IsGameFirstLoop = true;
    bool IsVideoRewardEarned = false;
    bool IsNextLevelCicked = false;
    bool IsTutorialShown = false;
    int SelectionPlayerCurrentPosition = 0;

    static GameManager* _instance;
    // The registered instance, or null before the manager's creation step.
    static GameManager* Instance() { return _instance; }
    // The same, but a caller that runs before the manager's creation step finds the
    // component in the loaded scenes, registers it and marks it to survive scene loads.
    static GameManager* Instance(engine::Runtime& runtime);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetData();
    void SetSavedStates();
    void UpdateCurrencyStatus(int value);
    void UpdateSelectedHeroIndex(int value);
    void UpdateSelectedGunIndex(int value);
    void SetCameraFar(float value);
    float GetCameraFar() const;
    void SetAchievement();

    // Shared steps of the menus, the shop and the results screen, so the order of the writes
    // stays the same everywhere:
    // Buys a locked hero (or gun) when the balance covers its price: lock key 0, selection
    // index saved, store saved, record unlocked, price taken. False when nothing was bought.
    bool TryBuyHero(int heroIndex);
    bool TryBuyGun(int gunIndex);
    // After a won mission outside the tutorial: unlocks the mission after SelectedLevel (none
    // after the last), saves, then applies SetAchievement().
    void UnlockNextLevel();

    const char* StateName() const override { return "GameManager"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    engine::PlayerPrefs& prefs() const;
    void Register();
};

}  // namespace game
