/*
 * Turns the components written on a mission's spawns into live components. AddMissionComponent
 * looks the type up in a table and hands the settings, the object and the context to the matching
 * adder, which is either here or in objective_components. The small JSON readers let a missing or
 * wrongly typed setting fall back quietly, while unknown types and unknown route places are
 * logged.
 */
#include "content/gameplay/MissionSpawns.h"

#include <functional>
#include <string_view>

#include "content/city/CityLayout.h"
#include "content/gameplay/ObjectiveComponents.h"
#include "missions/StopFire.h"
#include "platform/anim/PathFollower.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace content {
namespace {

using nlohmann::json;

// Only a JSON string counts; a number under the key gives the fallback and is not converted.
std::string Text(const json& settings, const char* key, std::string fallback = "") {
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Whole numbers are accepted as well as fractions, so 8 and 8.0 read the same; "8" in quotes gives
// the fallback.
float Number(const json& settings, const char* key, float fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_number() ? it->get<float>() : fallback;
}

// Only true and false count; a 0 or 1 gives the fallback.
bool Flag(const json& settings, const char* key, bool fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A child by name, or null.
engine::GameObject* Child(engine::GameObject& object, const std::string& name) {
    // An empty name means no child is wanted, so Find is not asked about it.
    engine::Transform* t = name.empty() ? nullptr : object.transform()->Find(name);
    return t != nullptr ? t->gameObject() : nullptr;
}

// A route through spots: {"type": "PathFollower", "points": [{"place", "offset"}...],
// "seconds", "speed", "loop", "smooth", "facing": "travel"|"recorded"|"keep"}.
void AddRoute(const MissionComponent& c, engine::GameObject& object,
              const MissionSpawnContext& ctx) {
    auto* route = object.AddComponent<engine::PathFollower>();
    route->duration = Number(c.settings, "seconds", 10.0f);
    route->speed = Number(c.settings, "speed", 0.0f);
    route->loop = Flag(c.settings, "loop", true);
    route->smooth = Flag(c.settings, "smooth", true);
    route->playOnEnable = Flag(c.settings, "playOnEnable", true);
    const std::string facing = Text(c.settings, "facing", "travel");
    // Any text other than "keep" and "recorded", a misspelt one included, ends up as Travel
    // without a log line.
    route->facing = facing == "keep"       ? engine::PathFacing::Keep
                    : facing == "recorded" ? engine::PathFacing::Recorded
                                           : engine::PathFacing::Travel;
    // The follower is already on the object here, so a missing list leaves it there with no points
    // from the file.
    auto it = c.settings.find("points");
    if (it == c.settings.end() || !it->is_array()) {
        return;
    }
    for (const json& point : *it) {
        MissionSpot spot;
        if (point.is_object()) {
            // A point without a place keeps the default of MissionSpot, "start".
            spot.place = Text(point, "place", spot.place);
            // An offset counts only as an array of exactly three; otherwise the point stays at the
            // place's own origin offset.
            if (auto o = point.find("offset");
                o != point.end() && o->is_array() && o->size() == 3) {
                spot.offset = {(*o)[0].get<float>(), (*o)[1].get<float>(), (*o)[2].get<float>()};
            }
        }
        // Without a city every place is unknown, so each point is logged and left out. Skipping
        // one keeps the rest in file order.
        const Place* place = ctx.city != nullptr ? ctx.city->FindPlace(spot.place) : nullptr;
        if (place == nullptr) {
            engine::Log::Warning("MISSION", "route point at unknown place " + spot.place);
            continue;
        }
        // The offset is taken in the place's own frame, and the rotation is the place's: a heading
        // written on a route point is not read.
        route->points.push_back({place->Offset(spot.offset), place->rotation(), -1.0f});
    }
}

using Adder =
    std::function<void(const MissionComponent&, engine::GameObject&, const MissionSpawnContext&)>;

// The type is only a view, which is fine for the string literals in the table because they live as
// long as the program.
struct Entry {
    std::string_view type;
    Adder add;
};

// The components a mission file may put on its spawns, by type. New objective scripts join
// here with the settings they read.
const Entry kComponents[] = {
    {"DestroyGameObject", objective_components::AddDestroyGameObject},
    {"DestroyHuman", objective_components::AddDestroyHuman},
    {"StopFire",
     [](const MissionComponent& c, engine::GameObject& o, const MissionSpawnContext&) {
         auto* s = o.AddComponent<game::StopFire>();
         // The two children are found by name, and a name that is not there leaves the pointer
         // null.
         s->fire = Child(o, Text(c.settings, "fire", "fire"));
         s->smoke = Child(o, Text(c.settings, "smoke", "smoke"));
     }},
    {"CheckLevelOnPunchingMission", objective_components::AddPunchingMission},
    {"KnockOutTarget", objective_components::AddKnockOutTarget},
    {"CharacterIce", objective_components::AddCharacterIce},
    {"CarIce", objective_components::AddCarIce},
    {"HelicopterIce", objective_components::AddHelicopterIce},
    {"DestroyObject", objective_components::AddDestroyObject},
    {"PlayerCar", objective_components::AddPlayerCar},
    {"PathFollower", AddRoute},
};

}  // namespace

// The match is exact, upper and lower case included, and the search stops at the first entry that
// fits.
bool AddMissionComponent(const MissionComponent& component, engine::GameObject& object,
                         const MissionSpawnContext& context) {
    for (const Entry& entry : kComponents) {
        if (entry.type == component.type) {
            entry.add(component, object, context);
            return true;
        }
    }
    engine::Log::Warning("MISSION",
                         "unknown component \"" + component.type + "\" on " + object.name);
    return false;
}

}  // namespace content
