/*
 * Turns constant tables into lists of shared records for missions, heroes and guns. Missions come
 * from an array of plain rows that is copied field by field into LevelItem objects, while the few
 * heroes and guns are written out directly as constructor calls. No state is kept between calls:
 * the pointers in a returned list are the owners of its records, so a change made through one is
 * seen by everyone holding that same record, but not by a list fetched later.
 */
#include "core/DataProvider.h"

namespace game {
namespace {

// One mission as plain data, so the table can be constexpr. The rows are filled by position and
// most fields are ints, so two swapped numbers still compile; check the order here when editing a
// row.
struct LevelRow {
    int id;
    const char* name;
    // Zero means the row sets no target of this kind, and the same holds for the people,
    // checkpoints and cash. Mission 7, for example, asks for 12 checkpoints and nothing else.
    int totalCarsToHit;
    int totalPeopleToHit;
    int totalCheckPoints;
    // Most missions have 150; the longer ones run from 250 to 350.
    int timeSeconds;
    // Set for missions 6, 14, 19 and 29 only, for example 700 in mission 14.
    int cashToCollect;
    int maxReward;
    // Starts with the mission number and a line break, which are part of the text. The number is
    // typed by hand, so it must be changed along with the id if rows are moved.
    const char* description;
};

// Names are lock-key prefixes and briefings are shown letter for letter: both are data.
constexpr LevelRow kLevels[] = {
    {1, "Level1", 0, 0, 2, 150, 0, 500,
     "MISSION 01\n Hi, its your training session, throw your rope to complete all checkpoints at "
     "city buildings!"},
    {2, "Level2", 0, 1, 2, 150, 0, 1000,
     "MISSION 02\n A Sniper is At Building Top. Use Your Superpower to Kill Him!!"},
    {3, "Level3", 1, 0, 0, 150, 0, 2000,
     "MISSION 03\n Robbers Robbed The Bank. They Are Leaving in The Car. Go Shoot the Car with ICE "
     "Attack!"},
    {4, "Level4", 0, 1, 3, 150, 0, 3500,
     "MISSION 04\n Criminals with Secret Documents at the Building Top. Go Get Helicopter Before "
     "They Leave!"},
    {5, "Level5", 0, 1, 3, 150, 0, 3000,
     "MISSION 05\n A Gangster Snatched The Bag From a Person in The Street. Ride on Hoverboard to "
     "Catch Him!"},
    {6, "Level6", 0, 2, 0, 150, 10000, 2500,
     "MISSION 06\n Its the Bonus Mission Coins are Spotted on Roads Go Collect as much you can!"},
    {7, "Level7", 0, 0, 12, 350, 0, 4000,
     "MISSION 07\n Bomb is Planted in Four vans at Different Places in the City. Go Vanish Their "
     "Evil Plan!"},
    {8, "Level8", 2, 0, 0, 150, 0, 1500,
     "MISSION 08\n You Have Achieved Frostvane. Show Your ICE Attacking Skills by Hitting Two "
     "Cars!"},
    {9, "Level9", 1, 0, 0, 150, 0, 4500,
     "MISSION 09\n Robbers Robbed The Shop. They Are Leaving in The Car. Go Shoot the Car with ICE "
     "Attack!"},
    {10, "Level10", 1, 0, 0, 150, 0, 7500,
     "MISSION 10\n A child is Abducted by Gangster Follow there car and Stop them!"},
    {11, "Level11", 0, 3, 5, 350, 0, 7000,
     "MISSION 11\n 3 Sucide Bombers are in City Go Stop them with Punches!"},
    {12, "Level12", 1, 0, 0, 150, 0, 6500,
     "MISSION 12\n A Van With Explosives is on loose Save the City Go hit !"},
    {13, "Level13", 0, 4, 3, 150, 0, 6000,
     "MISSION 13\n A Building is on Fire City Needs your Help Go and Put Fire Down with your Ice "
     "Attack!"},
    {14, "Level14", 0, 0, 0, 250, 700, 5000,
     "MISSION 14\n Its the Bonus Mission Coins are Spotted on Roads Go Collect as much you can!"},
    {15, "Level15", 0, 4, 3, 350, 0, 5500,
     "MISSION 15\n\t4 GangSters are Robbing a Jewellery Shop Go Defeat them with Punch!"},
    {16, "Level16", 1, 0, 0, 150, 0, 8000,
     "MISSION 16\n There is a Suspicious Van in The Town. Drive Hover Car to Catch The Before He "
     "Escaped!"},
    {17, "Level17", 5, 0, 0, 300, 0, 8500,
     "MISSION 17\n Criminal Cars Spotted At Different City Places. Use ICE Superpower to Hit The "
     "Criminal Cars!"},
    {18, "Level18", 1, 0, 0, 150, 0, 9000,
     "MISSION 18\n Gangsters Kidnapped a School Boy. Drive Hover Car to Follow Catch them with in "
     "the Given Time!"},
    {19, "Level19", 0, 2, 0, 150, 1500, 9500,
     "MISSION 19\n Multiple Stunts Awaiting You. Ride on The Hoverboard and Do City Stunts. "
     "Complete all the Stunts within Given Time!"},
    {20, "Level20", 0, 6, 0, 150, 0, 10000,
     "MISSION 20\n 6 Most Wanted Criminals Found in the City. They Are at Different Buildings. "
     "Find them Kill them All!"},
    {21, "Level21", 1, 0, 0, 150, 0, 10500,
     "MISSION 21\n A Loaded Truck with Heavy Explosives. Go Catch the Truck Driver Before He "
     "Escaped!"},
    {22, "Level22", 0, 3, 0, 150, 0, 11000,
     "MISSION 22\n 3 Terrorists Wearing Suicide Jackets. Go Find Them Kill Them before They "
     "Blast!"},
    {23, "Level23", 0, 0, 0, 150, 0, 11500,
     "MISSION 23\n A Building is on Fire. Rescue 2 People From The Top of The Building to "
     "Hospital!"},
    {24, "Level24", 0, 7, 0, 150, 0, 12500,
     "MISSION 24\n 7 Terrorists Attacked President Office. Go Kill All The Terrorists!"},
    {25, "Level25", 0, 10, 0, 150, 0, 13000,
     "MISSION 25\n 10 Gangsters are At Top of The Buildings. Throw Your Rope and Kill All "
     "Gangsters!"},
    {26, "Level26", 1, 0, 0, 150, 0, 13500,
     "MISSION 26\n Gangsters Looted the Gold Shop. Chase Gangsters Car to Catch Them in the Given "
     "Time!"},
    {27, "Level27", 0, 2, 0, 150, 0, 14000,
     "MISSION 27\n Gangsters House is Reported in the City. Follow The Map to Destroy Their House "
     "and Kill All Gangsters!"},
    {28, "Level28", 0, 0, 0, 150, 0, 14500,
     "MISSION 28\n Criminals with Secret Documents at the Building Top. Go Get Helicopter Before "
     "They Leave!"},
    {29, "Level29", 0, 0, 0, 150, 3000, 15000,
     "MISSION 29\n Find Hoverboard, Hover Bike, and Hover Car in the City to Perform Multiple "
     "Stunts and Collect 3000 Coins by Riding on Hoverboard, Driving Hover Bike and Hover Car!"},
    {30, "Level30", 0, 6, 0, 150, 0, 155000,
     "MISSION 30\n A Building in the City is Reported as City Mafia Building. Go Fight with "
     "Gangsters and Destroy the Building!"},
};

}  // namespace

LevelList DataProvider::GetLevelsDataList() {
    LevelList list;
    // The size is known from the table, so one allocation is enough, and a row added to the table
    // needs no change here.
    list.reserve(std::size(kLevels));
    // The list keeps the order of the table, so the mission with id n is at index n - 1 as long as
    // the rows stay sorted without gaps.
    for (const LevelRow& row : kLevels) {
        // The locked flag is not in the table but worked out from the id: false for mission 1,
        // true for the others. The arguments follow the order of LevelItem's constructor, and the
        // compiler will not notice two ints exchanged.
        list.push_back(
            std::make_shared<LevelItem>(row.id, row.name, row.id != 1, row.totalCarsToHit,
                                        row.totalPeopleToHit, row.totalCheckPoints, row.timeSeconds,
                                        row.cashToCollect, row.maxReward, row.description));
    }
    return list;
}

HeroList DataProvider::GetVehiclesDataList() {
    // The third argument is the locked flag, false for the first hero alone, so a new game has one
    // to play with. The three fractions do not fall from one hero to the next. The braces copy the
    // pointers into the vector, not the records.
    return {
        std::make_shared<HeroItem>(1, "Glacivar1", false, 0, 0.6f, 0.5f, 0.45f),
        std::make_shared<HeroItem>(2, "Glacivar2", true, 6000, 0.7f, 0.6f, 0.65f),
        std::make_shared<HeroItem>(3, "Glacivar3", true, 12000, 0.8f, 0.75f, 0.75f),
        std::make_shared<HeroItem>(4, "Glacivar4", true, 20000, 0.85f, 0.8f, 0.8f),
        std::make_shared<HeroItem>(5, "Glacivar5", true, 30000, 0.9f, 0.85f, 0.85f),
    };
}

// "Type: " is part of the stored name, so a comparison with the bare word would fail. The sniper
// and the rifle have the same three fractions and differ only in id, name and the whole number,
// 3000 against 5000.
GunList DataProvider::GetGunsDataList() {
    return {
        std::make_shared<GunItem>(1, "Type: ShotGun", true, 2000, 0.7f, 0.6f, 0.65f),
        std::make_shared<GunItem>(2, "Type: Sniper", true, 3000, 0.8f, 0.75f, 0.8f),
        std::make_shared<GunItem>(3, "Type: Rifle", true, 5000, 0.8f, 0.75f, 0.8f),
    };
}

}  // namespace game
