/*
 * Turns parsed mission data into scene objects: a root with its LevelsData descriptor, an intro
 * camera and its flight, the vehicle's pose and the spawned pieces. FillMissionGroup is the
 * centre: it copies the flags, calls BuildIntro, then runs MakeSpawns over four lists, and
 * MakeSpawns makes each piece through MakeSpawn and calls itself for the children. Single spots go
 * through ResolveSpot, spawns through PatternPoses. Objects are configured first and given their
 * active state last. BuildMissions does this for the whole catalogue and hands the director groups
 * and start poses in the same order.
 */
#include "content/gameplay/MissionBuilder.h"

#include <memory>
#include <string>

#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/MissionSpawns.h"
#include "content/gameplay/ObjectiveMakers.h"
#include "content/gameplay/ObjectivePatterns.h"
#include "content/gameplay/ObjectiveSettings.h"
#include "core/GameLayers.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "platform/anim/PathFollower.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Ids run from 1 to this number, both included. MissionCalls.cpp checks its levelIDs against a
// constant of its own with the same value, so the two have to change together.
constexpr int kMissionCount = 30;
// Every layer but the map plane, which only the map cameras draw.
constexpr uint32_t kWorldLayers = ~(1u << game::layers::MapPlane);
constexpr const char* kHelicopterName = "Helicopter";

// Gives the position alone. The spot's heading is dropped, because a camera point gets its
// rotation from what it looks at.
Vector3 PointOf(const CityLayout* city, const MissionSpot& spot) {
    return ResolveSpot(city, spot).position;
}

// The spawn's name with its running number in place of a "#" (the copies of a pattern,
// "Coin#" -> "Coin1", "Coin2", ...).
std::string NameOf(const std::string& name, int index) {
    // Only the first "#" is replaced and the text behind it stays: "Coin#b" with index 3 gives
    // "Coin3b". Without a mark, every copy of a pattern gets the same name.
    const size_t mark = name.find('#');
    return mark == std::string::npos
               ? name
               : name.substr(0, mark) + std::to_string(index) + name.substr(mark + 1);
}

// Makes one copy of a spawn in a fixed order: the object, then name, tag, scale, components and
// hidden parts. A maker wins over a template when the spawn names both, and the template is not
// tried if the maker returns null.
GameObject* MakeSpawn(engine::Runtime& rt, const MissionSpawn& spawn, const MissionPose& pose,
                      int index, engine::Transform* parent, const MissionSpawnContext& context) {
    GameObject* o = nullptr;
    const std::string name = NameOf(spawn.name, index);
    if (!spawn.make.empty()) {
        const ObjectiveSettings settings(spawn.settings, spawn.make + " " + name, context.city);
        o = MakeObjectivePiece(spawn.make, settings, pose, parent, context, index);
    } else if (!spawn.templateName.empty()) {
        o = engine::Resources::Of(rt).Instantiate(rt, spawn.templateName, pose.position,
                                                  pose.rotation, parent);
    }
    // Reached with neither maker nor template, and also when either of them returned null. The
    // plain object keeps the rest of this function, the role lists and the children working with a
    // real object at the right pose.
    if (o == nullptr) {
        o = rt.CreateObject(name.empty() ? "Spawn" : name, parent);
        o->transform()->SetPositionAndRotation(pose.position, pose.rotation);
    }
    // A made piece keeps the name its maker gave it unless the spawn names it. A mission
    // helicopter is always "Helicopter": the eye beam wrecks helicopters by that name only.
    const bool helicopter = spawn.make == "missionHelicopter" ||
                            (spawn.make.empty() && spawn.templateName == "MissionHelicopter");
    if (helicopter) {
        // An empty name, or the expected one, passes without a warning; any other name in the data
        // is overruled.
        if (!name.empty() && name != kHelicopterName) {
            engine::Log::Warning("MISSION", "the helicopter \"" + name + "\" keeps the name \"" +
                                                kHelicopterName + "\" the eye beam looks for");
        }
        o->name = kHelicopterName;
    } else if (!name.empty()) {
        o->name = name;
    } else if (spawn.make.empty()) {
        o->name = spawn.templateName.empty() ? "Spawn" : spawn.templateName;
    }
    if (!spawn.tag.empty()) {
        o->tag = spawn.tag;
    }
    // The scale is set, not multiplied: a template scaled 2 with a spawn scale of 1.5 ends at 1.5.
    // Exactly 1 leaves the scale that the maker or template gave.
    if (spawn.scale != 1.0f) {
        o->transform()->SetLocalScale(Vector3::one() * spawn.scale);
    }
    // Added in the order of the data, once the object has its final name, tag and scale.
    for (const MissionComponent& component : spawn.components) {
        AddMissionComponent(component, *o, context);
    }
    // Parts of a template the spot has no use for (a fire on a wall needs no scorched ground).
    const ObjectiveSettings settings(spawn.settings, name.empty() ? o->name : name, context.city);
    // The spawn's children are made only after this function returns, so "hide" cannot reach them;
    // it finds parts that the maker, template or components brought.
    for (const std::string& part : settings.Texts("hide", {})) {
        if (engine::Transform* t = o->transform()->Find(part)) {
            t->gameObject()->SetActive(false);
        } else {
            engine::Log::Warning("MISSION", o->name + " has no part \"" + part + "\" to hide");
        }
    }
    return o;
}

// The spawns of one list under `parent` (each repeated along its pattern), entered in the
// descriptor's lists they belong to.
void MakeSpawns(engine::Runtime& rt, const std::vector<MissionSpawn>& spawns,
                engine::Transform* parent, const MissionSpawnContext& context,
                game::LevelsData& mission) {
    // PatternPoses gets the city but not the parent, so a child's spot is read against the city's
    // places just like its parent's. Children are made again for each copy: a pattern of 3 poses
    // with 2 unpatterned children makes 3 + 3 * 2 = 9 objects.
    for (const MissionSpawn& spawn : spawns) {
        const std::vector<MissionPose> poses =
            PatternPoses(context.city, spawn.spot, spawn.pattern,
                         "Level" + std::to_string(mission.levelID) + " " +
                             (spawn.name.empty() ? spawn.templateName : spawn.name));
        for (size_t k = 0; k < poses.size(); ++k) {
            // Names count from 1 while the poses count from 0. The count starts again under each
            // parent copy, so children of different copies can share names.
            GameObject* o =
                MakeSpawn(rt, spawn, poses[k], static_cast<int>(k) + 1, parent, context);
            // The roles are entered before the children are made, so a parent stands ahead of its
            // children in these lists.
            if (spawn.checkPoint) {
                mission.CheckPoints.emplace_back(o);
            }
            if (spawn.arrowTarget) {
                mission.ArrowTargets.emplace_back(o);
            }
            if (spawn.peopleToHit) {
                mission.PeopleToHit.emplace_back(o);
            }
            if (spawn.helicopterPath) {
                // A single field, not a list: with several spawns or copies in this role, the last
                // one made is kept.
                mission.HelicopterPath = o;
            }
            MakeSpawns(rt, spawn.children, o->transform(), context, mission);
            // Set after the children are attached, and it replaces whatever active state the maker
            // or template left on the object.
            o->SetActive(spawn.active);
        }
    }
}

// The intro camera and the route follower that flies it over the mission's place. A mission
// without points circles its start.
void BuildIntro(engine::Runtime& rt, const CityLayout* city, const MissionData& data,
                GameObject* group, game::LevelsData& mission) {
    GameObject* camera = rt.CreateObject("StartCamera", group->transform());
    auto* lens = camera->AddComponent<engine::Camera>();
    lens->fieldOfView = 55.0f;
    lens->nearClipPlane = 0.3f;
    lens->farClipPlane = 500.0f;
    lens->depth = 1.0f;  // over the hero's camera when it flies again later in the mission
    lens->cullingMask = kWorldLayers;

    GameObject* path = rt.CreateObject("CameraPath", group->transform());
    auto* route = path->AddComponent<engine::PathFollower>();
    route->carried = camera;
    route->duration = data.intro.seconds;
    route->playOnEnable = true;
    route->facing = engine::PathFacing::Recorded;

    // A working copy, so the default flight can be added without touching the caller's data.
    std::vector<MissionIntro::Point> points = data.intro.points;
    MissionSpot focus = data.intro.focus;
    if (points.empty()) {
        // Without points the data's own focus is ignored too. With a start offset of (2, 0, 3) the
        // camera looks at (2, 1.5, 3) and flies from (-8, 7, -11) to (11, 5, -8), all relative to
        // the start's place. The start's heading does not turn these offsets, since ResolveSpot
        // uses it only for the rotation.
        focus = data.start;
        focus.offset = focus.offset + Vector3(0.0f, 1.5f, 0.0f);
        for (const Vector3& at : {Vector3(-10.0f, 7.0f, -14.0f), Vector3(9.0f, 5.0f, -11.0f)}) {
            MissionSpot spot = data.start;
            spot.offset = spot.offset + at;
            points.push_back({spot, std::nullopt});
        }
    }
    const Vector3 defaultLook = PointOf(city, focus);
    for (const MissionIntro::Point& point : points) {
        const Vector3 at = PointOf(city, point.at);
        const Vector3 look = point.lookAt ? PointOf(city, *point.lookAt) : defaultLook;
        const Vector3 ahead = look - at;
        // A look direction needs some length. When the point and its target are within about 0.001
        // units (1e-6 squared), the camera gets no turn instead.
        const Quaternion facing =
            ahead.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(ahead) : Quaternion::identity();
        route->points.push_back({at, facing, -1.0f});
    }
    // front() needs at least one point, which the default flight above provides when the data has
    // none. The camera stands at the start of its route before the follower moves it.
    camera->transform()->SetPositionAndRotation(route->points.front().position,
                                                route->points.front().rotation);
    if (data.intro.handOverAtEnd) {
        // Once only: the flight plays again when the mission shows its real set-up later.
        auto handedOver = std::make_shared<bool>(false);
        // The flag is shared through a pointer, so copies of the callback agree on it and the
        // lambda can change it without being mutable. It is set only when a LevelManager exists,
        // so a flight that ends without one does not use up the hand-over.
        route->onEnd = [handedOver] {
            if (!*handedOver && game::LevelManager::Instance != nullptr) {
                *handedOver = true;
                game::LevelManager::Instance->DisableAnimatedCamera();
            }
        };
    }
    mission.StartCamera = camera;
    mission.CameraPath = path;
}

}  // namespace

// Falls back in two steps: an unknown place becomes "start" with the spot's offset and heading
// still applied, and with no city or no "start" the offset itself is the position. Headings add
// up: a place at 90 and a spot at -30 face 60 degrees.
MissionPose ResolveSpot(const CityLayout* city, const MissionSpot& spot) {
    const Place* place = city != nullptr ? city->FindPlace(spot.place) : nullptr;
    if (place == nullptr && city != nullptr) {
        engine::Log::Warning("MISSION", "no place named \"" + spot.place + "\"; the start is used");
        place = city->FindPlace("start");
    }
    if (place == nullptr) {
        return {spot.offset, Quaternion::Euler(0.0f, spot.heading, 0.0f)};
    }
    return {place->Offset(spot.offset),
            Quaternion::Euler(0.0f, place->heading + spot.heading, 0.0f)};
}

GameObject* BuildMissionGroup(engine::Runtime& rt, const CityLayout* city, const MissionData& data,
                              engine::Transform* parent) {
    GameObject* group = rt.CreateObject("Level" + std::to_string(data.levelID), parent);
    FillMissionGroup(rt, city, data, *group);
    return group;
}

void FillMissionGroup(engine::Runtime& rt, const CityLayout* city, const MissionData& data,
                      GameObject& root) {
    GameObject* group = &root;
    // The descriptor comes first because BuildIntro and MakeSpawns write their objects into it.
    auto* mission = group->AddComponent<game::LevelsData>();
    mission->levelID = data.levelID;
    mission->IsCheckPointLevel = data.IsCheckPointLevel;
    mission->IsCarsHitLevel = data.IsCarsHitLevel;
    mission->IsEnemyHitLevel = data.IsEnemyHitLevel;
    mission->IsHelicopterHitLevel = data.IsHelicopterHitLevel;
    mission->IsStuntLevel = data.IsStuntLevel;
    mission->IsRescueLevel = data.IsRescueLevel;
    mission->UseHoverBoard = data.UseHoverBoard;
    mission->UseHoverBike = data.UseHoverBike;
    mission->UseHoverCar = data.UseHoverCar;
    mission->IsEndAnimation = data.IsEndAnimation;

    BuildIntro(rt, city, data, group, *mission);

    GameObject* spawnPoint = rt.CreateObject("carSpawnPoint", group->transform());
    // A mission without a vehicle spot of its own puts the vehicle at the hero's start pose.
    const MissionPose vehicle = ResolveSpot(city, data.carSpawnPoint.value_or(data.start));
    spawnPoint->transform()->SetPositionAndRotation(vehicle.position, vehicle.rotation);
    mission->carSpawnPoint = spawnPoint;

    const MissionSpawnContext context{rt, city, group};
    // These hang directly on the group, outside the three holders below, so switching a holder
    // leaves them as they are.
    MakeSpawns(rt, data.spawns, group->transform(), context, *mission);
    // Pairs each list with the descriptor field that receives its holder, so one loop serves all
    // three. A new set needs a row here and a field in LevelsData.
    const struct {
        const char* name;
        const std::vector<MissionSpawn>& spawns;
        engine::Ref<GameObject> game::LevelsData::*field;
        bool active;
    } kSets[] = {
        {"missionStart", data.missionStart, &game::LevelsData::missionStart, true},
        {"missionReal", data.missionReal, &game::LevelsData::missionReal, false},
        {"missionEnd", data.missionEnd, &game::LevelsData::missionEnd, false},
    };
    for (const auto& set : kSets) {
        GameObject* holder = rt.CreateObject(set.name, group->transform());
        MakeSpawns(rt, set.spawns, holder->transform(), context, *mission);
        // Only the holder is switched. The spawns under it keep their own active flags, which take
        // effect once the holder is on.
        holder->SetActive(set.active);
        (*mission).*set.field = holder;
    }
    group->SetActive(false);
}

void BuildMissions(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    GameObject* missions = rt.CreateObject("Missions");
    GameObject* starts = rt.CreateObject("MissionStartPositions");
    for (int id = 1; id <= kMissionCount; ++id) {
        // LoadMission returns data even when the file is missing, so each id still yields a group
        // and a start. Both director lists therefore stay in step: mission 7 is the seventh entry
        // added to each.
        const MissionData data = LoadMission(id);
        GameObject* group = BuildMissionGroup(rt, b.city, data, missions->transform());
        GameObject* start = rt.CreateObject("Start" + std::to_string(id), starts->transform());
        const MissionPose pose = ResolveSpot(b.city, data.start);
        start->transform()->SetPositionAndRotation(pose.position, pose.rotation);
        if (b.director != nullptr) {
            b.director->Missions.emplace_back(group);
            b.director->MissionStartPositions.emplace_back(start);
        }
    }
}

}  // namespace content
