#include <string>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/CityMap.h"
#include "autopilot/Collect.h"
#include "autopilot/MissionPlans.h"
#include "autopilot/Pilot.h"
#include "autopilot/Ride.h"
#include "autopilot/Targets.h"
#include "autopilot/Travel.h"
#include "autopilot/Walk.h"
#include "autopilot/Watch.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kAttackFrom = 30.0f;  // metres: nearer than this the attacks close in alone
constexpr int kTries = 2;             // a piece tried this often without luck is passed over

bool Riding(const Pilot& p) {
    return p.eyes.Ridden() != nullptr;
}

// On foot for the attacks of the hero (the vehicles have their own).
Task OnFoot(Pilot& p) {
    if (!Riding(p)) {
        co_return true;
    }
    co_return co_await GetOff(p);
}

// To within `arrive` of a point: driving the vehicle ridden, else on foot by any way.
Task GoTo(Pilot& p, Vector3 point, float arrive, double seconds) {
    if (Riding(p)) {
        DriveOptions drive;
        drive.arrive = arrive;
        drive.seconds = seconds;
        drive.brakeAtEnd = arrive < 3.0f;
        co_return co_await DriveTo(p, point, drive);
    }
    ReachOptions reach;
    reach.arrive = arrive;
    reach.seconds = seconds;
    co_return co_await Reach(p, point, reach);
}

// Near enough to a target for the attacks to close in on their own.
Task Approach(Pilot& p, const Target& target) {
    if (!target ||
        FlatDistance(target->transform()->position(), p.eyes.PlayerPosition()) < kAttackFrom) {
        co_return true;
    }
    co_return co_await GoTo(p, target->transform()->position(), kAttackFrom * 0.6f, 40.0);
}

// Ice first; the beam on what the ice leaves standing.
Task IceThenBeam(Pilot& p, Target target) {
    const bool iced = co_await IceThrowAt(p, target, 12.0);
    if (iced || Done(target)) {
        co_return true;
    }
    const bool beamed = co_await BeamAt(p, target, 8.0);
    co_return beamed;
}

}  // namespace

Task DealWith(Pilot& p, MissionWatch& /*watch*/, Target target) {
    if (!target || Done(target)) {
        co_return true;
    }
    const TargetKind kind = KindOf(*target);
    const Vector3 at = target->transform()->position();
    switch (kind) {
        case TargetKind::Place:
        case TargetKind::Checkpoint:
            co_return co_await GoTo(p, at, Riding(p) ? 1.5f : 0.8f, 120.0);
        case TargetKind::Coin:
            if (Riding(p)) {
                co_return co_await GoTo(p, at, 1.0f, 40.0);
            }
            if (!co_await GoTo(p, at, 0.4f, 40.0)) {
                co_return false;
            }
            co_return co_await WalkStraight(p, p.eyes.PlayerFacing(), 0.4);
        case TargetKind::Vehicle:
            if (Riding(p)) {
                co_await GetOff(p);
            }
            co_return co_await GetOn(p, target);
        case TargetKind::Parking:
            if (!Riding(p)) {
                co_return false;
            }
            co_return co_await GoTo(p, at, 1.0f, 90.0);
        case TargetKind::Bomb:
            co_return false;  // the beam or a rope on it kills the hero
        default:
            break;
    }
    // Something to stop: a car is rammed from a car, the rest is done on foot.
    if (kind == TargetKind::Car && Riding(p)) {
        co_return co_await RamCar(p, target, 60.0);
    }
    if (!co_await OnFoot(p)) {
        co_return false;
    }
    co_await Approach(p, target);
    switch (kind) {
        case TargetKind::Fire:
            co_return co_await IceThrowAt(p, target, 15.0);
        case TargetKind::PunchPerson:
            co_return co_await PunchOut(p, target, 30.0);
        case TargetKind::BurnPerson:
        case TargetKind::Destructible:
            co_return co_await BeamAt(p, target, 12.0);
        case TargetKind::Person:
            if (co_await IceThrowAt(p, target, 12.0)) {
                co_return true;
            }
            co_return co_await PunchOut(p, target, 20.0);
        case TargetKind::Car:
        case TargetKind::Helicopter:
        default:
            co_return co_await IceThenBeam(p, target);
    }
}

Task FollowObjectives(Pilot& p, MissionWatch& watch) {
    if (p.eyes.Mission() == nullptr) {
        co_return false;
    }
    std::vector<Target> skip;
    std::vector<std::pair<Target, int>> tries;
    while (watch.State() == MissionState::Playing) {
        if (watch.CounterTotal() > 0 && watch.CounterDone() >= watch.CounterTotal()) {
            // All counted: the win is on its way; a player stands back and waits for it.
            co_await Wait(p, 0.5);
            continue;
        }
        const Target next = NextObjective(p, watch, skip);
        if (!next) {
            // Nothing to do that shows: look again in a moment (the next piece may come), and
            // give what was passed over another go.
            skip.clear();
            tries.clear();
            co_await Wait(p, 1.0);
            continue;
        }
        p.Note(std::string("objective: ") + ToString(KindOf(*next)) + " " + next->name);
        const bool done = co_await DealWith(p, watch, next);
        if (!done && next && !Done(next)) {
            int* count = nullptr;
            for (auto& [t, n] : tries) {
                if (t.get() == next.get()) {
                    count = &n;
                }
            }
            if (count == nullptr) {
                tries.push_back({next, 0});
                count = &tries.back().second;
            }
            if (++*count >= kTries) {
                p.Note("objective: passing over " + next->name);
                skip.push_back(next);
            }
        }
        co_await NextFrame();
    }
    co_return true;
}

}  // namespace autopilot
