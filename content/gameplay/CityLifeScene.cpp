/*
 * Fills a CityPopulation with everything that lives in the city, following the settings in
 * citylife.json. Loops go in first, then pools of cars and walkers, an optional police helicopter,
 * guards at named places and the red flash for a hurt hero. For cars and walkers the same maker
 * function fills the pool and is kept as a callback, so the population can ask for replacements
 * later. Their random draws come from generators seeded by the settings, with a separate stream
 * for traffic, walkers and guards.
 */
#include "content/gameplay/CityLifeScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "city/CityPopulation.h"
#include "content/ContentData.h"
#include "content/city/CityLayout.h"
#include "content/city/CityRandom.h"
#include "content/gameplay/CityLifePeople.h"
#include "content/gameplay/CityLifeSettings.h"
#include "content/gameplay/CityLifeVehicles.h"
#include "content/gameplay/GamePlayBuild.h"
#include "missions/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/kits/DamageFlash.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ScreenFlash.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The walk round a block: its sidewalk's loop, `inset` in from the kerb, a point at each
// corner and about every `spacing` along the sides.
std::vector<Vector3> AroundBlock(const Rect& slab, float inset, float spacing, float height) {
    const Rect r = slab.Inset(inset);
    std::vector<Vector3> points;
    // A slab narrower than twice the inset has no room for a walk, and the empty result tells the
    // caller so.
    if (r.width() <= 0.0f || r.depth() <= 0.0f) {
        return points;
    }
    const Vector3 corners[4] = {{r.minX, height, r.minZ},
                                {r.minX, height, r.maxZ},
                                {r.maxX, height, r.maxZ},
                                {r.maxX, height, r.minZ}};
    // Each side adds its first corner and the points between, but not its last corner, which the
    // next side adds; so no point appears twice and the loop closes by wrapping round.
    for (int c = 0; c < 4; ++c) {
        const Vector3& a = corners[c];
        const Vector3& b = corners[(c + 1) % 4];
        // Rounds to the nearest whole number of steps, which stretches or shrinks the spacing to
        // fit. A side of 30 at spacing 8 gives 3.75, so 4 steps of 7.5. At least one step keeps
        // the corner of a very short side.
        const int steps =
            std::max(1, static_cast<int>(std::lround(Vector3::Distance(a, b) / spacing)));
        for (int s = 0; s < steps; ++s) {
            points.push_back(
                Vector3::Lerp(a, b, static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    return points;
}

// Reuses the director's group when it is still alive, so its cars land under the object the
// missions know; otherwise makes one under the fallback parent.
GameObject* Group(engine::Runtime& rt, const engine::Ref<GameObject>& given, const char* name,
                  engine::Transform* fallbackParent) {
    if (GameObject* g = given.get()) {
        return g;
    }
    return rt.CreateObject(name, fallbackParent);
}

// Rings are for cars, while block walks and the city's routes both count as sidewalks for walkers.
void AddLoops(GamePlayBuild& b, const CityLifeSettings& s, game::CityPopulation& life,
              engine::Transform* sidewalks) {
    const CityLayout& city = *b.city;
    for (const WayPointLoop& ring : city.rings) {
        life.AddRing(ring.objects);
    }
    for (const Block& block : city.blocks) {
        const std::vector<Vector3> points = AroundBlock(
            block.slab, s.sidewalkInset, s.sidewalkPointSpacing, city.config.kerbHeight);
        // AroundBlock returns either nothing or at least its four corners, so this drops the
        // blocks that were too small.
        if (points.size() >= 4) {
            life.AddSidewalk(MakeWayPoints(
                b.runtime, sidewalks,
                "Block" + std::to_string(block.column) + "_" + std::to_string(block.row), points));
        }
    }
    for (const WayPointLoop& route : city.routes) {
        life.AddSidewalk(route.objects);
    }
}

void AddTraffic(GamePlayBuild& b, const CityLifeSettings& s, game::CityPopulation& life,
                GameObject* root) {
    engine::Runtime& rt = b.runtime;
    const CityLayout& city = *b.city;
    if (city.rings.empty()) {
        engine::Log::Warning("CITY", "the city has no traffic rings; no traffic");
        return;
    }
    GameObject* cars1 =
        Group(rt, b.director != nullptr ? b.director->cars1 : nullptr, "cars1", root->transform());
    GameObject* cars2 =
        Group(rt, b.director != nullptr ? b.director->cars2 : nullptr, "cars2", root->transform());
    // Shared by the copies of `make`, so a replacement car continues the sequence instead of
    // repeating the first cars' draws.
    auto random = std::make_shared<CityRandom>(s.seed, 0x7a11c0u);
    const WayPointList& anyRing = city.rings.front().objects;
    // Rounded up so the first group takes the odd car: a pool of 7 puts cars 0 to 3 in cars1 and 4
    // to 6 in cars2.
    const int half = (s.carPool + 1) / 2;
    // Returns the car with its cruising speed because the population needs both. The runtime is
    // held by reference and must outlive the callback; the way points and settings are copied.
    const auto make = [&rt, random, anyRing, s](engine::Transform* group, bool gangster) {
        const float cruise = random->Range(s.cruiseMin, s.cruiseMax);
        if (gangster) {
            GangsterCarSpec setup;
            setup.speed = cruise;
            return std::make_pair(PlaceGangsterCar(rt, group, anyRing, 0, setup), cruise);
        }
        TrafficCarSpec setup;
        setup.cruiseSpeed = cruise;
        setup.mass = s.carMass;
        setup.damage = s.carDamage;
        setup.enginePitch = random->Range(0.85f, 1.2f);
        return std::make_pair(PlaceTrafficCar(rt, group, anyRing, 0, setup), cruise);
    };
    for (int i = 0; i < s.carPool; ++i) {
        // The gangster cars are the last of the second group.
        const bool gangster = i >= s.carPool - s.gangsterCars;
        GameObject* group = i < half ? cars1 : cars2;
        const auto [car, cruise] = make(group->transform(), gangster);
        life.AddCar(car, cruise);
    }
    // References, because the groups may be destroyed while the callback lives on; it then returns
    // null. It splits by `half` just as the loop above does, so a replacement joins the group of
    // the car it stands in for.
    engine::Ref<GameObject> group1(cars1), group2(cars2);
    life.replaceCar = [make, group1, group2, half](size_t slot, bool gangster) -> GameObject* {
        GameObject* group = static_cast<int>(slot) < half ? group1.get() : group2.get();
        return group != nullptr ? make(group->transform(), gangster).first : nullptr;
    };
}

void AddWalkers(GamePlayBuild& b, const CityLifeSettings& s, game::CityPopulation& life,
                engine::Transform* people, const WayPointList& anyLoop) {
    engine::Runtime& rt = b.runtime;
    auto random = std::make_shared<CityRandom>(s.seed, 0x3a1c3u);
    const auto make = [&rt, random, anyLoop, people, s] {
        return PlaceWalker(rt, people, "Walker", anyLoop, 0,
                           random->Range(s.walkSpeedMin, s.walkSpeedMax));
    };
    for (int i = 0; i < s.walkerPool; ++i) {
        life.AddWalker(make());
    }
    // The slot is ignored because walkers, unlike cars, have no groups or kinds to keep apart.
    life.replaceWalker = [make](size_t) { return make(); };
}

void AddGuards(GamePlayBuild& b, const CityLifeSettings& s, game::CityPopulation& life,
               engine::Transform* guards) {
    CityRandom random(s.seed, 0x6a4d5u);
    int n = 0;
    for (const CityLifeSettings::Guard& g : s.guards) {
        // Counted before the place is checked, so the number in the warning and in the patrol's
        // name matches the guard's position in the settings list, starting at 1.
        ++n;
        const Place* place = b.city->FindPlace(g.place);
        if (place == nullptr) {
            engine::Log::Warning("CITY", "citylife.json: guard " + std::to_string(n) +
                                             " stands at \"" + g.place +
                                             "\", which the city does not have; left out");
            continue;
        }
        ArmedPersonSpec setup;
        setup.look = g.look;
        setup.shooter = g.shooter;
        setup.position = place->Offset(g.offset);
        // The guard's heading is relative to its place: 45 at a place facing 90 gives 135.
        // Position and patrol points go through the place's Offset as well, so the whole post
        // moves with it.
        setup.rotation = engine::Quaternion::Euler(0.0f, place->heading + g.heading, 0.0f);
        // Guards left out above draw no seed, so a missing place shifts the seeds of the guards
        // after it.
        setup.seed = random.Next();
        if (!g.patrol.empty()) {
            std::vector<Vector3> points;
            for (const Vector3& p : g.patrol) {
                points.push_back(place->Offset(p));
            }
            setup.patrol = MakeWayPoints(b.runtime, guards, "Patrol" + std::to_string(n), points);
        }
        // Missions count people by these names, so the name has to follow whether there is a
        // patrol.
        setup.name = setup.patrol.empty() ? "Enemy" : "EnemyWalking";
        GameObject* guard = PlaceArmedPerson(b.runtime, guards, setup);
        // In play only while the camera is near; one knocked out stays down when it comes back.
        if (auto* animator = guard->GetComponentInChildren<engine::Animator>(true)) {
            animator->keepAnimatorStateOnDisable = true;
        }
        life.AddSleeper(guard);
    }
}

void AddHurtFlash(GamePlayBuild& b, GameObject* root) {
    auto* flash = root->AddComponent<engine::DamageFlash>();
    for (GameObject* hero : b.heroes) {
        if (hero != nullptr) {
            flash->characters.emplace_back(hero->GetComponent<engine::ThirdPersonController>());
        }
    }
    // Both the canvas and its "BloodHit" child are optional; without either, the component is
    // still added but has no overlay assigned.
    engine::Transform* overlay =
        b.canvas != nullptr ? b.canvas->transform()->Find("BloodHit") : nullptr;
    if (overlay != nullptr) {
        flash->flash = overlay->gameObject()->GetComponent<engine::ScreenFlash>();
    }
}

}  // namespace

void BuildCityLife(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    // The rest reads the city without checking again, so this must stay the first step.
    if (b.city == nullptr) {
        return;
    }
    const CityLifeSettings s = ReadCityLifeSettings(DataFile("citylife.json"));
    GameObject* root = rt.CreateObject("CityLife");
    GameObject* sidewalks = rt.CreateObject("Sidewalks", root->transform());
    GameObject* people = rt.CreateObject("People", root->transform());
    GameObject* guards = rt.CreateObject("Guards", root->transform());

    auto* life = root->AddComponent<game::CityPopulation>();
    life->seed = s.seed;
    life->carsWanted = s.carsWanted;
    life->walkersWanted = s.walkersWanted;
    life->liveShare = s.liveShare;
    life->viewMargin = s.viewMargin;
    life->minRadius = s.minRadius;
    life->spawnShare = s.spawnShare;
    life->carSpacing = s.carSpacing;
    life->cornerSpeed = s.cornerSpeed;
    life->walkerRadiusShare = s.walkerRadiusShare;
    life->walkerSpacing = s.walkerSpacing;
    life->engineVolume = s.engineVolume;

    AddLoops(b, s, *life, sidewalks->transform());
    AddTraffic(b, s, *life, root);
    // New walkers need some loop to start on, and the first route serves. With no routes the list
    // is empty, and PlaceWalker then puts them at the origin with no points to walk.
    const WayPointList anyLoop =
        !b.city->routes.empty() ? b.city->routes.front().objects : WayPointList{};
    AddWalkers(b, s, *life, people->transform(), anyLoop);
    if (s.policeHelicopter) {
        life->policeHelicopter = PlacePoliceHelicopter(
            rt, root->transform(), b.startPosition + Vector3::up() * s.helicopterHeight, s);
    }
    AddGuards(b, s, *life, guards->transform());
    AddHurtFlash(b, root);
}

}  // namespace content
