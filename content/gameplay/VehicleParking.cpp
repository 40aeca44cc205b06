/*
 * Parks the city's hover vehicles from vehicles.json and links some of them to the director.
 * PlanParkedVehicles only works out kinds, positions and headings, with a SpotPicker that gives
 * out each parking spot at most once; BuildParkedVehicles then creates the objects. Vehicles near
 * the start are planned first, then the spread ones, then those at named places. That order
 * matters, since every pick narrows the later ones and the first vehicle of each kind is the one
 * linked to the director. The mission board is made separately and starts inactive.
 */
#include "content/gameplay/VehicleParking.h"

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentData.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "missions/CollectCoins.h"
#include "missions/LevelManager.h"
#include "platform/kits/VehicleFollowCamera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace content {
namespace {

using nlohmann::json;

void Warn(const std::string& message) {
    engine::Log::Warning("VEHICLES", "vehicles.json: " + message);
}

// `kind` is written only on success, and callers pass it uninitialised, so they must test the
// result before using it. Names have to match exactly, including case.
bool KindNamed(const json& value, HoverKind& kind) {
    if (value.is_string()) {
        for (const HoverKind k : kHoverKinds) {
            if (value.get<std::string>() == HoverVehicleName(k)) {
                kind = k;
                return true;
            }
        }
    }
    Warn("unknown vehicle kind " + value.dump());
    return false;
}

// A point of a named place: [x, y, z] in its frame, and the heading turned by `turn`.
bool AtPlace(const CityLayout& city, const json& entry, engine::Vector3& ground, float& heading) {
    const json place = entry.value("place", json());
    const Place* p = place.is_string() ? city.FindPlace(place.get<std::string>()) : nullptr;
    if (p == nullptr) {
        // Leaves `ground` and `heading` untouched, which lets BuildParkedVehicles pass in defaults
        // and ignore the result.
        Warn("no place " + place.dump() + " in this city");
        return false;
    }
    engine::Vector3 local;
    // A missing offset reads as an empty list and is accepted silently; [1, 2] is logged, and both
    // use the place's own point.
    const json offset = entry.value("offset", json::array());
    if (offset.is_array() && offset.size() == 3 && offset[0].is_number() && offset[1].is_number() &&
        offset[2].is_number()) {
        local = {offset[0].get<float>(), offset[1].get<float>(), offset[2].get<float>()};
    } else if (!offset.empty()) {
        Warn("offset " + offset.dump() + " is not three numbers; using the place itself");
    }
    ground = p->Offset(local);
    const json turn = entry.value("heading", json(0.0));
    // The entry's heading is added to the place's: 90 for the place and 45 for the entry give 135.
    // Anything but a number counts as 0.
    heading = p->heading + (turn.is_number() ? turn.get<float>() : 0.0f);
    return true;
}

// The parking spots taken so far, and the next: the nearest to a point, or the one farthest
// from everything taken.
class SpotPicker {
public:
    // Spots are known by their index in city.parking, and the city is kept by reference, so it
    // must outlive the picker and its parking list must not change meanwhile.
    explicit SpotPicker(const CityLayout& city) : city_(city), used_(city.parking.size(), false) {}

    int Nearest(const engine::Vector3& to) {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < used_.size(); ++i) {
            // Squared distances order the spots just as real ones do and save the square root.
            const float d = (city_.parking[i].position - to).sqrMagnitude();
            if (!used_[i] && d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        return Take(best);
    }

    // Scores each free spot by the distance to its nearest taken neighbour and takes the highest
    // score. With spots on a line at 0 (taken), 20, 45 and 50, it picks 50 first; then 20 scores
    // 400 and 45 only 25, so 20 is next.
    int Farthest() {
        int best = -1;
        // Below every possible score, so a free spot lying exactly on a taken one (score 0) can
        // still be chosen.
        float bestDistance = -1.0f;
        for (size_t i = 0; i < used_.size(); ++i) {
            if (used_[i]) {
                continue;
            }
            // Stays infinite while nothing is taken, so the very first pick is the first free spot
            // in the list.
            float nearest = std::numeric_limits<float>::infinity();
            for (const engine::Vector3& t : taken_) {
                nearest = std::min(nearest, (city_.parking[i].position - t).sqrMagnitude());
            }
            if (nearest > bestDistance) {
                best = static_cast<int>(i);
                bestDistance = nearest;
            }
        }
        return Take(best);
    }

private:
    // Both pickers end here, which keeps used_ and taken_ in step. An index of -1, for no free
    // spot, passes through unrecorded.
    int Take(int index) {
        if (index >= 0) {
            used_[static_cast<size_t>(index)] = true;
            taken_.push_back(city_.parking[static_cast<size_t>(index)].position);
        }
        return index;
    }

    const CityLayout& city_;
    std::vector<bool> used_;
    std::vector<engine::Vector3> taken_;
};

json ReadPlan(std::string_view text) {
    // With exceptions turned off, broken text comes back as a discarded value, which the next
    // check catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn("not a JSON object; one vehicle of each kind near the start");
        return json{{"nearStart", {"HoverBoard", "HoverBike", "HoverCar"}}};
    }
    return root;
}

}  // namespace

std::vector<ParkedSpot> PlanParkedVehicles(const CityLayout& city, std::string_view text) {
    const json root = ReadPlan(text);
    std::vector<ParkedSpot> spots;
    SpotPicker picker(city);
    // Takes the picker's answer as it comes: for -1 the vehicle is dropped with a warning and
    // planning goes on.
    auto park = [&](HoverKind kind, int index) {
        if (index < 0) {
            Warn("the city has too few parking spots for every vehicle");
            return;
        }
        const ParkingSpot& p = city.parking[static_cast<size_t>(index)];
        spots.push_back({kind, p.position, p.heading});
    };

    if (const json near = root.value("nearStart", json::array()); near.is_array()) {
        for (const json& name : near) {
            HoverKind kind;
            if (KindNamed(name, kind)) {
                // Each pick uses up its spot, so the names listed fill the closest spots in the
                // order they are written.
                park(kind, picker.Nearest(city.start.position));
            }
        }
    }

    // Spread, taking the kinds in turn so that each kind is found all over the city.
    std::map<HoverKind, int> left;
    if (const json spread = root.value("spread", json::object()); spread.is_object()) {
        for (const HoverKind k : kHoverKinds) {
            const json n = spread.value(std::string(HoverVehicleName(k)), json(0));
            // A count out of range drops only its own kind from the spread; the others keep
            // theirs.
            if (!n.is_number_integer() || n.get<int>() < 0 || n.get<int>() > 50) {
                Warn("spread of " + std::string(HoverVehicleName(k)) + " is not 0..50");
                continue;
            }
            left[k] = n.get<int>();
        }
    }
    // Each round parks one vehicle of every kind that has some left, so counts of 2, 1 and 0 for
    // kinds A, B and C give A, B, A. A kind without a valid count reads as 0 here, and a round
    // that parks nothing ends the loop.
    for (bool more = true; more;) {
        more = false;
        for (const HoverKind k : kHoverKinds) {
            if (left[k] > 0) {
                --left[k];
                park(k, picker.Farthest());
                more = true;
            }
        }
    }

    // Named places bypass the picker: they use up no parking spot and are not checked against
    // vehicles already planned.
    if (const json places = root.value("places", json::array()); places.is_array()) {
        for (const json& entry : places) {
            HoverKind kind;
            ParkedSpot spot;
            if (!entry.is_object()) {
                Warn("a place entry " + entry.dump() + " is not an object");
            } else if (KindNamed(entry.value("kind", json()), kind) &&
                       AtPlace(city, entry, spot.ground, spot.heading)) {
                spot.kind = kind;
                spots.push_back(spot);
            }
        }
    }
    return spots;
}

void BuildParkedVehicles(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::LevelManager& director = *b.director;
    engine::GameObject* root = rt.CreateObject("Vehicles");
    engine::GameObject* parked = rt.CreateObject("Parked", root->transform());
    std::map<HoverKind, int> count;
    // Indexed by the HoverKind value, so it needs a slot for every kind. A slot stays null when no
    // vehicle of that kind was parked.
    engine::GameObject* first[3] = {};
    if (b.city != nullptr) {
        for (const ParkedSpot& s : PlanParkedVehicles(*b.city, DataFile("vehicles.json"))) {
            // Counts from 1 for each kind, so the names end in 1, 2 and so on in the order of the
            // plan.
            const int n = ++count[s.kind];
            engine::GameObject* group =
                PlaceParkedVehicle(rt, s.kind, s.ground, s.heading, parked->transform(),
                                   std::string(ParkedTemplateName(s.kind)) + std::to_string(n));
            if (first[static_cast<int>(s.kind)] == nullptr) {
                first[static_cast<int>(s.kind)] = VehicleOf(*group);
            }
        }
    }

    // The board a mission starts beside waits out of play until the director brings it in.
    engine::Vector3 ground = b.startPosition;
    // The start pose is the default: the board stands there when there is no city, no missionBoard
    // entry or no such place.
    float heading = b.startRotation.eulerAngles().y;
    if (b.city != nullptr) {
        const json plan = ReadPlan(DataFile("vehicles.json"));
        if (const json board = plan.value("missionBoard", json()); board.is_object()) {
            AtPlace(*b.city, board, ground, heading);
        }
    }
    engine::GameObject* missionBoard = PlaceParkedVehicle(rt, HoverKind::Board, ground, heading,
                                                          root->transform(), "MissionHoverBoard");
    engine::GameObject* board = VehicleOf(*missionBoard);
    board->SetActive(false);

    director.HoverBoard = board;
    director.HoverBike = first[static_cast<int>(HoverKind::Bike)];
    director.HoverCar = first[static_cast<int>(HoverKind::Car)];
    // The collectors the director loads itself: the mission board and the first parked one
    // of each kind (the ready car and bike are the other two).
    auto collector = [](engine::GameObject* vehicle) {
        // A kind that was never parked gives a null collector instead of a failed lookup.
        return vehicle != nullptr ? vehicle->GetComponent<game::CollectCoins>() : nullptr;
    };
    director.hover = collector(board);
    director.hover3 = collector(first[static_cast<int>(HoverKind::Board)]);
    director.bike2 = collector(first[static_cast<int>(HoverKind::Bike)]);
    director.car1 = collector(first[static_cast<int>(HoverKind::Car)]);
    const struct {
        engine::Ref<engine::GameObject>& camera;
        engine::GameObject* vehicle;
        HoverKind kind;
    } cameras[] = {{director.HoverBoardCamera, board, HoverKind::Board},
                   {director.HoverBikeCamera, director.HoverBike.get(), HoverKind::Bike},
                   {director.HoverCarCamera, director.HoverCar.get(), HoverKind::Car}};
    for (const auto& c : cameras) {
        engine::GameObject* camera = c.camera.get();
        auto* follow =
            camera != nullptr ? camera->GetComponent<engine::VehicleFollowCamera>() : nullptr;
        // A camera is tuned only when it has the follow component and its vehicle exists;
        // otherwise its settings stay as they were.
        if (follow != nullptr && c.vehicle != nullptr) {
            TuneVehicleCamera(*follow, *c.vehicle, c.kind);
        }
    }
}

}  // namespace content
