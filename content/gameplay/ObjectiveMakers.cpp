/*
 * Makes the mission pieces that need more than a template. MakeObjectivePiece finds a maker by
 * name and gives it a Making, the bundle of settings, pose, parent, context and copy index. The
 * maker fills a spec or an argument list, works out a route where one is needed, and calls the
 * builder function that places the piece. Routes come from a numbered city loop or from spots in
 * the settings; where spots are missing, the piece's own position usually stands in for them.
 */
#include "content/gameplay/ObjectiveMakers.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/gameplay/CityLifePeople.h"
#include "content/gameplay/CityLifeVehicles.h"
#include "content/gameplay/ObjectiveSettings.h"
#include "content/gameplay/VehicleRigs.h"
#include "missions/DestroyGameObject.h"
#include "missions/LevelsData.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Holds references to the caller's settings, pose and context, so it is good only during the
// maker's call and must not be kept.
struct Making {
    const ObjectiveSettings& s;
    const MissionPose& pose;
    engine::Transform* parent;
    const MissionSpawnContext& context;
    int index;  // of the copy, from 1, for the pieces a pattern repeats
};

// Only the turn about y is kept; pitch and roll are dropped.
float Heading(const engine::Quaternion& rotation) {
    return rotation.eulerAngles().y;
}

// A city loop by its number (from 1): a traffic ring or a walkers' route.
const WayPointLoop* Loop(const Making& m, const std::vector<WayPointLoop>& loops, const char* key) {
    // The fallback 0 lies outside the range, so a missing number is reported like a wrong one.
    // With three loops, 1 to 3 are valid and 3 picks index 2.
    const int n = m.s.Int(key, 0);
    if (n < 1 || static_cast<size_t>(n) > loops.size()) {
        m.s.Bad(key, "the number of one of the city's loops");
        return nullptr;
    }
    return &loops[static_cast<size_t>(n - 1)];
}

// Compares squared distances, which order the same as real ones and save the root. On a tie the
// earlier point wins, and an empty list gives 0.
int NearestPoint(const std::vector<Vector3>& points, const Vector3& to) {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t k = 0; k < points.size(); ++k) {
        const float d = (points[k] - to).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

// Waypoints from a list of spots under the piece's parent; without any, one where it stands.
WayPointList Route(const Making& m, const char* key, const std::string& name) {
    std::vector<Vector3> points = m.s.Points(key);
    if (points.empty()) {
        points.push_back(m.pose.position);
    }
    // The copy's index keeps the routes of repeated pieces apart: the second "Walker" gets
    // "WalkerRoute2".
    return MakeWayPoints(m.context.runtime, m.parent, name + "Route" + std::to_string(m.index),
                         points);
}

void MakeDestructible(const Making& m, GameObject& o, const std::string& wreck) {
    // A component that is already there is left alone, its wreck included. The "wreck" setting
    // wins over the maker's default.
    if (m.s.Flag("destructible", true) && o.GetComponent<game::DestroyGameObject>() == nullptr) {
        o.AddComponent<game::DestroyGameObject>()->explodedBody = m.s.Text("wreck", wreck);
    }
}

GameObject* GangsterCar(const Making& m) {
    // Each setting is read with the spec's own value as fallback, so the defaults live in
    // GangsterCarSpec alone.
    GangsterCarSpec setup;
    setup.model = m.s.Text("model", setup.model);
    setup.name = m.s.Text("name", setup.name);
    setup.speed = m.s.Number("speed", setup.speed);
    setup.loop = m.s.Flag("loop", setup.loop);
    setup.pauseDuration = m.s.Number("pause", setup.pauseDuration);
    setup.wreck = m.s.Text("wreck", setup.wreck);
    setup.mass = m.s.Number("mass", setup.mass);
    setup.damage = m.s.Number("damage", setup.damage);
    WayPointList route;
    int start = 0;
    // A usable ring wins over "route". A bad ring number is logged by Loop and leaves the route
    // empty, so the spots are tried next.
    if (m.s.Has("ring") && m.context.city != nullptr) {
        if (const WayPointLoop* ring = Loop(m, m.context.city->rings, "ring")) {
            route = ring->objects;
            start = NearestPoint(ring->points, m.pose.position);
        }
    }
    // Must be worked out before the route is filled below, since afterwards a car that waits could
    // not be told from one that drives.
    const bool standing = route.empty() && !m.s.Has("route");
    if (route.empty()) {
        route = Route(m, "route", setup.name);
        // "start" counts only for a route of spots; on a ring the waypoint nearest the pose was
        // chosen above.
        start = m.s.Int("start", 0);
    }
    GameObject* car = PlaceGangsterCar(m.context.runtime, m.parent, route, start, setup);
    if (standing) {
        // A car that waits where it was put, facing the way the spot faces.
        car->transform()->SetRotation(m.pose.rotation);
    }
    MakeDestructible(m, *car, setup.wreck);
    return car;
}

GameObject* TrafficCar(const Making& m) {
    const WayPointLoop* ring =
        m.context.city != nullptr ? Loop(m, m.context.city->rings, "ring") : nullptr;
    // There is no standing version of this car: without a usable ring nothing is made and the
    // caller gets null.
    if (ring == nullptr) {
        return nullptr;
    }
    TrafficCarSpec setup;
    setup.model = m.s.Text("model", setup.model);
    setup.name = m.s.Text("name", setup.name);
    setup.cruiseSpeed = m.s.Number("speed", setup.cruiseSpeed);
    setup.canDamage = m.s.Flag("canDamage", setup.canDamage);
    return PlaceTrafficCar(m.context.runtime, m.parent, ring->objects,
                           NearestPoint(ring->points, m.pose.position), setup);
}

GameObject* ChaseCar(const Making& m) {
    ChaseCarSpec setup;
    setup.model = m.s.Text("model", setup.model);
    setup.name = m.s.Text("name", setup.name);
    setup.speed = m.s.Number("speed", setup.speed);
    // The nodes are passed on as plain positions, not as waypoint objects, so Route is not used
    // here.
    std::vector<Vector3> nodes = m.s.Points("nodes");
    if (nodes.empty()) {
        nodes.push_back(m.pose.position);
    }
    return PlaceChaseCar(m.context.runtime, m.parent, nodes, setup);
}

GameObject* Helicopter(const Making& m) {
    std::vector<Vector3> path = m.s.Points("path");
    if (path.empty()) {
        path.push_back(m.pose.position);
    }
    const MissionHelicopter made = PlaceMissionHelicopter(
        m.context.runtime, m.parent, path, m.s.Number("speed", 8.0f), m.s.Flag("loop", true));
    if (m.context.group != nullptr) {
        // The group's LevelsData holds one path, so a second helicopter in the same mission
        // replaces the first one's.
        if (auto* mission = m.context.group->GetComponent<game::LevelsData>()) {
            mission->HelicopterPath = made.path;
        }
    }
    MakeDestructible(m, *made.helicopter, "HelicopterWreck");
    return made.helicopter;
}

// The seed is a thousand times the "seed" setting plus the copy's index: setting 2 and copy 3 give
// 2003. Different settings stay apart as long as the index is below 1000.
GameObject* ArmedPerson(const Making& m) {
    ArmedPersonSpec setup;
    setup.look = m.s.Text("look", setup.look);
    setup.name = m.s.Text("name", setup.name);
    setup.shooter = m.s.Flag("shooter", setup.shooter);
    setup.position = m.pose.position;
    setup.rotation = m.pose.rotation;
    // The key's presence is what decides: a "patrol" that yields no points still gives a route of
    // one waypoint at the pose.
    if (m.s.Has("patrol")) {
        setup.patrol = Route(m, "patrol", setup.name);
    }
    setup.sightRange = m.s.Number("sightRange", setup.sightRange);
    setup.damage = m.s.Number("damage", setup.damage);
    // Each copy misses and pauses in its own way, the same on every run.
    setup.seed = static_cast<uint64_t>(m.s.Int("seed", 1)) * 1000u + static_cast<uint64_t>(m.index);
    return PlaceArmedPerson(m.context.runtime, m.parent, setup);
}

GameObject* Walker(const Making& m) {
    const std::string look = m.s.Text("look", "Walker");
    const float speed = m.s.Number("speed", 1.4f);
    // Here "route" is the number of a city route, whereas for a gangster car it is a list of
    // spots. A bad number is logged and the walker falls back to "points".
    if (m.s.Has("route") && m.context.city != nullptr) {
        if (const WayPointLoop* route = Loop(m, m.context.city->routes, "route")) {
            return PlaceWalker(m.context.runtime, m.parent, look, route->objects,
                               NearestPoint(route->points, m.pose.position), speed);
        }
    }
    // These waypoints begin at index 0, with no search for the nearest one, so the first spot
    // listed is the start.
    return PlaceWalker(m.context.runtime, m.parent, look, Route(m, "points", "Walker"), 0, speed);
}

GameObject* GangsterPatrol(const Making& m) {
    // Without "points" the patrol has a single waypoint, where the piece stands.
    return PlaceGangsterPatrol(m.context.runtime, m.parent, m.s.Text("look", "Gangster"),
                               Route(m, "points", "Gangster"), m.s.Number("speed", 1.6f));
}

GameObject* ParkedVehicle(const Making& m) {
    const std::string kind = m.s.Text("kind", "board");
    // Board is set first so that an unknown kind, after being logged, still puts a vehicle there.
    HoverKind hover = HoverKind::Board;
    if (kind == "bike" || kind == "HoverBike") {
        hover = HoverKind::Bike;
    } else if (kind == "car" || kind == "HoverCar") {
        hover = HoverKind::Car;
    } else if (kind != "board" && kind != "HoverBoard") {
        m.s.Bad("kind", "\"board\", \"bike\" or \"car\"");
    }
    // Only the heading is handed over, so a tilted pose does not tilt the vehicle.
    return PlaceParkedVehicle(m.context.runtime, hover, m.pose.position, Heading(m.pose.rotation),
                              m.parent, "Parked" + std::string(HoverVehicleName(hover)));
}

struct Maker {
    std::string_view name;
    std::function<GameObject*(const Making&)> make;
};

// Names are matched exactly. A new maker needs its function above this table and its name in it.
const Maker kMakers[] = {
    {"gangsterCar", GangsterCar},       {"trafficCar", TrafficCar},       {"chaseCar", ChaseCar},
    {"missionHelicopter", Helicopter},  {"armedPerson", ArmedPerson},     {"walker", Walker},
    {"gangsterPatrol", GangsterPatrol}, {"parkedVehicle", ParkedVehicle},
};

}  // namespace

// Null does not only mean an unknown name: a known maker may return it too, as TrafficCar does
// without a ring, so callers must check.
GameObject* MakeObjectivePiece(const std::string& make, const ObjectiveSettings& settings,
                               const MissionPose& pose, engine::Transform* parent,
                               const MissionSpawnContext& context, int index) {
    for (const Maker& maker : kMakers) {
        if (maker.name == make) {
            return maker.make(Making{settings, pose, parent, context, index});
        }
    }
    engine::Log::Warning("MISSION", settings.where() + ": unknown maker \"" + make + "\"");
    return nullptr;
}

}  // namespace content
