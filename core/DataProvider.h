#pragma once

#include <memory>
#include <vector>

#include "core/GunItem.h"
#include "core/HeroItem.h"
#include "core/LevelItem.h"

namespace game {

using LevelList = std::vector<std::shared_ptr<LevelItem>>;
using HeroList = std::vector<std::shared_ptr<HeroItem>>;
using GunList = std::vector<std::shared_ptr<GunItem>>;

// The fixed content tables. Every call builds a new list of new records, so a run's
// catalogue (held by GameManager) starts from these values whatever the last run changed.
class DataProvider {
public:
    // The 30 missions in order of Id; mission 1 unlocked, the rest locked.
    static LevelList GetLevelsDataList();
    // The 5 heroes in order of Id (the name is historical: the list holds heroes).
    static HeroList GetVehiclesDataList();
    // The 3 guns in order of Id, all locked.
    static GunList GetGunsDataList();
};

}  // namespace game
