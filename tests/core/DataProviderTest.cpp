/*
 * Pins down the built-in catalogues of missions, heroes and guns: their sizes, order, names,
 * prices and starting locks. Each list is ordered by id, with id n at index n - 1, and the tests
 * depend on that when they look up a record. A call hands out new records, so one caller can
 * unlock or edit its list without changing what another one gets.
 */
#include "core/DataProvider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace game {
namespace {

TEST(DataProviderTest, EveryCallBuildsNewRecords) {
    LevelList a = DataProvider::GetLevelsDataList();
    LevelList b = DataProvider::GetLevelsDataList();
    ASSERT_EQ(a.size(), b.size());
    // Edits the first list only. The second list, fetched before the edit, and a third one fetched
    // after it must both still show the original values.
    a[1]->IsLocked = false;
    a[10]->TotalCheckPoints = 3;
    EXPECT_NE(a[1].get(), b[1].get());
    EXPECT_TRUE(b[1]->IsLocked);
    EXPECT_EQ(b[10]->TotalCheckPoints, 5);
    EXPECT_TRUE(DataProvider::GetLevelsDataList()[1]->IsLocked);

    HeroList h = DataProvider::GetVehiclesDataList();
    h[1]->IsLocked = false;
    EXPECT_TRUE(DataProvider::GetVehiclesDataList()[1]->IsLocked);
    GunList g = DataProvider::GetGunsDataList();
    g[0]->IsLocked = false;
    EXPECT_TRUE(DataProvider::GetGunsDataList()[0]->IsLocked);
}

TEST(DataProviderTest, MissionsAreNumberedNamedAndBriefedInOrder) {
    const LevelList levels = DataProvider::GetLevelsDataList();
    ASSERT_EQ(levels.size(), 30u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelItem& level = *levels[i];
        const int id = static_cast<int>(i) + 1;
        EXPECT_EQ(level.Id, id);
        EXPECT_EQ(level.Name, "Level" + std::to_string(id));
        EXPECT_EQ(level.IsLocked, id != 1) << level.Name;
        char heading[32];
        // Pads the number to two digits, so mission 7 gives "MISSION 07" and a line break.
        std::snprintf(heading, sizeof(heading), "MISSION %02d\n", id);
        // Mission 15 alone separates its briefing with a tab.
        const std::string separator = id == 15 ? "\t" : " ";
        // rfind with position 0 tries only the start of the text, so a result of 0 means that the
        // description begins with the heading.
        EXPECT_EQ(level.Description.rfind(heading + separator, 0), 0u) << level.Description;
    }
}

TEST(DataProviderTest, MissionFiguresThatOtherRulesLeanOn) {
    const LevelList levels = DataProvider::GetLevelsDataList();
    struct Row {
        int id, cars, people, checkpoints, seconds, cash, reward;
    };
    // Fields follow the order declared in Row. Mission 7, for instance, has no cars or people to
    // hit, 12 checkpoints, 350 seconds, no cash to collect and a reward of 4000.
    const Row rows[] = {
        {1, 0, 0, 2, 150, 0, 500},       {6, 0, 2, 0, 150, 10000, 2500},
        {7, 0, 0, 12, 350, 0, 4000},     {11, 0, 3, 5, 350, 0, 7000},
        {14, 0, 0, 0, 250, 700, 5000},   {17, 5, 0, 0, 300, 0, 8500},
        {29, 0, 0, 0, 150, 3000, 15000}, {30, 0, 6, 0, 150, 0, 155000},
    };
    for (const Row& r : rows) {
        const LevelItem& l = *levels[static_cast<size_t>(r.id - 1)];
        EXPECT_EQ(l.TotalCarsToHit, r.cars) << l.Name;
        EXPECT_EQ(l.TotalPeopleToHit, r.people) << l.Name;
        EXPECT_EQ(l.TotalCheckPoints, r.checkpoints) << l.Name;
        EXPECT_EQ(l.TimeSeconds, r.seconds) << l.Name;
        EXPECT_EQ(l.CashToCollect, r.cash) << l.Name;
        EXPECT_EQ(l.MaxReward, r.reward) << l.Name;
    }
    EXPECT_EQ(levels[14]->Description,
              "MISSION 15\n\t4 GangSters are Robbing a Jewellery Shop Go Defeat them with Punch!");
    EXPECT_EQ(levels[7]->Description,
              "MISSION 08\n You Have Achieved Frostvane. Show Your ICE Attacking Skills by Hitting "
              "Two Cars!");
    EXPECT_EQ(levels[0]->Description,
              "MISSION 01\n Hi, its your training session, throw your rope to complete all "
              "checkpoints at city buildings!");
}

TEST(DataProviderTest, HeroesAndGunsCarryTheirStoredNames) {
    const HeroList heroes = DataProvider::GetVehiclesDataList();
    ASSERT_EQ(heroes.size(), 5u);
    const int prices[] = {0, 6000, 12000, 20000, 30000};
    for (size_t i = 0; i < heroes.size(); ++i) {
        EXPECT_EQ(heroes[i]->Id, static_cast<int>(i) + 1);
        // The name is also the stem of the stored lock key, as in "Glacivar2_isLocked", so
        // renaming an item would cut it off from progress saved earlier. The same goes for the gun
        // names below.
        EXPECT_EQ(heroes[i]->Name, "Glacivar" + std::to_string(i + 1));
        EXPECT_EQ(heroes[i]->IsLocked, i != 0);
        EXPECT_EQ(heroes[i]->Price, prices[i]);
    }
    // Compared with a small tolerance, since 0.45 has no exact binary form.
    EXPECT_FLOAT_EQ(heroes[0]->Health, 0.45f);
    EXPECT_FLOAT_EQ(heroes[4]->Stamina, 0.9f);

    const GunList guns = DataProvider::GetGunsDataList();
    ASSERT_EQ(guns.size(), 3u);
    const char* names[] = {"Type: ShotGun", "Type: Sniper", "Type: Rifle"};
    const int gunPrices[] = {2000, 3000, 5000};
    for (size_t i = 0; i < guns.size(); ++i) {
        EXPECT_EQ(guns[i]->Id, static_cast<int>(i) + 1);
        EXPECT_EQ(guns[i]->Name, names[i]);
        EXPECT_TRUE(guns[i]->IsLocked);
        EXPECT_EQ(guns[i]->Price, gunPrices[i]);
    }
    EXPECT_FLOAT_EQ(guns[0]->Control, 0.65f);
}

TEST(DataProviderTest, DefaultRecordsAreEmpty) {
    // No initialiser is given, so the zeros and empty strings have to come from the type itself.
    // IsLocked starts out false, which means that a catalogue has to lock its records explicitly.
    const LevelItem level;
    EXPECT_EQ(level.Id, 0);
    EXPECT_TRUE(level.Name.empty());
    EXPECT_FALSE(level.IsLocked);
    EXPECT_EQ(level.MaxReward, 0);
    EXPECT_TRUE(level.Description.empty());
    EXPECT_EQ(HeroItem().Price, 0);
    EXPECT_FLOAT_EQ(GunItem().Damage, 0.0f);
}

}  // namespace
}  // namespace game
