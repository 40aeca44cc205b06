/*
 * Assembles a hover vehicle of any kind and holds the numbers that make the kinds feel different.
 * A group is filled in a fixed order: the model first, then the body and hover drive tuned from
 * one table, then the helper that looks up the model's named parts, the sound, the coin collector
 * and the camera. Other code finds the camera and the vehicle by child index, so that layout is a
 * contract. The same filling serves placed vehicles, those copied from templates and those a
 * mission starts in. The table also feeds the camera, so drive and view stay matched.
 */
#include "content/gameplay/VehicleRigs.h"

#include <string>

#include "content/gameplay/CityData.h"
#include "content/models/HoverModels.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "missions/CollectCoins.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/HoverVehicle.h"
#include "platform/kits/VehicleFollowCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/HoverControlButton.h"
#include "vehicles/FrostBeam.h"
#include "vehicles/HoverBikeHelper.h"
#include "vehicles/HoverBoardHelper.h"
#include "vehicles/HoverCar.h"
#include "vehicles/VehicleCheckPoints.h"
#include "vehicles/VehicleHum.h"

namespace content {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Vector3;

// What a hover vehicle rides on: the streets, squares, ramps and props, and the roofs.
constexpr LayerMask kGround =
    LayerMask::Layer(game::layers::Default) | LayerMask::Layer(game::layers::RopeInteraction);
// What the vehicle cameras keep out of: the city itself, not the people and cars passing.
constexpr LayerMask kCameraWalls = kGround;
// What the snow beams reach: the freezable people, props and cars, and the city they stand in.
constexpr LayerMask kBeamTargets =
    kGround | LayerMask::Layer(game::layers::Car) | LayerMask::Layer(game::layers::Enemy);
// Every layer but the map plane, which only the map cameras draw.
constexpr uint32_t kWorldLayers = ~(1u << game::layers::MapPlane);

// One kind's feel. The numbers were tuned by riding the city's streets and ramps.
struct Tuning {
    // Used for the drive's hover height, for the height at which the vehicle is first placed, and
    // as part of its height over water.
    float hoverHeight;
    float mass;
    float drag;
    float stiffness, damping;
    // maxSpeed goes to both the drive and the camera, so one change here moves both.
    float thrust, maxSpeed, reverse, brake;
    float turn, turnAtTop;
    float grip, airGrip;
    float cruise;  // the bike rides on by itself
    // Only read when the vehicle is built with a boarding zone.
    float zoneRadius;
    // The camera behind it.
    float distance, height, lookHeight, lookAhead;
};

// The tables are static, so the returned reference stays valid for the whole run and callers need
// not copy it. The car is returned after the switch, which gives every path a result.
const Tuning& TuningOf(HoverKind kind) {
    // Quick and forgiving: it turns on the spot, leans into jumps off the ramps.
    static const Tuning board{.hoverHeight = 0.6f,
                              .mass = 70.0f,
                              .drag = 0.2f,
                              .stiffness = 6.0f,
                              .damping = 10.0f,
                              .thrust = 15.0f,
                              .maxSpeed = 19.0f,
                              .reverse = 0.45f,
                              .brake = 7.0f,
                              .turn = 140.0f,
                              .turnAtTop = 0.55f,
                              .grip = 6.0f,
                              .airGrip = 1.2f,
                              .cruise = 0.0f,
                              .zoneRadius = 2.2f,
                              .distance = 6.0f,
                              .height = 2.4f,
                              .lookHeight = 1.2f,
                              .lookAhead = 3.0f};
    // Rides on by itself at cruise; left and right steer it, the back button brakes.
    static const Tuning bike{.hoverHeight = 0.7f,
                             .mass = 160.0f,
                             .drag = 0.2f,
                             .stiffness = 6.0f,
                             .damping = 10.0f,
                             .thrust = 16.0f,
                             .maxSpeed = 23.0f,
                             .reverse = 0.4f,
                             .brake = 7.0f,
                             .turn = 105.0f,
                             .turnAtTop = 0.6f,
                             .grip = 7.0f,
                             .airGrip = 1.5f,
                             .cruise = 1.0f,
                             .zoneRadius = 2.6f,
                             .distance = 7.0f,
                             .height = 2.6f,
                             .lookHeight = 1.2f,
                             .lookAhead = 4.0f};
    // The fastest, heavy enough to ram a getaway car off its line.
    static const Tuning car{.hoverHeight = 0.8f,
                            .mass = 900.0f,
                            .drag = 0.2f,
                            .stiffness = 6.0f,
                            .damping = 10.0f,
                            .thrust = 16.0f,
                            .maxSpeed = 27.0f,
                            .reverse = 0.4f,
                            .brake = 9.0f,
                            .turn = 95.0f,
                            .turnAtTop = 0.6f,
                            .grip = 8.0f,
                            .airGrip = 1.5f,
                            .cruise = 0.0f,
                            .zoneRadius = 3.4f,
                            .distance = 8.5f,
                            .height = 3.0f,
                            .lookHeight = 1.2f,
                            .lookAhead = 5.0f};
    switch (kind) {
        case HoverKind::Board:
            return board;
        case HoverKind::Bike:
            return bike;
        case HoverKind::Car:
            break;
    }
    return car;
}

// Looks up a child by its path below the vehicle, with slashes for deeper levels. A part the model
// lacks gives null instead of stopping the build, so a renamed model part shows up only as an
// empty helper field.
GameObject* Part(GameObject& vehicle, const char* path) {
    engine::Transform* t = vehicle.transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

// The frost beam reads from behind the vehicle as well as from the side: a bright core down
// the middle of the model's faint cone, and thicker snow that keeps ahead of the vehicle.
void ArmBeam(GameObject* beam) {
    // Part returns null for a model without a beam, and the helpers pass that straight in.
    if (beam == nullptr) {
        return;
    }
    ModelKit& kit = ModelKit::Of(beam->runtime());
    GameObject* core =
        AddPart(beam->transform(), "Core",
                kit.Mesh("SnowCore",
                         [] {
                             ModelMeshBuilder b("SnowCore");
                             b.Cylinder({0.0f, 0.0f, 3.0f}, 0.08f, 6.0f, 2, 16, 0.75f);
                             return b.Build(false);
                         }),
                kit.Additive("SnowCore", {0.55f, 0.9f, 1.0f, 0.3f}));
    auto* glow = core->GetComponent<engine::MeshRenderer>();
    // The core stands for light, so it should neither throw a shadow nor be darkened by one.
    glow->castShadows = false;
    glow->receiveShadows = false;
    auto* frost = beam->AddComponent<game::FrostBeam>();
    frost->reach = 6.5f;
    frost->mask = kBeamTargets;
    // The flakes are optional: without them the beam still gets its core and FrostBeam, with the
    // snow fields left as they were.
    if (engine::Transform* flakes = beam->transform()->Find("Snow")) {
        auto* snow = flakes->gameObject()->GetComponent<engine::ParticleSystem>();
        snow->rateOverTime = 150.0f;
        snow->startSize = 0.32f;
        // At 150 flakes a second, 160 is a little over one second's worth, so raising the rate
        // alone may run into this cap.
        snow->maxParticles = 160;
        frost->snow = snow;
        // The model's own start speed is noted here, giving FrostBeam a base value to work from.
        frost->snowSpeed = snow->startSpeed;
    }
}

// The speaker does not start by itself; VehicleHum is given both it and the drive. Board and bike
// share one clip, while the car has its own.
void AddHum(GameObject& vehicle, engine::HoverVehicle& hover, HoverKind kind) {
    auto* speaker = vehicle.AddComponent<engine::AudioSource>();
    speaker->playOnAwake = false;
    speaker->loop = true;
    speaker->volume = 0.4f;
    speaker->outputAudioMixerGroup = "GameSound";  // follows the sound setting
    // Without a clip library the vehicle is still built, only with no clip set on its speaker.
    if (const auto* clips = vehicle.runtime().FindService<engine::ClipLibrary>()) {
        speaker->clip = clips->Find(kind == HoverKind::Car ? "carEngine" : "hoverHum");
    }
    auto* hum = vehicle.AddComponent<game::VehicleHum>();
    hum->source = speaker;
    hum->vehicle = &hover;
}

// Coins and checkpoints the vehicle touches count for the mission; a gold sparkle marks each
// coin.
void AddCollector(GameObject& vehicle) {
    engine::Runtime& rt = vehicle.runtime();
    ModelKit& kit = ModelKit::Of(rt);
    GameObject* o = rt.CreateObject("CoinSparkle", vehicle.transform());
    o->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    // Turning -90 degrees about x points the object's +z axis straight up.
    o->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* sparks = o->AddComponent<engine::ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->duration = 0.3f;
    // With a rate of 0 the sparks come only from the burst. Its 24 particles leave 8 of the 32
    // slots for a coin taken while the first burst still shows.
    sparks->burstCount = 24;
    sparks->rateOverTime = 0.0f;
    sparks->shapeAngle = 40.0f;
    sparks->shapeRadius = 0.4f;
    sparks->startSpeed = 4.0f;
    sparks->startLifetime = 0.6f;
    sparks->startSize = 0.28f;
    sparks->endSizeMultiplier = 0.2f;
    sparks->gravityModifier = 0.6f;
    sparks->startColor = {1.0f, 0.88f, 0.3f, 1.0f};
    // Alpha runs from 1 to 0, so the sparks fade out instead of vanishing at once.
    sparks->endColor = {1.0f, 0.6f, 0.1f, 0.0f};
    sparks->maxParticles = 32;
    sparks->material = kit.Additive("CoinSpark", engine::Color::white(), kit.Spark());
    // BuildBikeReady and BuildCarReady fetch this component from the finished vehicle to hand it
    // to the director.
    auto* collector = vehicle.AddComponent<game::CollectCoins>();
    collector->CoinParticle = sparks;
    vehicle.AddComponent<game::VehicleCheckPoints>();
}

// Has to run after FillModel, because the parts it looks up are children of the filled vehicle.
// Each helper then holds what a rider of that kind needs, so rider code need not know the model's
// paths.
void AddHelper(GameObject& vehicle, HoverKind kind) {
    switch (kind) {
        case HoverKind::Board: {
            auto* h = vehicle.AddComponent<game::HoverBoardHelper>();
            // Two fields differ only by the case of one letter: HoverBody is the child part of the
            // model, while hoverBody below is the whole vehicle object.
            h->HoverBody = Part(vehicle, "HoverBody");
            h->PlayerStandingPositionOnHoverBoard =
                Part(vehicle, "HoverBody/PlayerStandingPositionOnHoverBoard");
            h->PlayerExitPosition = Part(vehicle, "PlayerExitPosition");
            h->Trails = Part(vehicle, "HoverBody/Trails");
            h->Effect = Part(vehicle, "Effect");
            h->hoverBody = &vehicle;
            h->hovericon = Part(vehicle, "hovericon");
            break;
        }
        case HoverKind::Bike: {
            auto* h = vehicle.AddComponent<game::HoverBikeHelper>();
            h->PlayerSittingPositionOnHoverBike = Part(vehicle, "PlayerSittingPositionOnHoverBike");
            h->PlayerGetOnBikePosition = Part(vehicle, "PlayerGetOnBikePosition");
            h->PlayerExitPosition = Part(vehicle, "PlayerExitPosition");
            h->snowBeam = Part(vehicle, "snowBeam");
            h->hoverBody = &vehicle;
            h->hovericon = Part(vehicle, "hovericon");
            ArmBeam(h->snowBeam.get());
            break;
        }
        case HoverKind::Car: {
            auto* h = vehicle.AddComponent<game::HoverCar>();
            h->PlayerGetInCarPosition = Part(vehicle, "PlayerGetInCarPosition");
            h->PlayerDrivingPositionOnCar = Part(vehicle, "PlayerDrivingPositionOnCar");
            h->snowBeam = Part(vehicle, "snowBeam");
            // Taken from the vehicle object itself and not from a child, so the car's Animator
            // must sit on that object by now.
            h->HoverCarAnimator = vehicle.GetComponent<engine::Animator>();
            h->hoverBody = &vehicle;
            h->carDoorIndicator = Part(vehicle, "carDoorIndicator");
            h->hovericon = Part(vehicle, "hovericon");
            ArmBeam(h->snowBeam.get());
            break;
        }
    }
}

// The part names used by AddHelper and by the marker lookup in ReadyGroup must match what these
// fillers create.
void FillModel(GameObject& vehicle, HoverKind kind) {
    switch (kind) {
        case HoverKind::Board:
            FillHoverBoard(vehicle);
            break;
        case HoverKind::Bike:
            FillHoverBike(vehicle);
            break;
        case HoverKind::Car:
            FillHoverCar(vehicle);
            break;
    }
}

}  // namespace

// The result names the vehicle object, tags it and forms the camera's name ("HoverBikeCamera"), so
// changing a string here changes all three.
std::string_view HoverVehicleName(HoverKind kind) {
    switch (kind) {
        case HoverKind::Board:
            return "HoverBoard";
        case HoverKind::Bike:
            return "HoverBike";
        case HoverKind::Car:
            break;
    }
    return "HoverCar";
}

// These are the keys RegisterVehicleTemplates registers under, so data that asks for a template
// must use exactly these strings.
std::string_view ParkedTemplateName(HoverKind kind) {
    switch (kind) {
        case HoverKind::Board:
            return "ParkedHoverBoard";
        case HoverKind::Bike:
            return "ParkedHoverBike";
        case HoverKind::Car:
            break;
    }
    return "ParkedHoverCar";
}

float HoverHeightOf(HoverKind kind) {
    return TuningOf(kind).hoverHeight;
}

// Writes the table's values over whatever the two components held. It needs the drive to belong to
// a runtime already, because the water height is looked up from the city there.
void TuneHover(engine::HoverVehicle& hover, engine::Rigidbody& body, HoverKind kind) {
    const Tuning& t = TuningOf(kind);
    body.mass = t.mass;
    body.drag = t.drag;
    // Shared by all kinds, unlike the values taken from the table.
    body.angularDrag = 4.0f;
    hover.hoverHeight = t.hoverHeight;
    hover.hoverStiffness = t.stiffness;
    hover.hoverDamping = t.damping;
    hover.thrust = t.thrust;
    hover.maxSpeed = t.maxSpeed;
    hover.reverseSpeedFactor = t.reverse;
    hover.brake = t.brake;
    hover.turnSpeed = t.turn;
    hover.turnAtTopSpeed = t.turnAtTop;
    hover.grip = t.grip;
    hover.airGrip = t.airGrip;
    // Only the bike has a value other than 0 here.
    hover.cruiseThrottle = t.cruise;
    hover.groundMask = kGround;
    // Over the harbour it glides at about the quay's height, so it can come back ashore.
    hover.waterMask = LayerMask::Layer(game::layers::Water);
    // Stands in when the runtime has no city data.
    float quay = 1.75f;
    if (const CityLayout* city = CityData::Find(hover.runtime())) {
        // The quay's height is measured from the water's surface, not from zero.
        quay = city->waterfront.promenadeHeight - city->waterfront.level;
    }
    // With the fallback quay of 1.75, a board glides at 0.6 + 1.75 = 2.35 above the water and a
    // car at 0.8 + 1.75 = 2.55.
    hover.waterHoverHeight = t.hoverHeight + quay;
}

// Each button is looked up on its own, so a panel that lacks one still yields the other three. A
// null panel gives all four unset.
HoverControls FindHoverControls(GameObject* carControls) {
    HoverControls c;
    if (carControls == nullptr) {
        return c;
    }
    // Null both when the path does not exist and when the object there has no HoverControlButton.
    auto button = [carControls](const char* path) -> engine::HoverControlButton* {
        engine::Transform* t = carControls->transform()->Find(path);
        return t != nullptr ? t->gameObject()->GetComponent<engine::HoverControlButton>() : nullptr;
    };
    c.gas = button("Gas");
    c.reverse = button("Reverse");
    c.left = button("leftControlsCar/Left");
    c.right = button("leftControlsCar/Right");
    return c;
}

// All four buttons are overwritten, set or not, so passing a default HoverControls takes the
// buttons away from the vehicle.
void LendControls(engine::HoverVehicle& hover, const HoverControls& controls) {
    hover.forwardButton = controls.gas;
    hover.reverseButton = controls.reverse;
    hover.leftButton = controls.left;
    hover.rightButton = controls.right;
}

// Can be used on any follow camera, not just one made by AddVehicleCamera: it sets the target and
// the view but creates nothing.
void TuneVehicleCamera(engine::VehicleFollowCamera& follow, GameObject& vehicle, HoverKind kind) {
    const Tuning& t = TuningOf(kind);
    follow.target = &vehicle;
    follow.distance = t.distance;
    follow.height = t.height;
    follow.lookHeight = t.lookHeight;
    follow.lookAhead = t.lookAhead;
    follow.damping = 4.0f;
    follow.obstacleMask = kCameraWalls;
    follow.followDamping = 9.0f;
    // The same figure TuneHover gives the drive, so the camera's top speed agrees with the
    // vehicle's.
    follow.topSpeed = t.maxSpeed;
    follow.speedFov = 12.0f;
    follow.speedEffectFrom = 0.7f;
}

// Expects the vehicle to be in the group already. The camera comes back switched off, and whoever
// needs it has to activate it.
GameObject* AddVehicleCamera(engine::Runtime& runtime, engine::Transform& group,
                             GameObject& vehicle, HoverKind kind) {
    GameObject* o = runtime.CreateObject(std::string(HoverVehicleName(kind)) + "Camera", &group);
    o->tag = "MainCamera";
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 62.0f;
    camera->nearClipPlane = 0.3f;
    // As far as the player's setting lets the other cameras see.
    const game::GameManager* gm = game::GameManager::Instance();
    // Read once while building, so a later change of the setting does not reach this camera from
    // here. Without a GameManager it falls back to 150.
    camera->farClipPlane = gm != nullptr ? gm->GetCameraFar() : 150.0f;
    camera->cullingMask = kWorldLayers;
    auto* follow = o->AddComponent<engine::VehicleFollowCamera>();
    TuneVehicleCamera(*follow, vehicle, kind);
    // Streaks past the lens when it goes fast.
    if (GameObject* streaks = engine::Resources::Of(runtime).Instantiate(
            runtime, "SpeedEffect", o->transform()->position(), o->transform()->rotation(),
            o->transform())) {
        // A copy made through Resources would otherwise carry a "(Clone)" name.
        streaks->name = "SpeedEffect";
        streaks->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
        // Starts hidden and is handed to the follow camera, which has the speed values set in
        // TuneVehicleCamera.
        streaks->SetActive(false);
        follow->speedEffect = streaks;
    }
    // The vehicle was added to the group first, so this moves the camera to index 0 and the
    // vehicle to index 1. VehicleOf and ReadyGroup depend on that order.
    o->transform()->SetAsFirstSibling();
    o->SetActive(false);
    return o;
}

void FillParkedVehicle(GameObject& group, HoverKind kind) {
    FillHoverVehicle(group, kind, true);
}

// The group must be empty, or the vehicle would not end up as child 1. The order of the steps
// matters too: model before helper, drive before hum, vehicle before camera.
void FillHoverVehicle(GameObject& group, HoverKind kind, bool boardingZone) {
    engine::Runtime& rt = group.runtime();
    const Tuning& t = TuningOf(kind);
    GameObject* vehicle = rt.CreateObject(std::string(HoverVehicleName(kind)), group.transform());
    // The group marks the ground point, so the vehicle starts at its hover height above it, 0.6
    // for a board, instead of having to rise from the ground.
    vehicle->transform()->SetLocalPosition({0.0f, t.hoverHeight, 0.0f});
    FillModel(*vehicle, kind);
    vehicle->tag = std::string(HoverVehicleName(kind));
    vehicle->layer = game::layers::IgnoreRaycast;

    auto* body = vehicle->AddComponent<engine::Rigidbody>();
    auto* hover = vehicle->AddComponent<engine::HoverVehicle>();
    TuneHover(*hover, *body, kind);
    // The boarding zone: walking into it offers the get-on button.
    if (boardingZone) {
        auto* zone = vehicle->AddComponent<engine::SphereCollider>();
        // As a trigger the zone reports the hero without blocking the way to the vehicle.
        zone->isTrigger = true;
        zone->radius = t.zoneRadius;
    }
    AddHelper(*vehicle, kind);
    AddHum(*vehicle, *hover, kind);
    AddCollector(*vehicle);
    AddVehicleCamera(rt, *group.transform(), *vehicle, kind);
}

// The group is placed before it is filled; its parts are set in local space and so take on the
// position and heading.
GameObject* PlaceParkedVehicle(engine::Runtime& runtime, HoverKind kind, const Vector3& ground,
                               float heading, engine::Transform* parent, const std::string& name) {
    runtime.BeginBuild();
    GameObject* group = runtime.CreateObject(name, parent);
    group->transform()->SetPositionAndRotation(ground,
                                               engine::Quaternion::Euler(0.0f, heading, 0.0f));
    FillParkedVehicle(*group, kind);
    // Closes the BeginBuild above, so a new early return in between would have to call it as well.
    runtime.EndBuild();
    return group;
}

// Goes by index, not by name, so it works for every kind. A group with fewer than two children
// gives null.
GameObject* VehicleOf(GameObject& group) {
    engine::Transform* t = group.transform();
    return t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
}

void RegisterVehicleTemplates(engine::Runtime& runtime) {
    engine::Resources& resources = engine::Resources::Of(runtime);
    for (const HoverKind kind : kHoverKinds) {
        // The filler is kept and run later, once per copy, so it captures the kind by value; a
        // reference would point at a loop variable that is gone by then.
        resources.Register({std::string(ParkedTemplateName(kind)),
                            [kind](GameObject& root) { FillParkedVehicle(root, kind); }});
    }
}

}  // namespace content
