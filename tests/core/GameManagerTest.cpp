/*
 * Tests how the game's progress is loaded, changed and written back, using a real preference store
 * on disk. The usual path is to seed the store as an earlier run would have left it, start a
 * runtime with a GameManager, act on the manager, then open the file a second time to see what was
 * really saved. The manager is reachable through a static pointer, so a runtime has to be gone
 * before the next one starts. Two tests on the lifetime of that single instance use an in-memory
 * store instead.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/CutAtWrite.h"
#include "tests/support/LogCapture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the test's name, so tests do not share a store. Clearing it first
        // removes what an aborted run may have left behind.
        dir_ =
            fs::path(::testing::TempDir()) /
            ("gm-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The runtime goes first: destroying it must clear the static instance, which the next
        // line checks, and it ends the use of the store before the directory is deleted.
        runtime_.reset();
        EXPECT_EQ(GameManager::_instance, nullptr);
        fs::remove_all(dir_);
    }

    std::string StorePath() const { return (dir_ / "prefs.sqlite3").string(); }

    // Writes keys to the store on disk before the game starts, like an earlier run.
    template <class Fn>
    void Seed(Fn fill) {
        // This store object lives only for the duration of the call, so it is closed before Start
        // opens the same file. Seeding after Start would come too late for values the manager
        // reads while starting.
        engine::PlayerPrefs store(StorePath());
        fill(store);
        store.Save();
    }

    // Starts the game: a runtime with the store and a GameManager through its first frame.
    GameManager& Start() {
        // The returned manager and prefs_ belong to this runtime and dangle once it is reset.
        // Resetting runtime_ before another Start matters, because the new Runtime is constructed
        // before the assignment destroys the old one.
        runtime_ = std::make_unique<engine::Runtime>();
        prefs_ = &runtime_->AddService<engine::PlayerPrefs>(StorePath());
        engine::GameObject* object = runtime_->CreateObject("GameManager");
        GameManager* gm = object->AddComponent<GameManager>();
        // One frame is run so that the manager has loaded its state before a test looks at it.
        runtime_->Frame(1.0f / 60.0f);
        return *gm;
    }

    // What another process would read now: only saved values.
    engine::PlayerPrefs Saved() const { return engine::PlayerPrefs(StorePath()); }

    // Works for missions, heroes and guns alike, as it needs just IsLocked and Name. Names come
    // out in list order, so the expected values must be in that order too.
    static std::vector<std::string> Unlocked(const auto& list) {
        std::vector<std::string> names;
        for (const auto& item : list) {
            if (!item->IsLocked) {
                names.push_back(item->Name);
            }
        }
        return names;
    }

    fs::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    // Not owned; points at the service inside runtime_ and shows values that may not have been
    // saved yet.
    engine::PlayerPrefs* prefs_ = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(GameManagerTest, FirstStartUnlocksOnlyTheFirstMissionAndHero) {
    GameManager& gm = Start();
    EXPECT_EQ(GameManager::Instance(), &gm);
    EXPECT_EQ(gm.Currency, 0);
    EXPECT_EQ(gm.UpdatedHeroIndex, 0);
    EXPECT_EQ(gm.UpdatedGunIndex, 0);
    EXPECT_EQ(gm.LevelsDataList.size(), 30u);
    EXPECT_EQ(Unlocked(gm.LevelsDataList), Names{"Level1"});
    EXPECT_EQ(Unlocked(gm.HerosDataList), Names{"Glacivar1"});
    EXPECT_TRUE(Unlocked(gm.GunsDataList).empty());
    EXPECT_TRUE(gm.IsGameFirstLoop);
    EXPECT_FALSE(gm.IsVideoRewardEarned);
    EXPECT_EQ(gm.SelectedLevel, nullptr);

    engine::PlayerPrefs saved = Saved();
    EXPECT_TRUE(saved.HasKey("Level1_isLocked"));
    // The fallback of 1 is the opposite of the expected 0, so a missing key cannot pass for a
    // stored one.
    EXPECT_EQ(saved.GetInt("Level1_isLocked", 1), 0);
    EXPECT_TRUE(saved.HasKey("Level1_earnedStars"));
    EXPECT_EQ(saved.GetInt("Level1_earnedStars", 1), 0);
    // An untouched balance is not written; the key appears with the first coin change.
    EXPECT_FALSE(saved.HasKey("FreeCash"));
}

TEST_F(GameManagerTest, TheSecondMissionKeyDecidesWhichMissionKeysCount) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> keys;
        Names unlocked;
    };
    const Case cases[] = {
        {"second and third won",
         {{"Level2_isLocked", 0}, {"Level3_isLocked", 0}},
         {"Level1", "Level2", "Level3"}},
        {"second still locked",
         {{"Level2_isLocked", 1}, {"Level3_isLocked", 0}, {"Level9_isLocked", 0}},
         {"Level1"}},
        {"second absent", {{"Level3_isLocked", 0}}, {"Level1"}},
        // Any value but 1 counts as progress; the first mission is never locked again.
        {"odd second value",
         {{"Level2_isLocked", 7}, {"Level1_isLocked", 1}, {"Level4_isLocked", 0}},
         {"Level1", "Level4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes the store so that keys from the previous case cannot leak into this one.
        fs::remove(StorePath());
        Seed([&](engine::PlayerPrefs& s) {
            for (const auto& [key, value] : c.keys) {
                s.SetInt(key, value);
            }
        });
        GameManager& gm = Start();
        EXPECT_EQ(Unlocked(gm.LevelsDataList), c.unlocked);
        runtime_.reset();
    }
}

TEST_F(GameManagerTest, RestoresBalanceSelectionsAndBoughtItems) {
    Seed([](engine::PlayerPrefs& s) {
        s.SetInt("FreeCash", 4200);
        s.SetInt("_UpdatedVehicle", 2);
        // Hero and gun keys are honoured without a key for the second mission; that condition
        // applies to mission keys only.
        s.SetInt("_UpdatedGun", 1);
        s.SetInt("Glacivar3_isLocked", 0);
        s.SetInt("Type: Sniper_isLocked", 0);
        s.SetInt("Glacivar1_isLocked", 1);  // built unlocked: stays unlocked
    });
    GameManager& gm = Start();
    EXPECT_EQ(gm.Currency, 4200);
    EXPECT_EQ(gm.UpdatedHeroIndex, 2);
    EXPECT_EQ(gm.UpdatedGunIndex, 1);
    // The extra parentheses keep the macro from treating the comma inside the braces as one
    // between its own arguments.
    EXPECT_EQ(Unlocked(gm.HerosDataList), (Names{"Glacivar1", "Glacivar3"}));
    EXPECT_EQ(Unlocked(gm.GunsDataList), Names{"Type: Sniper"});
}

TEST_F(GameManagerTest, StoredIndexOutsideTheCatalogueReadsAsZeroWithALogLine) {
    struct Case {
        int hero, gun;
    };
    engine::LogCapture log;
    std::vector<std::string>& lines = log.lines;
    // Valid indices are 0 to 4 for heroes and 0 to 2 for guns. The cases include the first value
    // past each end, 5 and 3, as well as negative and far larger ones.
    for (const Case c : {Case{9, 3}, Case{-1, -1}, Case{5, 100}}) {
        SCOPED_TRACE(std::to_string(c.hero) + "/" + std::to_string(c.gun));
        lines.clear();
        fs::remove(StorePath());
        Seed([&](engine::PlayerPrefs& s) {
            s.SetInt("_UpdatedVehicle", c.hero);
            s.SetInt("_UpdatedGun", c.gun);
        });
        GameManager& gm = Start();
        EXPECT_EQ(gm.UpdatedHeroIndex, 0);
        EXPECT_EQ(gm.UpdatedGunIndex, 0);
        int mentions = 0;
        for (const std::string& line : lines) {
            // Adds one for a line that names either key, so a total of 2 stands for one line per
            // rejected index.
            mentions += line.find("_UpdatedVehicle") != std::string::npos ||
                        line.find("_UpdatedGun") != std::string::npos;
        }
        EXPECT_EQ(mentions, 2);
        runtime_.reset();
    }
}

TEST_F(GameManagerTest, CoinChangesAreSavedAtOnceEvenWhenZero) {
    GameManager& gm = Start();
    // A change of zero still creates the key, which the fallback of -1 in the next check would
    // reveal if it were missing.
    gm.UpdateCurrencyStatus(0);
    EXPECT_TRUE(gm.IsVideoRewardEarned);
    EXPECT_TRUE(Saved().HasKey("FreeCash"));
    EXPECT_EQ(Saved().GetInt("FreeCash", -1), 0);

    // Cleared by hand so that the check at the end shows that later changes set the flag again.
    gm.IsVideoRewardEarned = false;
    gm.UpdateCurrencyStatus(500);
    gm.UpdateCurrencyStatus(-700);  // not clamped: spenders check the balance first
    EXPECT_EQ(gm.Currency, -200);
    EXPECT_EQ(Saved().GetInt("FreeCash"), -200);
    EXPECT_TRUE(gm.IsVideoRewardEarned);
}

TEST_F(GameManagerTest, SelectionsAndCameraFarAreSavedAtOnce) {
    GameManager& gm = Start();
    // With no stored value the getter falls back to 150.
    EXPECT_FLOAT_EQ(gm.GetCameraFar(), 150.0f);
    gm.SetCameraFar(320.0f);
    gm.UpdateSelectedHeroIndex(3);
    gm.UpdateSelectedGunIndex(2);
    EXPECT_EQ(gm.UpdatedHeroIndex, 3);
    EXPECT_EQ(gm.UpdatedGunIndex, 2);
    engine::PlayerPrefs saved = Saved();
    EXPECT_FLOAT_EQ(saved.GetFloat("_CameraFar"), 320.0f);
    EXPECT_EQ(saved.GetInt("_UpdatedVehicle"), 3);
    EXPECT_EQ(saved.GetInt("_UpdatedGun"), 2);
    EXPECT_FLOAT_EQ(gm.GetCameraFar(), 320.0f);
}

TEST_F(GameManagerTest, BuyingNeedsALockedItemAndTheWholePrice) {
    struct Case {
        int balance;
        bool bought;
        int left;
    };
    // Covers a balance above the price of 6000, exactly at it and one coin short. The exact amount
    // is enough and leaves 0.
    for (const Case c : {Case{6500, true, 500}, Case{6000, true, 0}, Case{5999, false, 5999}}) {
        SCOPED_TRACE(c.balance);
        fs::remove(StorePath());
        Seed([&](engine::PlayerPrefs& s) { s.SetInt("FreeCash", c.balance); });
        GameManager& gm = Start();
        EXPECT_EQ(gm.TryBuyHero(1), c.bought);  // Glacivar2, 6000 coins
        EXPECT_EQ(gm.Currency, c.left);
        EXPECT_EQ(gm.HerosDataList[1]->IsLocked, !c.bought);
        // A purchase also selects the item; a refused one leaves the old selection.
        EXPECT_EQ(gm.UpdatedHeroIndex, c.bought ? 1 : 0);
        engine::PlayerPrefs saved = Saved();
        EXPECT_EQ(saved.GetInt("Glacivar2_isLocked", 1), c.bought ? 0 : 1);
        EXPECT_EQ(saved.GetInt("_UpdatedVehicle"), c.bought ? 1 : 0);
        EXPECT_EQ(saved.GetInt("FreeCash"), c.left);
        runtime_.reset();
    }
}

// A purchase cut short at any write of it leaves the store as before it or as after it:
// never the item unlocked at the full balance.
TEST_F(GameManagerTest, APurchaseCutAtAnyWriteIsWholeOrNotAtAll) {
    struct Item {
        const char* what;
        std::string lockKey;
        std::string indexKey;
        // A pointer to the buying method, so that one loop can drive heroes and guns alike.
        bool (GameManager::*buy)(int);
        int index;
        int price;
    };
    const Item items[] = {
        {"hero", "Glacivar2_isLocked", "_UpdatedVehicle", &GameManager::TryBuyHero, 1, 6000},
        {"gun", "Type: Sniper_isLocked", "_UpdatedGun", &GameManager::TryBuyGun, 1, 3000},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.what);
        int cut = 0;
        engine::testing::CutEnd end = engine::testing::CutEnd::Cut;
        // Repeats the purchase with a write limit that grows by 512 bytes until it runs to its
        // end. The cap of 256 KiB stops the loop if that does not happen, and the check for
        // Finished below then fails.
        for (size_t bytes = 0; end == engine::testing::CutEnd::Cut && bytes < 256 * 1024;
             bytes += 512) {
            SCOPED_TRACE(bytes);
            // Clears the whole directory and not just the store, so that files left beside it by
            // an interrupted write are gone as well.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            Seed([](engine::PlayerPrefs& s) {
                s.SetInt("FreeCash", 6500);
                s.SetInt("Level2_isLocked", 0);
            });
            GameManager* gm = nullptr;
            end = engine::testing::RunCutAtWrite(
                bytes, [&] { gm = &Start(); }, [&] { (gm->*item.buy)(item.index); });
            ASSERT_NE(end, engine::testing::CutEnd::Failed);
            cut += end == engine::testing::CutEnd::Cut;
            engine::PlayerPrefs saved = Saved();
            // The lock key decides which outcome to expect, and balance and selection must agree
            // with it. For the hero that is 500 coins and index 1, or 6500 coins and index 0; the
            // gun leaves 3500 when bought.
            const bool bought = saved.GetInt(item.lockKey, 1) == 0;
            EXPECT_EQ(saved.GetInt("FreeCash"), bought ? 6500 - item.price : 6500);
            EXPECT_EQ(saved.GetInt(item.indexKey), bought ? item.index : 0);
        }
        EXPECT_EQ(end, engine::testing::CutEnd::Finished);
        // Without at least one interrupted run the loop would have tested nothing but complete
        // purchases.
        EXPECT_GT(cut, 0);
    }
}

TEST_F(GameManagerTest, ABalanceStoredAsAnotherTypeReadsZeroWithALogLine) {
    Seed([](engine::PlayerPrefs& s) { s.SetString("FreeCash", "5000"); });
    // Capturing starts after seeding, so the single expected line comes from starting the game.
    // The text "5000" is not converted to a number.
    engine::LogCapture log;
    GameManager& gm = Start();
    EXPECT_EQ(gm.Currency, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("FreeCash is a string"), std::string::npos) << log.lines[0];
}

TEST_F(GameManagerTest, OwnedOrUnknownItemsAreNotBought) {
    Seed([](engine::PlayerPrefs& s) { s.SetInt("FreeCash", 100000); });
    GameManager& gm = Start();
    EXPECT_FALSE(gm.TryBuyHero(0));  // built unlocked
    // One past the last hero; together with the -1 below it checks both ends of the valid range.
    EXPECT_FALSE(gm.TryBuyHero(5));
    EXPECT_FALSE(gm.TryBuyGun(-1));
    EXPECT_TRUE(gm.TryBuyGun(0));
    EXPECT_FALSE(gm.TryBuyGun(0));  // bought already
    // 100000 less one payment of 2000: neither the refusals nor the second attempt at the same gun
    // cost anything.
    EXPECT_EQ(gm.Currency, 98000);
    EXPECT_EQ(Saved().GetInt("Type: ShotGun_isLocked", 1), 0);
    EXPECT_EQ(Saved().GetInt("_UpdatedGun"), 0);
}

TEST_F(GameManagerTest, WinningUnlocksTheNextMissionAndTheMissionsReward) {
    struct Case {
        int won;
        Names levels;
        Names heroes;
        const char* vehicleKey;
    };
    const Case cases[] = {
        {1, {"Level1", "Level2"}, {"Glacivar1"}, nullptr},
        {2, {"Level1", "Level3"}, {"Glacivar1", "Glacivar2"}, nullptr},
        {5, {"Level1", "Level6"}, {"Glacivar1"}, "_HoverBoard_isLocked"},
        {9, {"Level1", "Level10"}, {"Glacivar1"}, "_HoverBike_isLocked"},
        {14, {"Level1", "Level15"}, {"Glacivar1"}, "_HoverCar_isLocked"},
        {30, {"Level1"}, {"Glacivar1"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        fs::remove(StorePath());
        GameManager& gm = Start();
        // Counted after the start, so the keys written by a first start are not taken for results
        // of the win.
        const auto keysBefore = prefs_->Entries().size();
        gm.SelectedLevel = gm.LevelsDataList[static_cast<size_t>(c.won - 1)];
        gm.selectedMission = c.won - 1;
        gm.UnlockNextLevel();
        EXPECT_EQ(Unlocked(gm.LevelsDataList), c.levels);
        EXPECT_EQ(Unlocked(gm.HerosDataList), c.heroes);
        // One key for the next mission and one for a hero or vehicle, where there is one: mission
        // 1 gives 1, missions 2, 5, 9 and 14 give 2, and mission 30 gives 0.
        const size_t writes = (c.won < 30 ? 1 : 0) + (c.won == 2 || c.vehicleKey ? 1 : 0);
        EXPECT_EQ(prefs_->Entries().size(), keysBefore + writes);
        if (c.won < 30) {
            // The newly opened mission stands last in the expected list, so back() yields its
            // name. It is read from disk, since this key must be saved at once.
            EXPECT_EQ(Saved().GetInt(c.levels.back() + "_isLocked", 1), 0);
        }
        if (c.vehicleKey != nullptr) {
            // Read from the running store and not from disk, because the reward's key may still be
            // waiting for the next save.
            EXPECT_EQ(prefs_->GetInt(c.vehicleKey, 1), 0);
        }
        if (c.won == 2) {
            EXPECT_EQ(prefs_->GetInt("Glacivar2_isLocked", 1), 0);
        }
        // A repeated win writes the same again and changes nothing more.
        gm.UnlockNextLevel();
        EXPECT_EQ(Unlocked(gm.LevelsDataList), c.levels);
        EXPECT_EQ(prefs_->Entries().size(), keysBefore + writes);
        runtime_.reset();
    }
}

TEST_F(GameManagerTest, UnlockedStateCarriesIntoTheNextRun) {
    {
        GameManager& gm = Start();
        // Stands for a win of mission 2 with no key for it in the store. The win writes keys for
        // mission 3 and hero 2; on the next start the absent second key makes mission 3 count as
        // locked, while the hero's key still holds.
        gm.SelectedLevel = gm.LevelsDataList[1];
        gm.UnlockNextLevel();
        prefs_->Save();  // the achievement's writes ride on the caller's next save
        runtime_.reset();
    }
    GameManager& gm = Start();
    EXPECT_EQ(Unlocked(gm.LevelsDataList), Names{"Level1"})
        << "Level2 itself was never won, so its key still reads locked";
    EXPECT_EQ(Unlocked(gm.HerosDataList), (Names{"Glacivar1", "Glacivar2"}));
}

TEST_F(GameManagerTest, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneLoads) {
    runtime_ = std::make_unique<engine::Runtime>();
    prefs_ = &runtime_->AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
    // The scene brings a GameManager of its own, so loading it produces the later copy that has to
    // give way.
    runtime_->RegisterScene("Next", 1, [](engine::Runtime& rt) {
        rt.CreateObject("GameManager")->AddComponent<GameManager>();
    });
    GameManager* first = runtime_->CreateObject("GameManager")->AddComponent<GameManager>();
    runtime_->Frame(0.016f);
    first->UpdateCurrencyStatus(75);

    runtime_->LoadScene("Next");
    // Two frames are run so that both the scene change and the removal of the extra manager are
    // done before the checks.
    runtime_->Frame(0.016f);
    runtime_->Frame(0.016f);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(runtime_->FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(first->Currency, 75);
    // Belonging to the persistent scene is what keeps the first manager, and its 75 coins, alive
    // when the scene is replaced.
    EXPECT_EQ(first->gameObject()->scene(), &runtime_->persistentScene());
}

TEST_F(GameManagerTest, InstanceFindsTheManagerBeforeItsCreationStep) {
    runtime_ = std::make_unique<engine::Runtime>();
    prefs_ = &runtime_->AddService<engine::PlayerPrefs>(engine::PlayerPrefs::InMemory());
    // No frame is run in this test, so the manager has not gone through the usual start when it is
    // looked up.
    runtime_->BeginBuild();
    GameManager* gm = runtime_->CreateObject("GameManager")->AddComponent<GameManager>();
    runtime_->EndBuild();
    GameManager::_instance = nullptr;  // as if a neighbour's Awake asked first
    // With the static pointer cleared, the lookup has to find the component in the given runtime.
    // Its object must then be in the persistent scene as well, so that a later scene load does not
    // take it away.
    EXPECT_EQ(GameManager::Instance(*runtime_), gm);
    EXPECT_EQ(gm->gameObject()->scene(), &runtime_->persistentScene());
}

}  // namespace
}  // namespace game
