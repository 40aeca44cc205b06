#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "city/SpawnGrid.h"
#include "city/StreetView.h"
#include "platform/kits/AiRandom.h"
#include "platform/kits/TrafficSpacing.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class WheelSpin;
}  // namespace engine

namespace game {

class CarIce;
class Patrol;
class PedestrianWalk;
class PoliceHelicopterController;
class WayPointsMovement;

// Keeps the streets round the player busy at a cost that does not grow with the city. It
// owns a fixed pool of traffic cars (a few gangster cars among them) and a pool of walkers;
// only those within the simulation radius of the camera are in play. A car or walker left
// behind beyond that radius, or stuck, off the mesh or thrown about where nobody can see it,
// goes back to the pool, and the pool brings it out again at a point of a traffic ring or a
// sidewalk loop that the player cannot see (in the fog, behind the camera or behind a
// building). So the number of cars and people round the hero holds wherever it goes.
//
// Cars in a group the director has not switched on yet ("cars1", "cars2") are set out round
// the camera already, so they are in their places when the group comes on. Every other
// physics step the traffic is kept apart (TrafficSpacing) and slowed into sharp turns. Lost cars
// and walkers (frozen and removed, destroyed) are built again through replaceCar / replaceWalker.
class CityPopulation : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // How many, how far (filled in by the builder).
    int carsWanted = 30;
    int walkersWanted = 34;
    // Cars and people live within this share of the camera's far distance (the simulation
    // radius, never less than minRadius): beyond it, what nobody sees goes back to the pool.
    // Beyond the far distance plus viewMargin everything goes back, seen or not.
    float liveShare = 0.8f;
    float minRadius = 120.0f;
    float viewMargin = 20.0f;
    float walkerRadiusShare = 0.65f;  // walkers live within this share of the car radius
    float spawnShare = 0.6f;          // nothing is brought out nearer than this share of it
    float carSpacing = 16.0f;         // at least this far from another car when brought out
    float walkerSpacing = 4.0f;
    float cornerSpeed = 5.5f;  // cars take sharp turns at this speed
    float stuckTime = 8.0f;    // seconds without getting anywhere
    float checkInterval = 0.25f;
    float settleTime = 6.0f;      // the scene's opening seconds: the streets fill anywhere, at once
    float engineHearing = 35.0f;  // engine sounds fade out over this distance
    float engineVolume = 0.18f;
    int enginesHeard = 3;  // only the nearest few play: every voice costs mixing
    // People farther than this are posed every other frame, farther than the second every
    // third: at that size in the fog nobody tells 30 or 20 poses a second from 60. Cars' wheels
    // turn as often by the same distances.
    float fullAnimation = 30.0f;
    float thirdAnimation = 60.0f;
    bool poseWalkers = true;  // false keeps every walker's animator off, those who come later too
    uint64_t seed = 1;

    ObjectRef policeHelicopter;  // its Player is kept on the hero in use
    std::function<engine::GameObject*(size_t slot, bool gangster)> replaceCar;
    std::function<engine::GameObject*(size_t slot)> replaceWalker;

    CityPopulation();

    // The builder's calls: the loops to drive and walk, then the pools.
    void AddRing(const std::vector<ObjectRef>& objects);
    void AddSidewalk(const std::vector<ObjectRef>& objects);
    void AddCar(engine::GameObject* car, float cruiseSpeed);
    void AddWalker(engine::GameObject* walker);
    // Something that stands at its place (a guard) and needs to be in play only while the
    // camera is within the simulation radius of it.
    void AddSleeper(engine::GameObject* sleeper);

    // Read back (the state dump, tests, benchmarks).
    float simulationRadius() const;
    float outerRadius() const;
    int carsActive() const { return carsActive_; }
    int walkersActive() const { return walkersActive_; }
    int carsNear() const { return carsNear_; }
    int walkersNear() const { return walkersNear_; }
    int agentsOffMesh() const { return offMesh_; }
    int recycled() const { return recycled_; }
    int rebuilt() const { return rebuilt_; }
    float metresDriven() const { return metresDriven_; }
    const StreetView& view() const { return view_; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    const char* StateName() const override { return "CityPopulation"; }
    void DumpState(engine::DumpWriter& out) const override;

private:
    struct Loop {
        std::vector<ObjectRef> objects;
        std::vector<ObjectRef> reversed;
        std::vector<engine::Vector3> points;
    };
    struct CarSlot {
        ObjectRef object;
        engine::Ref<Patrol> patrol;
        engine::Ref<WayPointsMovement> gangster;
        engine::Ref<engine::NavMeshAgent> agent;
        engine::Ref<engine::AudioSource> sound;
        engine::Ref<CarIce> ice;
        engine::Ref<engine::WheelSpin> wheels;
        ObjectRef group;
        float cruise = 10.0f;
        bool gangsterCar = false;
        engine::Vector3 last;
        engine::Vector3 progressAt;
        float still = 0.0f;
        float lastDistance = 0.0f;  // from the camera, at the last check
    };
    struct WalkerSlot {
        ObjectRef object;
        engine::Ref<PedestrianWalk> walk;
        engine::Ref<engine::NavMeshAgent> agent;
        engine::Ref<engine::Animator> animator;
        int poseEvery = 1;  // frames between poses
        ObjectRef group;
        engine::Vector3 progressAt;
        float still = 0.0f;
        float lastDistance = 0.0f;
    };
    // What becomes of a car or walker at a check, and why it goes back to the pool.
    enum class Fate { Keep, Far, Stuck, OffMesh, Fallen, Thrown, Count };

    static Loop MakeLoop(const std::vector<ObjectRef>& objects);
    void TakeParts(CarSlot& slot) const;
    void TakeParts(WalkerSlot& slot) const;
    void Pace();
    float TurnSpeed(const CarSlot& slot, float cruise) const;
    void Housekeep(float dt);
    void FindHero();
    Fate CheckCar(CarSlot& slot, float dt, float radius, float outer);
    Fate CheckWalker(WalkerSlot& slot, float dt, float radius, float outer);
    bool Stuck(engine::Vector3& progressAt, float& still, const engine::Vector3& now,
               float dt) const;
    void RecycleCar(CarSlot& slot);
    void RecycleWalker(WalkerSlot& slot);
    void RebuildLost();
    void FillCars(float radius);
    void StageCars(float radius);
    void FillWalkers(float radius);
    void HearNearestEngines();
    void PoseWalkers();
    void WakeSleepers(float radius);
    // A free spot on a loop between the two distances that nobody sees (any spot, unseen or
    // not, with anyOpen); false when none was found in a few tries.
    bool PickSpot(const SpawnGrid& grid, float minDistance, float maxDistance, bool cars,
                  bool anyOpen, SpawnGrid::Entry& spot);
    bool Crowded(const engine::Vector3& p, bool cars) const;
    bool LeavingView(const SpawnGrid::Entry& e) const;
    void PlaceCar(CarSlot& slot, const SpawnGrid::Entry& spot);
    void PlaceWalker(WalkerSlot& slot, const SpawnGrid::Entry& spot);
    float FlatDistance(const engine::Vector3& p) const;

    std::vector<Loop> rings_;
    std::vector<Loop> sidewalks_;
    std::vector<CarSlot> cars_;
    std::vector<WalkerSlot> walkers_;
    std::vector<ObjectRef> sleepers_;
    std::vector<float> engineDistance_;  // per car slot, this check
    SpawnGrid ringGrid_;
    SpawnGrid sidewalkGrid_;
    std::vector<SpawnGrid::Entry> candidates_;  // reused by every search
    StreetView view_;
    engine::TrafficSpacing spacing_;
    std::vector<int> moverCar_;  // the car slot of each of the spacing's movers, or -1
    engine::AiRandom random_;
    ObjectRef hero_;
    engine::Vector3 stagedAround_;
    bool staged_ = false;
    float checkTimer_ = 0.0f;
    float age_ = 0.0f;  // seconds since the start
    float heroTimer_ = 0.0f;
    int fixedSteps_ = 0;
    uint32_t frames_ = 0;

    int carsActive_ = 0, walkersActive_ = 0, carsNear_ = 0, walkersNear_ = 0, offMesh_ = 0;
    int recycled_ = 0, rebuilt_ = 0;
    int recycledFor_[static_cast<int>(Fate::Count)] = {};
    float metresDriven_ = 0.0f;
};

}  // namespace game
