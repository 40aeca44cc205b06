#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Vector3.h"

namespace content {

// A spot of a mission: a place of the city's layout by name ("bank.roof", "start"; see
// content/city/CityLayout.h), an offset in that place's own frame (x to its right, y up, z
// ahead) and a heading in degrees added to the place's facing.
struct MissionSpot {
    std::string place = "start";
    engine::Vector3 offset;
    float heading = 0.0f;
};

// A component a spawn asks for, with its settings as written (see MissionSpawns.cpp).
struct MissionComponent {
    std::string type;
    nlohmann::json settings = nlohmann::json::object();
};

// One thing a mission puts into the city: a copy of a template of engine::Resources ("Coin",
// "GangsterCar", "Sniper", ...) or an empty object, at a spot, with the name, tag and
// components the mission's rules look for, and the descriptor lists it belongs to.
struct MissionSpawn {
    std::string templateName;  // empty: an empty object
    std::string name;          // empty: the template's name
    MissionSpot spot;
    std::string tag;  // empty: the template's own
    bool active = true;
    float scale = 1.0f;
    bool checkPoint = false;   // joins CheckPoints, in file order
    bool arrowTarget = false;  // joins ArrowTargets, in file order
    bool peopleToHit = false;  // joins PeopleToHit, in file order
    bool helicopterPath = false;
    std::vector<MissionComponent> components;
    // Built by one of the objective makers instead of a template ("gangsterCar",
    // "armedPerson", "parkedVehicle", ...; see ObjectiveMakers.h), from `settings`.
    std::string make;
    // Repeats the spawn along a line, a street, a ramp's jump, an arc or a building's floors
    // (see ObjectivePatterns.h); null for one spawn at the spot.
    nlohmann::json pattern;
    nlohmann::json settings = nlohmann::json::object();  // the spawn as written
    // Spawns placed under this one, their spots in the world like any other (a group of
    // blasts an ending switches off one by one).
    std::vector<MissionSpawn> children;
};

// The intro camera's flight: the points it flies through, each looking at its own target
// (or at the intro's focus), over `seconds`.
struct MissionIntro {
    struct Point {
        MissionSpot at;
        std::optional<MissionSpot> lookAt;
    };
    std::vector<Point> points;
    MissionSpot focus;
    float seconds = 7.0f;
    // The flight's end hands over to the hero (the director schedules no hand-over itself
    // for such a mission).
    bool handOverAtEnd = false;
};

// Everything a career mission's group is built from: content/data/missions/NN.json.
struct MissionData {
    int levelID = 0;
    bool IsCheckPointLevel = false;
    bool IsCarsHitLevel = false;
    bool IsEnemyHitLevel = false;
    bool IsHelicopterHitLevel = false;
    bool IsStuntLevel = false;
    bool IsRescueLevel = false;
    bool UseHoverBoard = false;
    bool UseHoverBike = false;
    bool UseHoverCar = false;
    bool IsEndAnimation = false;
    MissionSpot start;                         // the hero's start pose
    std::optional<MissionSpot> carSpawnPoint;  // the ready vehicle's pose
    MissionIntro intro;
    std::vector<MissionSpawn> spawns;  // with the group, for the whole mission
    std::vector<MissionSpawn> missionStart, missionReal, missionEnd;
};

// The file name of a mission's data: "missions/07.json".
std::string MissionFileName(int id);

// Reads a mission's data. Whatever is missing or of the wrong kind keeps its default with
// one "MISSION" log line naming `origin`; a text that is not a JSON object gives the defaults
// with levelID `id`.
MissionData ParseMission(std::string_view text, int id, const std::string& origin);

// The built-in data of mission `id` (1 to 30).
MissionData LoadMission(int id);

}  // namespace content
