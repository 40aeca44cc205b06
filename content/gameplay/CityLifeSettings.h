#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Vector3.h"

namespace content {

// How busy the city is and where its standing people are: content/data/citylife.json.
struct CityLifeSettings {
    uint64_t seed = 5150;

    // Traffic: a pool of cars, of which about carsWanted are in play round the camera.
    int carPool = 40;
    int carsWanted = 30;
    int gangsterCars = 3;                       // of the pool, driving the rings like the others
    float cruiseMin = 9.0f, cruiseMax = 12.5f;  // units per second
    float liveShare = 0.8f;    // the simulation radius: this share of the camera's far distance
    float minRadius = 120.0f;  // ... at least
    float viewMargin = 20.0f;  // beyond the far distance plus this, everything goes back
    float spawnShare = 0.6f;   // brought into play no nearer than this share of the radius
    float carSpacing = 16.0f;
    float cornerSpeed = 5.5f;
    float carMass = 1200.0f;
    float carDamage = 10.0f;
    float engineVolume = 0.18f;

    // Walkers on the sidewalks round every block and on the city's walking routes.
    int walkerPool = 48;
    int walkersWanted = 36;
    float walkerRadiusShare = 0.65f;
    float walkSpeedMin = 1.2f, walkSpeedMax = 1.7f;
    float walkerSpacing = 4.0f;
    float sidewalkInset = 2.6f;          // from the kerb towards the buildings
    float sidewalkPointSpacing = 18.0f;  // between the points of a block's loop

    // The police helicopter over the hero.
    bool policeHelicopter = true;
    float helicopterHeight = 55.0f;  // above the street, at least
    float helicopterMinDistance = 35.0f;
    float helicopterSpeed = 7.0f;

    // Armed people standing guard or patrolling at named places of the city.
    struct Guard {
        std::string look = "GangsterGunman";  // a people template
        bool shooter = true;                  // false: fights with fists
        std::string place;                    // a place of the city layout
        engine::Vector3 offset;               // in the place's frame
        float heading = 0.0f;                 // degrees, relative to the place's heading
        std::vector<engine::Vector3> patrol;  // offsets in the place's frame; empty: stands
    };
    std::vector<Guard> guards;
};

// Reads the settings; a missing or bad entry is logged once and keeps its default.
CityLifeSettings ReadCityLifeSettings(std::string_view text);

}  // namespace content
