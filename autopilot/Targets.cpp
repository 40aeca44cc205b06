/*
 * Works out what a mission's game objects ask of the hero and picks the one to deal with next.
 * KindOf is the base: it reads an object's tags, name and components, and the first test that fits
 * decides. Gather walks the mission's tree with it and collects the live, unfinished pieces, which
 * MissionTargets then sorts by distance. NextObjective tries the arrow first and falls back to
 * that list and the coins in play. Nothing is kept between calls, so an answer holds only for the
 * moment it was asked.
 */
#include "autopilot/Targets.h"

#include <algorithm>

#include "autopilot/CityMap.h"
#include "autopilot/Pilot.h"
#include "autopilot/Watch.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/LevelsData.h"
#include "missions/StopFire.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace autopilot {
namespace {

using engine::GameObject;

bool TaggedAny(const GameObject& o, std::initializer_list<const char*> tags) {
    for (const char* tag : tags) {
        if (o.CompareTag(tag)) {
            return true;
        }
    }
    return false;
}

// Whether this object or one above it carries the tag.
bool TaggedUp(const GameObject& o, std::initializer_list<const char*> tags) {
    // The walk begins at the object itself, so its own tag counts as well as an ancestor's.
    for (const engine::Transform* t = o.transform(); t != nullptr; t = t->parent()) {
        if (TaggedAny(*t->gameObject(), tags)) {
            return true;
        }
    }
    return false;
}

bool Matters(TargetKind kind, bool coins) {
    return kind != TargetKind::Place && kind != TargetKind::Bomb &&
           (coins || kind != TargetKind::Coin);
}

// The live pieces under `t` that ask for something. A piece's own parts are not pieces of
// their own (a car's wheels, a fire spot's flame), so the walk stops at the first piece.
void Gather(engine::Transform* t, bool coins, std::vector<Target>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // An inactive child hides its whole subtree, so nothing beneath it is looked at.
        if (!child->activeInHierarchy()) {
            continue;
        }
        const TargetKind kind = KindOf(*child);
        // KindOf gives Place when no test fits, so here it marks a mere grouping node: it is
        // searched for pieces but not listed itself. A piece that is done is neither listed nor
        // searched.
        if (kind == TargetKind::Place) {
            Gather(child->transform(), coins, out);
        } else if (Matters(kind, coins) && !Done(child)) {
            out.emplace_back(child);
        }
    }
}

void NearestFirst(Pilot& p, std::vector<Target>& targets) {
    const engine::Vector3 at = p.eyes.PlayerPosition();
    // Height plays no part in the distance, and pieces equally far away keep their order from the
    // tree.
    std::stable_sort(targets.begin(), targets.end(), [&](const Target& a, const Target& b) {
        return FlatDistance(a->transform()->position(), at) <
               FlatDistance(b->transform()->position(), at);
    });
}

bool Skipped(const std::vector<Target>& skip, const GameObject* o) {
    return std::any_of(skip.begin(), skip.end(), [&](const Target& s) { return s.get() == o; });
}

}  // namespace

const char* ToString(TargetKind kind) {
    switch (kind) {
        case TargetKind::Place:
            return "place";
        case TargetKind::Checkpoint:
            return "checkpoint";
        case TargetKind::Coin:
            return "coin";
        case TargetKind::Vehicle:
            return "vehicle";
        case TargetKind::Parking:
            return "parking bay";
        case TargetKind::Fire:
            return "fire";
        case TargetKind::PunchPerson:
            return "person to punch";
        case TargetKind::BurnPerson:
            return "person to burn";
        case TargetKind::Person:
            return "person";
        case TargetKind::Car:
            return "car";
        case TargetKind::Helicopter:
            return "helicopter";
        case TargetKind::Destructible:
            return "destructible";
        case TargetKind::Bomb:
            return "bomb";
    }
    return "?";
}

// The order of the tests matters, since an object can fit several. An enemy with CharacterIce and
// KnockOutTarget but no DestroyHuman comes out as PunchPerson, because that test stands before the
// one for Person.
TargetKind KindOf(const GameObject& o) {
    if (o.CompareTag("CheckPoint")) {
        return TargetKind::Checkpoint;
    }
    if (o.CompareTag("Coin")) {
        return TargetKind::Coin;
    }
    if (o.CompareTag("Parking")) {
        return TargetKind::Parking;
    }
    // Bombs are known by name, ahead of the component tests, so one that also carries
    // DestroyGameObject is not taken for a Destructible.
    if (o.name == "Bomb") {
        return TargetKind::Bomb;
    }
    if (TaggedAny(o, {"HoverBoard", "HoverBike", "HoverCar"})) {
        return TargetKind::Vehicle;
    }
    if (o.GetComponent<game::StopFire>() != nullptr) {
        return TargetKind::Fire;
    }
    // Below a CheckLevelOnPunchingMission, whatever got past the tests above is a person to punch.
    // Elsewhere KnockOutTarget counts only without DestroyHuman; an object with both goes on to
    // BurnPerson.
    if (o.GetComponentInParent<game::CheckLevelOnPunchingMission>() != nullptr ||
        (o.GetComponent<engine::KnockOutTarget>() != nullptr &&
         o.GetComponent<game::DestroyHuman>() == nullptr)) {
        return TargetKind::PunchPerson;
    }
    if (o.GetComponent<game::DestroyHuman>() != nullptr) {
        return TargetKind::BurnPerson;
    }
    if (o.GetComponent<game::CharacterIce>() != nullptr && o.CompareTag("Enemy")) {
        return TargetKind::Person;
    }
    if (o.GetComponent<game::HelicopterIce>() != nullptr || o.CompareTag("Helicopter")) {
        return TargetKind::Helicopter;
    }
    if (o.GetComponent<game::CarIce>() != nullptr || TaggedAny(o, {"Car", "GangsterCar"})) {
        return TargetKind::Car;
    }
    if (o.GetComponent<game::DestroyGameObject>() != nullptr) {
        return TargetKind::Destructible;
    }
    // A part of a piece the arrow may point at (a fire spot's flame, a car's body).
    if (const engine::Transform* up = o.transform()->parent();
        up != nullptr && TaggedUp(o, {"Car", "GangsterCar", "Helicopter"})) {
        // The tag must sit on an ancestor, since an object tagged so itself has returned above.
        // The call climbs one parent at a time and ends at the tagged ancestor at the latest: an
        // untagged bolt on an untagged door of a "Car" goes bolt, door, car and gives Car.
        return KindOf(*up->gameObject());
    }
    return TargetKind::Place;
}

bool IsPlaceKind(TargetKind kind) {
    return kind == TargetKind::Place || kind == TargetKind::Checkpoint ||
           kind == TargetKind::Coin || kind == TargetKind::Vehicle || kind == TargetKind::Parking;
}

std::vector<Target> MissionTargets(Pilot& p, bool coins) {
    std::vector<Target> out;
    if (game::LevelsData* mission = p.eyes.Mission()) {
        Gather(mission->transform(), coins, out);
    }
    NearestFirst(p, out);
    return out;
}

Target NextObjective(Pilot& p, MissionWatch& watch, const std::vector<Target>& skip,
                     float coinRadius) {
    if (GameObject* arrow = watch.ArrowTarget(); arrow != nullptr && !Done(arrow) &&
                                                 !Skipped(skip, arrow) &&
                                                 KindOf(*arrow) != TargetKind::Bomb) {
        return arrow;
    }
    for (const Target& t : MissionTargets(p)) {
        // The list is sorted, so the first piece that passes is the nearest one.
        if (!Skipped(skip, t.get()) && KindOf(*t) != TargetKind::Checkpoint) {
            return t;  // checkpoints come in order: the arrow shows the one that is next
        }
    }
    for (GameObject* coin : watch.Tagged("Coin")) {
        if (coin->activeInHierarchy() && !Skipped(skip, coin) &&
            FlatDistance(coin->transform()->position(), p.eyes.PlayerPosition()) < coinRadius) {
            return coin;
        }
    }
    // Checkpoints without the arrow: the nearest live one.
    for (const Target& t : MissionTargets(p)) {
        // Only checkpoints can turn up here, because the first pass over the same list would have
        // returned any other piece not skipped.
        if (!Skipped(skip, t.get())) {
            return t;
        }
    }
    return {};
}

}  // namespace autopilot
