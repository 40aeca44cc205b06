/*
 * Gets the hero on and off vehicles and steers them along planned paths, into cars and through
 * coins. DriveTo is the core: each frame it measures speed from positions, aims at a point ahead
 * on the path, picks a speed for the bends and sets the stick. DriveAlong, RamCar's long approach
 * and CollectCoinsRiding are built on it. The stick lasts one frame, so each driving loop sets it
 * again before it yields. Deadlines are in game time, while the short WaitUntil pauses run on real
 * time.
 */
#include "autopilot/Ride.h"

#include <algorithm>
#include <cmath>

#include "autopilot/Aim.h"
#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Walk.h"
#include "autopilot/Watch.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"

namespace autopilot {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kCornerReached = 3.0f;  // metres from a path corner before the next one
constexpr float kSteerFull = 20.0f;     // degrees off the way that hold the steering down
// Game seconds between fresh paths while driving.
constexpr double kReplan = 5.0;

// The point `ahead` metres along the path from `from`, starting at corner `next`.
Vector3 AlongPath(const std::vector<Vector3>& path, size_t next, const Vector3& from, float ahead) {
    Vector3 at = from;
    for (size_t i = next; i < path.size(); ++i) {
        const float leg = FlatDistance(path[i], at);
        if (leg >= ahead) {
            return at + Flat(path[i] - at).normalized() * ahead;
        }
        ahead -= leg;
        at = path[i];
    }
    return at;
}

// The movement stick's y for a wanted speed: on, off or braking.
float Throttle(float speed, float wanted) {
    if (speed < wanted) {
        return 1.0f;
    }
    // The band of 3 above the wanted speed lets the vehicle coast instead of flicking between gas
    // and brake: for a wanted 9, a speed of 8 gives 1, 10 gives 0 and 12.5 gives -1.
    return speed > wanted + 3.0f ? -1.0f : 0.0f;
}

// Sideways stick towards a point: the turn it needs, as a share of a full turn.
float SteerTowards(const GameObject& vehicle, const Vector3& point) {
    const Vector3 way = Flat(point - vehicle.transform()->position());
    // Within a centimetre of the point there is no usable direction, so the stick stays centred.
    if (way.sqrMagnitude() < 1e-4f) {
        return 0.0f;
    }
    const float turn =
        YawDelta(AnglesOf(Flat(vehicle.transform()->forward())).yaw, AnglesOf(way).yaw);
    // Proportional up to kSteerFull: 10 degrees off gives 0.5, and 20 or more gives full stick.
    return std::clamp(turn / kSteerFull, -1.0f, 1.0f);
}

// The same angle as in SteerTowards, but unsigned and not clamped, since the choice of speed needs
// to tell 35 degrees from 70.
float TurnAngle(const GameObject& vehicle, const Vector3& point) {
    const Vector3 way = Flat(point - vehicle.transform()->position());
    return std::fabs(
        YawDelta(AnglesOf(Flat(vehicle.transform()->forward())).yaw, AnglesOf(way).yaw));
}

// Backs up for a moment, steering the other way, to get out of whatever stopped the vehicle.
Task BackOut(Pilot& p, float steer) {
    const double until = p.Time() + 1.2;
    while (p.Time() < until) {
        p.hands.Move({-steer, -1.0f});
        co_await NextFrame();
    }
    co_return true;
}

// The health bar on screen stands in for the car's state. It must be showing as well as empty, so
// a hidden bar never counts as a win.
bool KidnapperStopped(const Pilot& p) {
    const GameObject* bar = p.eyes.Find("KidnapperCarHealth");
    const auto* image = bar != nullptr ? bar->GetComponent<engine::Image>() : nullptr;
    return image != nullptr && bar->activeInHierarchy() && image->fillAmount() <= 0.0f;
}

}  // namespace

std::vector<GameObject*> ParkedVehicles(Pilot& p, const std::string& kind) {
    std::vector<GameObject*> out;
    const Vector3 at = p.eyes.PlayerPosition();
    for (GameObject* o : p.runtime.FindGameObjectsWithTag(kind)) {
        // Other objects can carry the same tag, so the name has to match too; the vehicle being
        // ridden is not a parked one.
        if (o->name == kind && o != p.eyes.Ridden()) {
            out.push_back(o);
        }
    }
    std::sort(out.begin(), out.end(), [&](const GameObject* a, const GameObject* b) {
        return FlatDistance(a->transform()->position(), at) <
               FlatDistance(b->transform()->position(), at);
    });
    return out;
}

Task GetOn(Pilot& p, Target vehicle, double seconds) {
    const double deadline = p.Time() + seconds;
    MissionWatch watch(p);
    // Each pass acts on the state it finds: riding with control ends it, riding without control
    // waits, no control showing means walking closer, and otherwise the control is tapped.
    while (p.Time() < deadline && vehicle) {
        if (p.eyes.Ridden() != nullptr && watch.InControl()) {
            co_return true;
        }
        if (p.eyes.Ridden() != nullptr) {
            co_await NextFrame();  // getting on
            continue;
        }
        if (!p.hands.Showing("GetOnOff")) {
            WalkOptions walk;
            walk.arrive = 1.0f;
            // Settles for getting near, since the vehicle's own spot may be off the mesh.
            walk.partial = true;
            walk.seconds = std::min(30.0, deadline - p.Time());
            if (!co_await WalkTo(p, vehicle->transform()->position(), walk)) {
                // Into the zone from another side.
                co_await WalkStraight(p, vehicle->transform()->position() - p.eyes.PlayerPosition(),
                                      0.8);
            }
            // The control may take a moment to appear after the walk. The result is not used,
            // because the next pass looks again.
            co_await WaitUntil(
                p, [&] { return p.hands.Showing("GetOnOff"); }, 1.0);
            continue;
        }
        p.hands.Hold("GetOnOff");
        // The press and the release need a frame between them; the click comes on release.
        co_await NextFrame();
        p.hands.Let("GetOnOff");
        co_await WaitUntil(
            p, [&] { return p.eyes.Ridden() != nullptr && watch.InControl(); }, 6.0);
    }
    co_return p.eyes.Ridden() != nullptr;
}

Task GetOff(Pilot& p, double seconds) {
    MissionWatch watch(p);
    const double deadline = p.Time() + seconds;
    while (p.Time() < deadline) {
        // No vehicle is not enough: the hero must be back and under control before the caller can
        // walk.
        if (p.eyes.Ridden() == nullptr && p.eyes.Hero() != nullptr && watch.InControl()) {
            co_return true;
        }
        if (p.eyes.Ridden() != nullptr && p.hands.Showing("GetOnOff")) {
            p.hands.Hold("GetOnOff");
            co_await NextFrame();
            p.hands.Let("GetOnOff");
            co_await WaitUntil(
                p, [&] { return p.eyes.Ridden() == nullptr; }, 5.0);
            continue;
        }
        co_await NextFrame();
    }
    co_return false;
}

Task DriveTo(Pilot& p, Vector3 to, DriveOptions options) {
    const double deadline = p.Time() + options.seconds;
    GameObject* vehicle = p.eyes.Ridden();
    if (vehicle == nullptr) {
        co_return false;
    }
    std::vector<Vector3> path = PlanPath(p, vehicle->transform()->position(), to);
    // Corner 0 is the starting point, so driving begins towards corner 1.
    size_t next = 1;
    double lastPlan = p.Time();
    double slowSince = -1.0;
    int backs = 0;
    Tracker track;
    while (p.Time() < deadline) {
        // Looked up again each frame, because the ride can end while the task is suspended.
        if ((vehicle = p.eyes.Ridden()) == nullptr) {
            co_return false;
        }
        const Vector3 at = vehicle->transform()->position();
        track.Observe(at, p.Time());
        const float speed = Flat(track.velocity()).magnitude();
        const float left = FlatDistance(at, to);
        if (left < options.arrive) {
            // Without braking, coming within `arrive` is enough. With it, the stick is held back
            // until the speed falls below 1, so the vehicle is nearly still on return.
            if (!options.brakeAtEnd || speed < 1.0f) {
                co_return true;
            }
            p.hands.Move({0.0f, -1.0f});
            co_await NextFrame();
            continue;
        }
        // Stops short of the last corner, so there is still something to aim at near the end.
        while (next + 1 < path.size() && FlatDistance(at, path[next]) < kCornerReached) {
            ++next;
        }
        // The aim moves out with speed to keep the steering smooth: a lookAhead of 6 at speed 10
        // aims 9 m along the path. Without a usable path it heads straight for the goal.
        const Vector3 aim =
            path.size() >= 2 ? AlongPath(path, next, at, options.lookAhead + speed * 0.3f) : to;
        const float steer = SteerTowards(*vehicle, aim);
        // Slow for what is coming: a sharp corner ahead, or the end.
        const Vector3 far = path.size() >= 2 ? AlongPath(path, next, at, 14.0f + speed * 0.5f) : to;
        // The farther point warns of a corner early but counts for less: 60 degrees there weighs
        // 42 and asks for speed 9, while 110 weighs 77 and asks for 5.
        const float bend = std::max(TurnAngle(*vehicle, aim), TurnAngle(*vehicle, far) * 0.7f);
        float wanted = bend > 70.0f ? 5.0f : bend > 35.0f ? 9.0f : 30.0f;
        if (options.brakeAtEnd) {
            // Slows in step with the distance left: 10 m allows 9, 5 m allows 6.
            wanted = std::min(wanted, 3.0f + left * 0.6f);
        }
        p.hands.Move({steer, Throttle(speed, wanted)});

        // The second after a new plan is left out, which gives the vehicle time to pull away
        // before it can be called stuck.
        if (speed < 0.8f && p.Time() - lastPlan > 1.0) {
            if (slowSince < 0.0) {
                slowSince = p.Time();
            } else if (p.Time() - slowSince > 1.5) {
                p.Note("drive: stopped at " + std::to_string(static_cast<int>(at.x)) + " " +
                       std::to_string(static_cast<int>(at.z)) + ", backing out");
                // Every other time the other way: backing out the same way can wedge it again.
                co_await BackOut(p, ++backs % 2 == 0 ? -steer : steer);
                slowSince = -1.0;
                // Makes the replan test below succeed in this same pass; that in turn sets
                // lastPlan to now and restarts the grace second.
                lastPlan = -1e9;
            }
        } else {
            slowSince = -1.0;
        }
        if (p.Time() - lastPlan > kReplan) {
            std::vector<Vector3> fresh = PlanPath(p, at, to);
            // A failed plan keeps the old path, which is better than having none.
            if (!fresh.empty()) {
                path = std::move(fresh);
                next = 1;
            }
            lastPlan = p.Time();
        }
        co_await NextFrame();
    }
    co_return false;
}

Task DriveAlong(Pilot& p, std::vector<Vector3> points, DriveOptions options) {
    const double deadline = p.Time() + options.seconds;
    for (size_t i = 0; i < points.size(); ++i) {
        DriveOptions leg = options;
        // Only the last point may ask for a stop; the ones before it are driven through.
        leg.brakeAtEnd = options.brakeAtEnd && i + 1 == points.size();
        // Each leg gets what is left of the whole: of 60 seconds, a first leg of 25 leaves 35 for
        // the rest.
        leg.seconds = deadline - p.Time();
        if (leg.seconds <= 0.0) {
            co_return false;
        }
        const bool reached = co_await DriveTo(p, points[i], leg);
        if (!reached) {
            co_return false;
        }
    }
    co_return true;
}

Task RamCar(Pilot& p, Target car, double seconds) {
    const double deadline = p.Time() + seconds;
    Tracker mine;
    Tracker theirs;
    double slowSince = -1.0;
    while (p.Time() < deadline) {
        // Has to come before the car's transform is read, since a car that is gone also counts as
        // done.
        if (Done(car) || KidnapperStopped(p)) {
            co_return true;
        }
        GameObject* vehicle = p.eyes.Ridden();
        if (vehicle == nullptr) {
            co_return false;
        }
        const Vector3 at = vehicle->transform()->position();
        const Vector3 them = car->transform()->position();
        mine.Observe(at, p.Time());
        theirs.Observe(them, p.Time());
        const float speed = Flat(mine.velocity()).magnitude();
        const float distance = FlatDistance(at, them);
        // Far away it follows planned paths in bursts of 2 seconds, each aimed where the car will
        // be 1.5 seconds on, so the goal keeps up with it. Closer in it steers straight at the
        // car.
        if (distance > 45.0f) {
            DriveOptions drive;
            drive.arrive = 30.0f;
            drive.seconds = 2.0;
            drive.brakeAtEnd = false;
            co_await DriveTo(p, them + theirs.velocity() * 1.5f, drive);
            continue;
        }
        // Roughly the time until contact: 20 m at speed 20 leads by 1 second. The floor of 4
        // avoids dividing by zero at a standstill, and the cap of 1.5 keeps the aim from running
        // far ahead.
        const float lead = std::min(1.5f, distance / std::max(speed, 4.0f));
        const Vector3 aim = them + theirs.velocity() * lead;
        const float steer = SteerTowards(*vehicle, aim);
        p.hands.Move({steer, 1.0f});
        if (speed < 1.0f) {
            if (slowSince < 0.0) {
                slowSince = p.Time();
            } else if (p.Time() - slowSince > 1.0) {
                co_await BackOut(p, steer);
                slowSince = -1.0;
            }
        } else {
            slowSince = -1.0;
        }
        co_await NextFrame();
    }
    // Looks once more, because the car may have given way during the last frame.
    co_return Done(car) || KidnapperStopped(p);
}

Task CollectCoinsRiding(Pilot& p, float radius, double seconds) {
    const double deadline = p.Time() + seconds;
    MissionWatch watch(p);
    while (p.Time() < deadline && p.eyes.Ridden() != nullptr) {
        std::vector<GameObject*> coins = watch.Tagged("Coin");
        // Testing only the front coin relies on the list being ordered nearest first. Nothing left
        // within the radius is success, even if no coin was collected.
        if (coins.empty() || FlatDistance(coins.front()->transform()->position(),
                                          p.eyes.PlayerPosition()) > radius) {
            co_return true;
        }
        const Target coin = coins.front();
        DriveOptions drive;
        drive.arrive = 1.2f;
        drive.lookAhead = 6.0f;
        drive.brakeAtEnd = false;
        drive.seconds = std::min(40.0, deadline - p.Time());
        co_await DriveTo(p, coin->transform()->position(), drive);
        // Gives the pickup a moment to register, so the next pass does not turn back for a coin
        // already taken.
        co_await WaitUntil(
            p, [&] { return !coin || !coin->activeInHierarchy(); }, 0.5);
    }
    co_return false;
}

}  // namespace autopilot
