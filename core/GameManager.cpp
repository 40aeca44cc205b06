/*
 * Holds the state that outlasts scene loads and mirrors its lasting part in the preference store.
 * Awake settles which copy is the registered one. Start then builds the catalogues and lays the
 * saved balance, selections and unlocks over them. After that, a change such as a purchase or a
 * won mission goes both to the fields or shared records the scenes read and to the store, which
 * the next Start reads back. Lock flags are stored per item under a key made from its name, where
 * 0 means unlocked.
 */
#include "core/GameManager.h"

#include <string>
#include <vector>

#include "core/GameUtils.h"
#include "core/PrefKeys.h"
#include "core/StoredIndex.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DeviceServices.h"

namespace game {
namespace {

// An item named "Alpha" is stored under "Alpha_isLocked". Heroes, guns and missions share this one
// scheme, so a name must be unique across all three catalogues or two items share a lock.
std::string LockKey(const std::string& name) {
    return name + GameUtils::TAG_IS_LOCKED;
}

// Works for the three catalogues alike because their records all have IsLocked and Name. Entries
// are dereferenced unchecked, so a list must not hold null pointers.
template <class List>
std::vector<std::string> UnlockedNames(const List& list) {
    std::vector<std::string> names;
    for (const auto& item : list) {
        if (!item->IsLocked) {
            names.push_back(item->Name);
        }
    }
    return names;
}

// Nothing may be selected yet, as right after Start, so a null pointer gives an empty name.
template <class Ptr>
std::string NameOf(const Ptr& item) {
    return item ? item->Name : std::string();
}

}  // namespace

GameManager* GameManager::_instance = nullptr;

// Still returns null when the loaded scenes hold no manager. When one is found here, its own later
// Awake sees itself registered and does nothing.
GameManager* GameManager::Instance(engine::Runtime& runtime) {
    if (_instance == nullptr) {
        if (GameManager* found = runtime.FindObjectOfType<GameManager>()) {
            found->Register();
        }
    }
    return _instance;
}

void GameManager::Register() {
    _instance = this;
    runtime().DontDestroyOnLoad(gameObject());
}

void GameManager::Awake() {
    if (_instance == nullptr) {
        // First copy to wake; it becomes the one that Instance() hands out.
        Register();
    } else if (_instance != this) {
        // A later scene brought its own copy; the run-long one stays.
        runtime().Destroy(gameObject());
    }
}

void GameManager::Start() {
    // A copy that lost in Awake must not rebuild catalogues or write to the store.
    if (_instance != this) {
        return;
    }
    // The phone's screen must not dim or sleep while the game runs.
    if (auto* device = runtime().FindService<engine::DeviceServices>()) {
        device->sleepTimeout = engine::SleepTimeout::NeverSleep;
    }
    // Run state starts clean before the saved values are laid over it; the tutorial, free mode and
    // next-level flags are not touched here.
    IsGameEnded = false;
    IsGameFirstLoop = true;
    IsVideoRewardEarned = false;
    UpdatedHeroIndex = 0;
    UpdatedGunIndex = 0;
    SelectedLevel = nullptr;
    SelectedHero = nullptr;
    SelectedGun = nullptr;
    // SetData has to come first: restoring checks the saved indices against the list sizes and
    // clears IsLocked on the records in those lists.
    SetData();
    SetSavedStates();
}

void GameManager::OnDestroy() {
    // Without this test, destroying a surplus copy would clear the pointer to the manager that
    // stays.
    if (_instance == this) {
        _instance = nullptr;
    }
}

engine::PlayerPrefs& GameManager::prefs() const {
    return runtime().Service<engine::PlayerPrefs>();
}

void GameManager::SetData() {
    LevelsDataList = DataProvider::GetLevelsDataList();
    HerosDataList = DataProvider::GetVehiclesDataList();
    GunsDataList = DataProvider::GetGunsDataList();
}

void GameManager::SetSavedStates() {
    engine::PlayerPrefs& store = prefs();

    // 1. Balance and selections. A tampered or old store may hold an index outside the
    // catalogue; it reads as the first entry rather than reaching past the list.
    Currency = store.GetInt(PrefKeys::FreeCash, 0);
    // A value of another type is only reported here; the entry itself is left as it is.
    if (const auto type = store.TypeOf(PrefKeys::FreeCash);
        type && *type != engine::PrefEntry::Type::Int) {
        engine::Log::Warning("SAVE", std::string("stored ") + PrefKeys::FreeCash + " is a " +
                                         engine::PrefEntry::TypeName(*type) +
                                         ", not an int; the balance reads 0");
    }
    // With four heroes, a stored 7 becomes 0 and is logged. The corrected index stays in memory
    // and is not written back.
    UpdatedHeroIndex = StoredIndex(store.GetInt(GameUtils::UPDATED_HERO, 0), HerosDataList.size(),
                                   GameUtils::UPDATED_HERO);
    UpdatedGunIndex = StoredIndex(store.GetInt(GameUtils::UPDATED_GUN, 0), GunsDataList.size(),
                                  GameUtils::UPDATED_GUN);

    // 2., 3. Flags are only ever cleared here: an item built unlocked stays unlocked.
    for (const auto& gun : GunsDataList) {
        // The default of 1 makes a missing key count as locked, so only a stored 0 unlocks.
        if (store.GetInt(LockKey(gun->Name), 1) == 0) {
            gun->IsLocked = false;
        }
    }
    for (const auto& hero : HerosDataList) {
        if (store.GetInt(LockKey(hero->Name), 1) == 0) {
            hero->IsLocked = false;
        }
    }

    // 4. The second mission's key tells a store with progress from a fresh one.
    if (LevelsDataList.size() < 2) {
        // Entries 0 and 1 are read below, so a shorter list has to stop here. Balance, selections,
        // guns and heroes are already restored by then.
        engine::Log::Error("GAME", "mission states restored before the catalogue was built");
        return;
    }
    const std::string secondKey = LockKey(LevelsDataList[1]->Name);
    if (store.GetInt(secondKey, 1) != 1) {
        for (const auto& level : LevelsDataList) {
            if (store.GetInt(LockKey(level->Name), 1) == 0) {
                level->IsLocked = false;
            }
        }
    } else {
        // Reached when the second mission's key is missing or 1. It runs again at each start until
        // that mission is unlocked, and writes the same two values each time.
        const std::string& first = LevelsDataList[0]->Name;
        store.SetInt(LockKey(first), 0);
        store.SetInt(first + GameUtils::TAG_EARNED_STARS, 0);
        store.Save();
    }
}

// The value is a signed change: with a balance of 500, -200 stores 300. Nothing stops the sum from
// going below zero, so callers that spend must compare with the balance first.
void GameManager::UpdateCurrencyStatus(int value) {
    Currency += value;
    engine::PlayerPrefs& store = prefs();
    store.SetInt(PrefKeys::FreeCash, Currency);
    IsVideoRewardEarned = true;
    store.Save();
}

// The index is taken unchecked; TryBuyHero tests it beforehand, and a bad one saved here is caught
// by StoredIndex at the next start.
void GameManager::UpdateSelectedHeroIndex(int value) {
    UpdatedHeroIndex = value;
    engine::PlayerPrefs& store = prefs();
    store.SetInt(GameUtils::UPDATED_HERO, value);
    store.Save();
}

void GameManager::UpdateSelectedGunIndex(int value) {
    UpdatedGunIndex = value;
    engine::PlayerPrefs& store = prefs();
    store.SetInt(GameUtils::UPDATED_GUN, value);
    store.Save();
}

// No field keeps this value, so GetCameraFar reads it from the store each time and gives 150 until
// one has been saved.
void GameManager::SetCameraFar(float value) {
    engine::PlayerPrefs& store = prefs();
    store.SetFloat(GameUtils::CAMERA_FAR, value);
    store.Save();
}

float GameManager::GetCameraFar() const {
    return prefs().GetFloat(GameUtils::CAMERA_FAR, PrefKeys::DefaultCameraFar);
}

void GameManager::SetAchievement() {
    // Works on the registered manager even when called on another copy, so the selection and the
    // hero list come from the same object.
    GameManager& registered = _instance != nullptr ? *_instance : *this;
    if (!registered.SelectedLevel) {
        engine::Log::Warning("GAME", "SetAchievement without a selected mission");
        return;
    }
    // The caller saved just before; these writes reach the disk with the next save.
    engine::PlayerPrefs& store = prefs();
    HeroList& heroes = registered.HerosDataList;
    // Missions 2, 5, 9 and 14 carry a reward. The hero reward changes both store and record; the
    // hover rewards have no record here, so mission 5 just writes 0 under "_HoverBoard_isLocked".
    switch (registered.SelectedLevel->Id) {
        case 2:
            if (heroes.size() > 1) {
                store.SetInt(LockKey(heroes[1]->Name), 0);
                heroes[1]->IsLocked = false;
            }
            break;
        case 5:
            store.SetInt(LockKey(GameUtils::HOVER_BOARD), 0);
            break;
        case 9:
            store.SetInt(LockKey(GameUtils::HOVER_BIKE), 0);
            break;
        case 14:
            store.SetInt(LockKey(GameUtils::HOVER_CAR), 0);
            break;
        default:
            break;
    }
}

// A balance equal to the price is enough. A hero already unlocked returns false too, and the
// selection stays as it was.
bool GameManager::TryBuyHero(int heroIndex) {
    if (heroIndex < 0 || static_cast<size_t>(heroIndex) >= HerosDataList.size()) {
        engine::Log::Warning("GAME", "no hero at index " + std::to_string(heroIndex) + " to buy");
        return false;
    }
    HeroItem& hero = *HerosDataList[static_cast<size_t>(heroIndex)];
    if (!hero.IsLocked || Currency < hero.Price) {
        return false;
    }
    // The unlock and the payment reach the store together or not at all.
    engine::PlayerPrefs::Batch purchase(prefs());
    // The batch stays open until the function returns, so the saves made inside the two Update
    // calls fall within it as well.
    prefs().SetInt(LockKey(hero.Name), 0);
    UpdateSelectedHeroIndex(heroIndex);
    prefs().Save();
    hero.IsLocked = false;
    // The price goes in negated: 500 coins and a price of 300 leave 200.
    UpdateCurrencyStatus(-hero.Price);
    return true;
}

// Follows the same checks and write order as TryBuyHero, but saves the choice under the gun key;
// keep the two in step.
bool GameManager::TryBuyGun(int gunIndex) {
    if (gunIndex < 0 || static_cast<size_t>(gunIndex) >= GunsDataList.size()) {
        engine::Log::Warning("GAME", "no gun at index " + std::to_string(gunIndex) + " to buy");
        return false;
    }
    GunItem& gun = *GunsDataList[static_cast<size_t>(gunIndex)];
    if (!gun.IsLocked || Currency < gun.Price) {
        return false;
    }
    // The unlock and the payment reach the store together or not at all.
    engine::PlayerPrefs::Batch purchase(prefs());
    prefs().SetInt(LockKey(gun.Name), 0);
    UpdateSelectedGunIndex(gunIndex);
    prefs().Save();
    gun.IsLocked = false;
    UpdateCurrencyStatus(-gun.Price);
    return true;
}

void GameManager::UnlockNextLevel() {
    if (!SelectedLevel) {
        engine::Log::Warning("GAME", "no selected mission to unlock the next one after");
        return;
    }
    // Ids are one-based, so the mission after the one won sits at index Id.
    const int next = SelectedLevel->Id;
    // Winning the mission with Id 3 opens index 3, the fourth entry. For the last mission Id
    // equals the list size, so nothing is unlocked.
    if (next >= 0 && static_cast<size_t>(next) < LevelsDataList.size()) {
        LevelItem& level = *LevelsDataList[static_cast<size_t>(next)];
        engine::PlayerPrefs& store = prefs();
        store.SetInt(LockKey(level.Name), 0);
        store.Save();
        level.IsLocked = false;
    }
    // Runs after the last mission too, and after the save above, which SetAchievement relies on.
    SetAchievement();
}

// The catalogues are reduced to the names of unlocked items, so an unlock shows up as a longer
// list.
void GameManager::DumpState(engine::DumpWriter& out) const {
    out.Field("Currency", Currency);
    out.Field("SelectedLevel", NameOf(SelectedLevel));
    out.Field("SelectedHero", NameOf(SelectedHero));
    out.Field("SelectedGun", NameOf(SelectedGun));
    out.Field("selectedMission", selectedMission);
    out.Field("UpdatedHeroIndex", UpdatedHeroIndex);
    out.Field("UpdatedGunIndex", UpdatedGunIndex);
    out.Field("IsTutorialMode", IsTutorialMode);
    out.Field("IsFreeMode", IsFreeMode);
    out.Field("IsGameEnded", IsGameEnded);
    out.Field("IsGameFirstLoop", IsGameFirstLoop);
    out.Field("IsVideoRewardEarned", IsVideoRewardEarned);
    out.Field("IsNextLevelCicked", IsNextLevelCicked);
    out.Field("IsTutorialShown", IsTutorialShown);
    out.Field("SelectionPlayerCurrentPosition", SelectionPlayerCurrentPosition);
    out.Field("UnlockedLevels", UnlockedNames(LevelsDataList));
    out.Field("UnlockedHeros", UnlockedNames(HerosDataList));
    out.Field("UnlockedGuns", UnlockedNames(GunsDataList));
}

}  // namespace game
