// The tutorial's course in the city, from content/data/tutorial.json, under "tutorialMode"
// (switched on in the tutorial only): the hero's start, the checkpoint on a roof across the
// street from the square with the helicopter to burn beside it, the parked car to freeze on
// the street below, the hover car (the root "PlayerCar", ending the tutorial in the bay) and
// the parking bay, with the beacons and the pointer arrow that show the way.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HeroFreezables.h"
#include "content/gameplay/HudOverlays.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/VehicleRigs.h"
#include "content/models/ModelKit.h"
#include "missions/DestroyGameObject.h"
#include "missions/LevelManager.h"
#include "missions/MyArrowLookAt.h"
#include "missions/PlayerCar.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using json = nlohmann::json;

constexpr const char* kFile = "tutorial.json";

// The course as the file gives it; what is missing keeps these (the square by the start).
struct Course {
    MissionSpot heroStart{"start", {0, 0, 6}, 0};
    MissionSpot roofOf{"block.7.0", {-26.5f, 0, 0.7f}, 0};
    Vector3 checkPoint{-8, 0, 0};
    Vector3 target{6, 0, 2};
    float targetHeading = 0.0f;
    MissionSpot car{"parking.1143", {}, 0};
    MissionSpot hoverCar{"parking.1141", {}, 0};
    MissionSpot parking{"parking.46", {}, 0};
};

bool ReadVector(const json& value, Vector3& out) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

void ReadSpot(const json& file, const char* key, MissionSpot& spot) {
    const auto it = file.find(key);
    if (it == file.end()) {
        return;
    }
    const json& v = *it;
    if (!v.is_object() || (v.contains("place") && !v["place"].is_string()) ||
        (v.contains("offset") && !ReadVector(v["offset"], spot.offset)) ||
        (v.contains("heading") && !v["heading"].is_number())) {
        engine::Log::Warning("MISSION", std::string(kFile) + ": \"" + key +
                                            "\" should be a spot {place, offset, heading}; " +
                                            "what it lacks keeps its default");
    }
    if (v.is_object() && v.contains("place") && v["place"].is_string()) {
        spot.place = v["place"].get<std::string>();
    }
    if (v.is_object() && v.contains("heading") && v["heading"].is_number()) {
        spot.heading = v["heading"].get<float>();
    }
}

Course ReadCourse(std::string_view text) {
    Course course;
    const json file = json::parse(text, nullptr, false);
    if (!file.is_object()) {
        engine::Log::Warning("MISSION", std::string(kFile) + " is not a JSON object; the " +
                                            "tutorial runs by the start");
        return course;
    }
    ReadSpot(file, "heroStart", course.heroStart);
    ReadSpot(file, "roofOf", course.roofOf);
    ReadSpot(file, "car", course.car);
    ReadSpot(file, "hoverCar", course.hoverCar);
    ReadSpot(file, "parking", course.parking);
    if (file.contains("checkPoint") && !ReadVector(file["checkPoint"], course.checkPoint)) {
        engine::Log::Warning("MISSION", std::string(kFile) +
                                            ": \"checkPoint\" should be three "
                                            "numbers; the default is kept");
    }
    if (const auto it = file.find("target"); it != file.end() && it->is_object()) {
        if (it->contains("offset")) {
            ReadVector((*it)["offset"], course.target);
        }
        if (it->contains("heading") && (*it)["heading"].is_number()) {
            course.targetHeading = (*it)["heading"].get<float>();
        }
    }
    return course;
}

// The middle of the flat roof of the building standing on `ground` (or the nearest one).
Vector3 RoofMiddle(const CityLayout* city, const Vector3& ground) {
    if (city == nullptr || city->buildings.empty()) {
        return ground + Vector3{0, 10, 0};
    }
    const Building* best = nullptr;
    float bestDistance = 0.0f;
    for (const Building& building : city->buildings) {
        const Rect& f = building.footprint;
        const float dx = std::max({f.minX - ground.x, 0.0f, ground.x - f.maxX});
        const float dz = std::max({f.minZ - ground.z, 0.0f, ground.z - f.maxZ});
        const float d = dx * dx + dz * dz;
        if (best == nullptr || d < bestDistance) {
            best = &building;
            bestDistance = d;
        }
    }
    return {best->footprint.centerX(), best->roofHeight, best->footprint.centerZ()};
}

GameObject* Group(engine::Runtime& rt, const char* name, engine::Transform* parent, bool active) {
    GameObject* o = rt.CreateObject(name, parent);
    o->SetActive(active);
    return o;
}

// A column of soft light standing on `at`, seen from across the city.
GameObject* Beacon(engine::Runtime& rt, engine::Transform* parent, const char* name,
                   const Vector3& at, engine::Color colour) {
    ModelKit& kit = ModelKit::Of(rt);
    GameObject* o = rt.CreateObject(name, parent);
    o->transform()->SetPosition(at);
    auto glow = kit.Additive(std::string("TutorialBeacon") + name, colour, kit.SoftGlow());
    for (const float turn : {0.0f, 90.0f}) {
        GameObject* sheet =
            AddPart(o->transform(), "Light", kit.Primitive(engine::PrimitiveType::Quad), glow,
                    {0, 9, 0}, {3.2f, 18, 1}, {0, turn, 0});
        sheet->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
    GameObject* ring = AddPart(o->transform(), "Ring", kit.Primitive(engine::PrimitiveType::Quad),
                               glow, {0, 0.06f, 0}, {5, 5, 1}, {90, 0, 0});
    ring->GetComponent<engine::MeshRenderer>()->castShadows = false;
    return o;
}

GameObject* Put(engine::Runtime& rt, const char* templateName, const char* name,
                const MissionPose& pose, engine::Transform* parent) {
    GameObject* o = engine::Resources::Of(rt).Instantiate(rt, templateName, pose.position,
                                                          pose.rotation, parent);
    if (o == nullptr) {
        o = rt.CreateObject(name, parent);
        o->transform()->SetPositionAndRotation(pose.position, pose.rotation);
    }
    o->name = name;
    return o;
}

}  // namespace

void BuildTutorialCourse(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::LevelManager& director = *b.director;
    game::PlayUI& hud = *b.hud;
    GameObject* root = director.tutorialMode.get();
    if (root == nullptr) {
        return;
    }
    const Course course = ReadCourse(DataFile(kFile));
    engine::Transform* r = root->transform();

    // 1. The hero's start pose, the first child of tutorialObj.
    GameObject* marks = Group(rt, "tutorialObj", r, true);
    const MissionPose start = ResolveSpot(b.city, course.heroStart);
    GameObject* pose = rt.CreateObject("HeroStart", marks->transform());
    pose->transform()->SetPositionAndRotation(start.position, start.rotation);
    hud.tutorialObj = marks;

    // 2. The roof: its checkpoint (shown by the map step) and the helicopter to burn.
    const Vector3 roof = RoofMiddle(b.city, ResolveSpot(b.city, course.roofOf).position);
    GameObject* step = Group(rt, "TutorialMode", r, false);
    GameObject* checkPoint =
        Put(rt, "CheckPoint", "TutorialCheckPoint",
            {roof + course.checkPoint, Quaternion::identity()}, step->transform());
    director.TutorialMode = step;
    director.TutorialModeCheckPoint = checkPoint;
    GameObject* heli =
        Put(rt, "MissionHelicopter", "Helicopter",
            {roof + course.target, Quaternion::Euler(0, course.targetHeading, 0)}, r);
    auto* wreck = heli->AddComponent<game::DestroyGameObject>();
    wreck->explodedBody = "HelicopterWreck";
    MakeHelicopterFreezable(*heli);
    hud.Heli = heli;

    // 3. The car to freeze, parked on the street below the roof.
    GameObject* car = Put(rt, "Sedan", "TutorialTargetCar", ResolveSpot(b.city, course.car), r);
    MakeCarFreezable(*car);
    hud.Car = car;

    // 4. The hover car to drive: a parked one, its group the scene root "PlayerCar", which
    //    ends the tutorial when it rolls into the bay; its marks and beacon.
    const MissionPose carPose = ResolveSpot(b.city, course.hoverCar);
    const float heading = carPose.rotation.eulerAngles().y;
    GameObject* playerCar =
        PlaceParkedVehicle(rt, HoverKind::Car, carPose.position, heading, nullptr, "PlayerCar");
    if (GameObject* vehicle = playerCar != nullptr ? VehicleOf(*playerCar) : nullptr) {
        vehicle->AddComponent<game::PlayerCar>();
    }
    if (playerCar != nullptr) {
        playerCar->SetActive(false);
        director.TutorialModeCar = playerCar;
    }
    GameObject* pick = Group(rt, "TutorialModeCarPickPoint", r, false);
    Beacon(rt, pick->transform(), "CarPick", carPose.position, {0.3f, 1.0f, 0.5f, 0.5f});
    director.TutorialModeCarPickPoint = pick;
    GameObject* carMark =
        Beacon(rt, r, "carCheckpoint", carPose.position, {0.4f, 0.9f, 1.0f, 0.35f});
    carMark->SetActive(false);
    hud.carCheckpoint = carMark;
    GameObject* atCar = rt.CreateObject("checkPoint", r);
    atCar->transform()->SetPosition(carPose.position + Vector3{0, 1, 0});
    hud.checkPoint = atCar;

    // 5. The parking bay and its beacon.
    const MissionPose bay = ResolveSpot(b.city, course.parking);
    GameObject* parking = Put(rt, "ParkingBay", "TutorialModeParkingPoint", bay, r);
    parking->SetActive(false);
    director.TutorialModeParkingPoint = parking;
    GameObject* bayMark = Beacon(rt, r, "checkPoint2", bay.position, {1.0f, 0.8f, 0.2f, 0.45f});
    bayMark->SetActive(false);
    hud.checkPoint2 = bayMark;

    // 6. The pointer arrow in front of the view, turned towards the step's target.
    GameObject* camera = b.gameplayCamera;
    GameObject* arrow =
        engine::Resources::Of(rt).Instantiate(rt, "GuidanceArrow", {}, Quaternion::identity(),
                                              camera != nullptr ? camera->transform() : r);
    if (arrow == nullptr) {
        arrow = rt.CreateObject("myArrow", camera != nullptr ? camera->transform() : r);
    }
    arrow->name = "myArrow";
    arrow->transform()->SetLocalPosition({0, -1.15f, 4.2f});
    arrow->transform()->SetLocalScale({0.55f, 0.55f, 0.55f});
    hud.myArrow = arrow->AddComponent<game::MyArrowLookAt>();
    arrow->SetActive(false);
}

}  // namespace content
