/*
 * Assembles the city's cars and helicopters as game objects: a model copied from a template, a
 * rigid body, a component that drives or flies it, a looping sound and the parts that let it
 * freeze. The traffic and gangster cars take a shared list of waypoint objects, stand at one
 * waypoint and are sent towards the next; the chase car and the mission helicopter take plain
 * positions and build their own node or path objects from them. Each builder does its assembly
 * between BeginBuild and EndBuild, so a component added later belongs inside that pair too.
 */
#include "content/gameplay/CityLifeVehicles.h"

#include <algorithm>
#include <string_view>

#include "city/HelicopterMoving.h"
#include "city/MoveTowardsPlayer.h"
#include "city/Patrol.h"
#include "city/PoliceHelicopterController.h"
#include "city/WayPointsMovement.h"
#include "content/gameplay/CityLifeSettings.h"
#include "content/gameplay/HeroFreezables.h"
#include "core/GameLayers.h"
#include "freezing/HelicopterIce.h"
#include "platform/anim/PathFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/AltitudeHold.h"
#include "platform/kits/ContactDamage.h"
#include "platform/kits/LevelFlight.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficNode.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kGangsterRide = 0.92f;  // the gangster car's pivot above the road
constexpr float kHelicopterMass = 3000.0f;

// Height is dropped, so a vehicle on a sloping route starts out level. Points less than about
// 0.001 apart on the ground give no usable direction and yield the identity rotation; a point
// straight above another does the same.
engine::Quaternion Facing(const Vector3& from, const Vector3& to) {
    const Vector3 d{to.x - from.x, 0.0f, to.z - from.z};
    return d.sqrMagnitude() > 1e-6f ? engine::Quaternion::LookRotation(d)
                                    : engine::Quaternion::identity();
}

// Where waypoint `start` of a route stands and which way its next one lies; the origin
// facing north when the route is empty.
void StartOf(const WayPointList& route, int start, Vector3& at, engine::Quaternion& facing) {
    at = {};
    facing = engine::Quaternion::identity();
    if (route.empty()) {
        return;
    }
    const int n = static_cast<int>(route.size());
    // Wraps any start into the route, negative ones included: with 4 waypoints, 5 becomes 1 and -1
    // becomes 3. The plain remainder of -1 would be -1, hence the added n and the second
    // remainder.
    const int i = ((start % n) + n) % n;
    const GameObject* here = route[static_cast<size_t>(i)].get();
    const GameObject* next = route[static_cast<size_t>((i + 1) % n)].get();
    // The references may be empty. Without this waypoint the origin and the identity rotation
    // stay; without the next one only the rotation does.
    if (here != nullptr) {
        at = here->transform()->position();
        if (next != nullptr) {
            facing = Facing(at, next->transform()->position());
        }
    }
}

GameObject* CopyModel(engine::Runtime& rt, std::string_view model, const Vector3& at,
                      const engine::Quaternion& facing, engine::Transform* parent) {
    GameObject* car = engine::Resources::Of(rt).Instantiate(rt, model, at, facing, parent);
    if (car == nullptr) {
        engine::Log::Warning("CITY",
                             "no car template \"" + std::string(model) + "\"; a sedan instead");
        car = engine::Resources::Of(rt).Instantiate(rt, "Sedan", at, facing, parent);
    }
    return car;
}

// Null when the model has no child of that name, so the Boosters set from it can be null.
GameObject* Child(GameObject& root, std::string_view name) {
    engine::Transform* t = root.transform()->Find(name);
    return t != nullptr ? t->gameObject() : nullptr;
}

// A looping sound from the clip library; with `volume` 0 it waits to be started.
void Sound(GameObject& o, std::string_view clip, float volume, float pitch) {
    const auto* clips = o.runtime().FindService<engine::ClipLibrary>();
    auto* source = o.AddComponent<engine::AudioSource>();
    // Without a clip library the source is still added, with no clip, so the vehicle has the same
    // components either way.
    source->clip = clips != nullptr ? clips->Find(clip) : nullptr;
    source->loop = true;
    source->playOnAwake = volume > 0.0f;  // a silent engine is started once it is heard
    source->outputAudioMixerGroup = "GameSound";
    source->volume = volume;
    source->pitch = pitch;
}

// Gravity is switched on for kinematic bodies too. It has no effect on them while they are
// kinematic, but a body that is made dynamic later starts to fall without further setup.
engine::Rigidbody* Body(GameObject& o, float mass, bool kinematic) {
    auto* body = o.AddComponent<engine::Rigidbody>();
    body->mass = mass;
    body->isKinematic = kinematic;
    body->useGravity = true;
    body->drag = 0.05f;
    body->angularDrag = 0.5f;
    return body;
}

// `on` is only the switch's starting state; the damage amount is stored either way, so turning
// CanDamage on later is enough.
engine::ContactDamage* Damage(GameObject& o, float damage, bool on) {
    auto* hurt = o.AddComponent<engine::ContactDamage>();
    hurt->damage = damage;
    hurt->CanDamage = on;
    return hurt;
}

}  // namespace

// The points become children of one new object, in the order given. An empty list still creates
// that object and returns an empty route.
WayPointList MakeWayPoints(engine::Runtime& runtime, engine::Transform* parent,
                           const std::string& name, const std::vector<Vector3>& points) {
    GameObject* root = runtime.CreateObject(name, parent);
    WayPointList out;
    out.reserve(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        GameObject* p = runtime.CreateObject("Point" + std::to_string(k + 1), root->transform());
        // The remainder makes the last point face the first, as on a closed loop. A single point
        // is its own next, so Facing gives it the identity rotation.
        p->transform()->SetPositionAndRotation(points[k],
                                               Facing(points[k], points[(k + 1) % points.size()]));
        out.emplace_back(p);
    }
    return out;
}

// The car starts on waypoint `start` itself, with its body kinematic because the navigation agent
// moves it. An empty ring puts it at the origin with no points to drive to.
GameObject* PlaceTrafficCar(engine::Runtime& rt, engine::Transform* parent,
                            const WayPointList& ring, int start, const TrafficCarSpec& setup) {
    Vector3 at;
    engine::Quaternion facing;
    StartOf(ring, start, at, facing);
    rt.BeginBuild();
    GameObject* car = CopyModel(rt, setup.model, at, facing, parent);
    if (!setup.name.empty()) {
        car->name = setup.name;
    }
    Body(*car, setup.mass, true);
    auto* agent = car->AddComponent<engine::NavMeshAgent>();
    agent->speed = setup.cruiseSpeed;
    agent->acceleration = 9.0f;
    agent->angularSpeed = 220.0f;
    auto* patrol = car->AddComponent<game::Patrol>();
    patrol->Boosters = Child(*car, "Boosters");
    patrol->points = ring;
    if (!ring.empty()) {
        // The car already stands on `start`, so its first goal is the one after: from 3 on a ring
        // of 4 it heads for 0.
        patrol->destPoint = (start + 1) % static_cast<int>(ring.size());
    }
    Damage(*car, setup.damage, setup.canDamage);
    Sound(*car, "carEngine", 0.0f, setup.enginePitch);
    MakeCarFreezable(*car);
    rt.EndBuild();
    return car;
}

// Two objects make up this car: the outer one carries the tag, body, capsule, damage and driving,
// and the model hangs under it. Anything looking for the car's behaviour must go to the outer
// object, which is the one returned.
GameObject* PlaceGangsterCar(engine::Runtime& rt, engine::Transform* parent,
                             const WayPointList& route, int start, const GangsterCarSpec& setup) {
    Vector3 at;
    engine::Quaternion facing;
    StartOf(route, start, at, facing);
    // Lifts the outer object only. The model is placed lower by the same amount, so for a waypoint
    // at height 0 the car's pivot is at 0.92 and the model's at 0, on the road.
    at.y += kGangsterRide;
    rt.BeginBuild();
    GameObject* car = rt.CreateObject(setup.name, parent);
    car->transform()->SetPositionAndRotation(at, facing);
    GameObject* model =
        CopyModel(rt, setup.model, at - Vector3::up() * kGangsterRide, facing, car->transform());
    model->name = "Model";
    car->tag = "GangsterCar";
    car->layer = game::layers::Car;
    // The model's box becomes the car's own, on the object that carries the body.
    auto* box = car->AddComponent<engine::BoxCollider>();
    if (auto* modelBox = model->GetComponent<engine::BoxCollider>()) {
        // The centre moves down because it is now measured from the higher pivot: 0.8 above the
        // model's pivot becomes -0.12 from the car's, the same spot in the world.
        box->center = modelBox->center - Vector3::up() * kGangsterRide;
        box->size = modelBox->size;
        // Two enabled boxes would otherwise fill the same space, one on the model and one on the
        // car.
        modelBox->SetEnabled(false);
    }
    auto* capsule = car->AddComponent<engine::CharacterController>();
    // Reads the box's width, so the box must be filled in first. A box 1.6 wide gives a radius of
    // 0.8, and a wide one is held to 0.92, half the capsule's height, beyond which it could no
    // longer be a capsule. The height of 1.84 lets a capsule centred on the pivot just reach the
    // road.
    capsule->radius = std::min(kGangsterRide, box->size.x * 0.5f);
    capsule->height = kGangsterRide * 2.0f;
    capsule->stepOffset = 0.3f;
    Body(*car, setup.mass, true);
    Damage(*car, setup.damage, false);
    auto* drive = car->AddComponent<game::WayPointsMovement>();
    // Looked up under the model, since the outer object was created bare and the template's parts
    // are the model's children.
    drive->Boosters = Child(*model, "Boosters");
    drive->waypoint = route;
    drive->patrolSpeed = setup.speed;
    drive->loop = setup.loop;
    drive->pauseDuration = setup.pauseDuration;
    drive->explodedBody = setup.wreck;
    if (!route.empty()) {
        drive->currentWaypoint = (start + 1) % static_cast<int>(route.size());
    }
    Sound(*car, "carEngine", 0.0f, 0.8f);
    MakeCarFreezable(*car);
    rt.EndBuild();
    return car;
}

// Unlike the other vehicles here, this one gets a dynamic body from the start. Its nodes are made
// under `parent` beside the car, not under the car, so they don't travel along with it.
GameObject* PlaceChaseCar(engine::Runtime& rt, engine::Transform* parent,
                          const std::vector<Vector3>& nodes, const ChaseCarSpec& setup) {
    const Vector3 at = nodes.empty() ? Vector3{} : nodes.front();
    const engine::Quaternion facing =
        nodes.size() > 1 ? Facing(nodes[0], nodes[1]) : engine::Quaternion::identity();
    rt.BeginBuild();
    GameObject* car = CopyModel(rt, setup.model, at, facing, parent);
    car->name = setup.name;
    // The road graph: a closed loop of nodes, the car heading for the second.
    GameObject* graph = rt.CreateObject("Nodes", parent);
    std::vector<engine::TrafficNode*> made;
    for (size_t k = 0; k < nodes.size(); ++k) {
        GameObject* n = rt.CreateObject("Node" + std::to_string(k + 1), graph->transform());
        n->transform()->SetPosition(nodes[k]);
        made.push_back(n->AddComponent<engine::TrafficNode>());
    }
    // A second pass, because the last node links back to the first and every node must exist
    // before it can be linked: three nodes give 1 to 2, 2 to 3 and 3 to 1. A single node links to
    // itself.
    for (size_t k = 0; k < made.size(); ++k) {
        made[k]->next.emplace_back(made[(k + 1) % made.size()]);
    }
    Body(*car, setup.mass, false);
    auto* driver = car->AddComponent<engine::TrafficDriver>();
    driver->speed = setup.speed;
    driver->arriveDistance = 3.0f;
    if (!made.empty()) {
        // The car stands on the first node, so it aims for the second; with a single node, that
        // node is the only choice.
        driver->targetNode = made[made.size() > 1 ? 1 : 0];
    }
    Damage(*car, setup.damage, false);
    car->AddComponent<game::MoveTowardsPlayer>();
    Sound(*car, "carEngine", 0.2f, 0.9f);
    MakeCarFreezable(*car);
    rt.EndBuild();
    return car;
}

// The same positions are used twice: as Point objects under the returned path, and as values in
// the PathFollower that does the flying. A change to the route has to reach both.
MissionHelicopter PlaceMissionHelicopter(engine::Runtime& rt, engine::Transform* parent,
                                         const std::vector<Vector3>& points, float speed,
                                         bool loop) {
    MissionHelicopter made;
    rt.BeginBuild();
    made.path = rt.CreateObject("HelicopterPath", parent);
    for (size_t k = 0; k < points.size(); ++k) {
        GameObject* p = rt.CreateObject("Point" + std::to_string(k + 1), made.path->transform());
        p->transform()->SetPosition(points[k]);
    }
    const Vector3 at = points.empty() ? Vector3{} : points.front();
    GameObject* heli = engine::Resources::Of(rt).Instantiate(
        rt, "MissionHelicopter", at, engine::Quaternion::identity(), parent);
    // Without the template a bare object takes its place, so the body, flight, sound and ice below
    // are still set up and the caller still gets a helicopter, though one with no model.
    if (heli == nullptr) {
        heli = rt.CreateObject("Helicopter", parent);
    }
    // The beam wrecks only a helicopter of exactly this name.
    heli->name = "Helicopter";
    Body(*heli, kHelicopterMass, true);
    auto* flight = heli->AddComponent<engine::PathFollower>();
    for (const Vector3& p : points) {
        flight->points.push_back({p, engine::Quaternion::identity(), -1.0f});
    }
    flight->speed = speed;
    flight->loop = loop;
    flight->facing = engine::PathFacing::Travel;
    flight->playOnEnable = true;
    auto* moving = heli->AddComponent<game::HelicopterMoving>();
    // The rope component is given the very component that keeps this helicopter in the air; for
    // the police helicopter that is the height hold instead.
    moving->flight = flight;
    Sound(*heli, "helicopter", 0.35f, 1.0f);
    MakeHelicopterFreezable(*heli);
    rt.EndBuild();
    made.helicopter = heli;
    return made;
}

// Returns the outer object that follows the hero, not the model under it. If the template is
// absent, that object is still made and returned, with its controller and height hold but no body,
// sound or ice.
GameObject* PlacePoliceHelicopter(engine::Runtime& rt, engine::Transform* parent,
                                  const Vector3& position, const CityLifeSettings& settings) {
    rt.BeginBuild();
    GameObject* heli = rt.CreateObject("PoliceHelicopter", parent);
    heli->transform()->SetPosition(position);
    auto* follow = heli->AddComponent<game::PoliceHelicopterController>();
    follow->MinDistance = settings.helicopterMinDistance;
    follow->Speed = settings.helicopterSpeed;
    auto* hold = heli->AddComponent<engine::AltitudeHold>();
    hold->minHeight = settings.helicopterHeight;
    // The two layers are combined into one mask, so surfaces on either of them count as ground for
    // the height hold.
    hold->ground = engine::LayerMask::Layer(game::layers::RopeInteraction) |
                   engine::LayerMask::Layer(game::layers::Default);
    GameObject* body = engine::Resources::Of(rt).Instantiate(
        rt, "PoliceHelicopter", position, engine::Quaternion::identity(), heli->transform());
    if (body != nullptr) {
        // The model is the helicopter the rope and the ice find: its tag and collider, and
        // its own held body (a body on the turning object above would be rebuilt every step
        // as the model levels itself under it). Roped, the height hold lets go and it falls;
        // frozen, it shatters like any helicopter. Neither touches a mission: it flies no
        // mission's path and is no mission's target.
        body->name = "Model";
        body->AddComponent<engine::LevelFlight>()->maxPitch = 14.0f;
        Body(*body, kHelicopterMass, true);
        auto* roped = body->AddComponent<game::HelicopterMoving>();
        roped->flight = hold;
        roped->onMissionPath = false;
        Sound(*body, "helicopter", 0.12f, 1.0f);
        // The flag can only be cleared when a freezing component was in fact added, hence the test
        // on the result.
        if (game::HelicopterIce* ice = MakeHelicopterFreezable(*body)) {
            ice->countsForMission = false;
        }
    }
    rt.EndBuild();
    return heli;
}

}  // namespace content
