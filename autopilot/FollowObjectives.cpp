#include <string>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/Collect.h"
#include "autopilot/MissionPlans.h"
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "autopilot/Watch.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using engine::GameObject;

// The mission's targets in play with one of these names, nearest first.
std::vector<Target> TargetsNamed(MissionWatch& watch, std::vector<std::string> names) {
    std::vector<Target> out;
    for (const std::string& name : names) {
        for (GameObject* o : watch.InPlay(name)) {
            if (!Done(o)) {
                out.emplace_back(o);
            }
        }
    }
    return out;
}

// Deals with each target in turn: close in, ice it, and beam what the ice leaves standing.
Task DealWith(Pilot& p, MissionWatch& watch, std::vector<std::string> names) {
    for (int round = 0; round < 12 && watch.State() == MissionState::Playing; ++round) {
        std::vector<Target> targets = TargetsNamed(watch, names);
        if (targets.empty()) {
            co_return true;
        }
        const Target target = targets.front();
        if (!co_await IceThrowAt(p, target, 12.0) && !Done(target)) {
            co_await BeamAt(p, target, 8.0);
        }
    }
    co_return false;
}

}  // namespace

Task FollowObjectives(Pilot& p, MissionWatch& watch) {
    const game::LevelsData* mission = p.eyes.Mission();
    if (mission == nullptr) {
        co_return false;
    }
    if (mission->IsCheckPointLevel) {
        co_return co_await ReachCheckpoints(p, watch);
    }
    std::vector<std::string> targets;
    if (mission->IsCarsHitLevel) {
        targets = {"KidnapperCar", "GangsterCar", "Bomb"};
    } else if (mission->IsEnemyHitLevel) {
        targets = {"Enemy", "EnemyWalking", "Fire"};
    } else if (mission->IsHelicopterHitLevel) {
        targets = {"Helicopter"};
    }
    if (!targets.empty()) {
        co_return co_await DealWith(p, watch, std::move(targets));
    }
    if (mission->IsStuntLevel) {
        co_return co_await CollectCoinsOnFoot(p, watch);
    }
    co_return co_await ReachCheckpoints(p, watch);
}

}  // namespace autopilot
