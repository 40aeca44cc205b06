#pragma once

#include <string>
#include <utility>

namespace game {

// One mission of the catalogue. Shared and mutable for the whole run: the unlock rules clear
// IsLocked in place and the mission director overrides some counts when a mission starts.
struct LevelItem {
    LevelItem() = default;
    LevelItem(int id, std::string name, bool isLocked, int totalCarsToHit, int totalPeopleToHit,
              int totalCheckPoints, int timeSeconds, int cashToCollect, int maxReward,
              std::string description)
        : Id(id),
          Name(std::move(name)),
          IsLocked(isLocked),
          TotalCarsToHit(totalCarsToHit),
          TotalPeopleToHit(totalPeopleToHit),
          TotalCheckPoints(totalCheckPoints),
          TimeSeconds(timeSeconds),
          CashToCollect(cashToCollect),
          MaxReward(maxReward),
          Description(std::move(description)) {}

    int Id = 0;
    std::string Name;
    bool IsLocked = false;
    int TotalCarsToHit = 0;
    int TotalPeopleToHit = 0;
    int TotalCheckPoints = 0;
    int TimeSeconds = 0;
    int CashToCollect = 0;
    int MaxReward = 0;
    std::string Description;
};

}  // namespace game
