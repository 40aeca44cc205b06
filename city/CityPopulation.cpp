/*
 * Keeps a pool of cars and walkers in play round the camera by switching objects off and on again
 * elsewhere. Loops are added first, then cars and walkers, since the Add calls reserve waypoint
 * space from the loops; Start then builds the spawn grids. At intervals Housekeep takes out what
 * is far, fallen, stuck, off the mesh or thrown and fills free slots from the grids, guided by
 * counters it renews at each check. Every other fixed step Pace sets the driving speeds, and each
 * frame walkers are posed by distance. Distances are measured from the camera as last refreshed.
 */
#include "city/CityPopulation.h"

#include <algorithm>
#include <cmath>

#include "city/Patrol.h"
#include "city/PedestrianWalk.h"
#include "city/PoliceHelicopterController.h"
#include "city/WayPointsMovement.h"
#include "freezing/CarIce.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/WheelSpin.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace game {
namespace {

constexpr float kCarRadius = 2.4f;     // half a car's length, for keeping apart
constexpr float kWalkerRadius = 0.5f;  // a person, with a little room
constexpr float kHeroRadius = 0.6f;
constexpr float kFallen = -30.0f;  // below this, a thing has left the world
constexpr float kProgress = 1.5f;  // moving less than this for stuckTime is being stuck
constexpr float kGangsterHeight = 0.92f;
// FindHero repeats its search this often even while the hero it holds is in play.
constexpr float kHeroFindInterval = 1.0f;
// Random picks PickSpot may make before it gives up; the same candidate can come up twice.
constexpr int kSpotTries = 24;
// Nothing is put down nearer the camera than this, even while the scene opens.
constexpr float kOpeningNearest = 15.0f;
// Out of sight round a corner or behind a building, but never this close to the camera.
constexpr float kHiddenNearest = 30.0f;
// Beyond this share of the far distance the fog hides two thirds of a car: it may appear there.
constexpr float kFogged = 0.8f;
constexpr int kBringOutPerCheck = 2;  // spread over checks, so a frame never does much

// Heading from one point to the other with height ignored, so a slope does not tilt what is
// placed. Points less than about 0.001 apart on the flat give no direction to look along and yield
// the identity rotation.
engine::Quaternion Facing(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d{to.x - from.x, 0.0f, to.z - from.z};
    return d.sqrMagnitude() > 1e-6f ? engine::Quaternion::LookRotation(d)
                                    : engine::Quaternion::identity();
}

// Asks for active in the hierarchy, so an object that is itself switched on under a switched-off
// group is not in play.
bool InPlay(const engine::GameObject* o) {
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace

CityPopulation::CityPopulation() = default;

// Set-up ---------------------------------------------------------------------------------------

CityPopulation::Loop CityPopulation::MakeLoop(const std::vector<ObjectRef>& objects) {
    Loop loop;
    loop.objects = objects;
    // Objects only, in the opposite order; PlaceWalker works out the matching index into it.
    loop.reversed.assign(objects.rbegin(), objects.rend());
    for (const ObjectRef& o : objects) {
        // A missing object still adds a point, at the origin, so points and objects keep the same
        // length and one index serves both.
        loop.points.push_back(o ? o->transform()->position() : engine::Vector3{});
    }
    return loop;
}

// A loop of fewer than two points is dropped, as it has no next point to face or drive to. Grid
// entries refer to rings by number, so rings belong before Start, which builds the grid.
void CityPopulation::AddRing(const std::vector<ObjectRef>& objects) {
    if (objects.size() >= 2) {
        rings_.push_back(MakeLoop(objects));
    }
}

void CityPopulation::AddSidewalk(const std::vector<ObjectRef>& objects) {
    if (objects.size() >= 2) {
        sidewalks_.push_back(MakeLoop(objects));
    }
}

// Caches the parts the checks and Pace use, so it must run again whenever slot.object changes, as
// RebuildLost does. gangsterCar is a plain flag because RebuildLost needs it after the car itself
// is gone.
void CityPopulation::TakeParts(CarSlot& slot) const {
    engine::GameObject* o = slot.object.get();
    slot.patrol = o != nullptr ? o->GetComponent<Patrol>() : nullptr;
    slot.gangster = o != nullptr ? o->GetComponent<WayPointsMovement>() : nullptr;
    slot.agent = o != nullptr ? o->GetComponent<engine::NavMeshAgent>() : nullptr;
    slot.sound = o != nullptr ? o->GetComponent<engine::AudioSource>() : nullptr;
    slot.ice = o != nullptr ? o->GetComponent<CarIce>() : nullptr;
    slot.wheels = o != nullptr ? o->GetComponent<engine::WheelSpin>() : nullptr;
    slot.group = o != nullptr ? o->parentObject() : nullptr;
    slot.gangsterCar = slot.gangster.get() != nullptr;
}

void CityPopulation::TakeParts(WalkerSlot& slot) const {
    engine::GameObject* o = slot.object.get();
    slot.walk = o != nullptr ? o->GetComponent<PedestrianWalk>() : nullptr;
    slot.animator = o != nullptr ? o->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (engine::Animator* a = slot.animator.get()) {
        a->keepAnimatorStateOnDisable = true;  // posed on some frames only, far away
    }
    slot.agent = o != nullptr ? o->GetComponent<engine::NavMeshAgent>() : nullptr;
    slot.group = o != nullptr ? o->parentObject() : nullptr;
}

// The car must not be null, and the rings must already be added, since the space reserved is that
// of the longest ring known now. The car joins the pool switched off, and StageCars or FillCars
// sets it out.
void CityPopulation::AddCar(engine::GameObject* car, float cruiseSpeed) {
    CarSlot slot;
    slot.object = car;
    slot.cruise = cruiseSpeed;
    TakeParts(slot);
    // Room for the longest ring, so handing a car another ring never allocates.
    size_t longest = 0;
    for (const Loop& l : rings_) {
        longest = std::max(longest, l.objects.size());
    }
    if (Patrol* p = slot.patrol.get()) {
        p->points.reserve(longest);
    }
    if (WayPointsMovement* g = slot.gangster.get()) {
        g->waypoint.reserve(longest);
    }
    car->SetActive(false);
    cars_.push_back(std::move(slot));
}

// Same conditions as AddCar, with sidewalks in place of rings. PlaceWalker later copies a whole
// loop into points, which fits the space reserved here.
void CityPopulation::AddWalker(engine::GameObject* walker) {
    WalkerSlot slot;
    slot.object = walker;
    TakeParts(slot);
    size_t longest = 0;
    for (const Loop& l : sidewalks_) {
        longest = std::max(longest, l.objects.size());
    }
    if (PedestrianWalk* w = slot.walk.get()) {
        w->points.reserve(longest);
    }
    walker->SetActive(false);
    walkers_.push_back(std::move(slot));
}

void CityPopulation::AddSleeper(engine::GameObject* sleeper) {
    if (sleeper != nullptr) {
        sleepers_.emplace_back(sleeper);
    }
}

// Belongs after the Add calls, as grids and reserves are sized from what has been added. The
// camera is read before the first check because distances are measured from it, and that check
// gets a step of zero, so no stuck time builds up.
void CityPopulation::Start() {
    random_.Seed(seed);
    std::vector<std::vector<engine::Vector3>> points;
    for (const Loop& l : rings_) {
        points.push_back(l.points);
    }
    ringGrid_.Build(points);
    points.clear();
    for (const Loop& l : sidewalks_) {
        points.push_back(l.points);
    }
    sidewalkGrid_.Build(points);
    candidates_.reserve(std::max(ringGrid_.size(), sidewalkGrid_.size()));
    engineDistance_.reserve(cars_.size());
    // Pace adds at most one mover per slot and one for the hero, so the 8 spare places cover the
    // hero.
    const size_t movers = cars_.size() + walkers_.size() + 8;
    spacing_.Reserve(movers);
    moverCar_.reserve(movers);
    view_.Refresh(runtime());
    Housekeep(0.0f);
}

// The frame ------------------------------------------------------------------------------------

float CityPopulation::simulationRadius() const {
    // With a far distance of 300 and a liveShare of 0.5 this is 150, unless minRadius is larger.
    return std::max(minRadius, view_.farDistance() * liveShare);
}

// Held at or above the simulation radius, so the band between the two, where a car may stay while
// it is seen or coming in, can shrink to nothing but not turn inside out.
float CityPopulation::outerRadius() const {
    return std::max(simulationRadius(), view_.farDistance() + viewMargin);
}

// Height is left out, so a camera high above the street does not push what lies below it out of
// range.
float CityPopulation::FlatDistance(const engine::Vector3& p) const {
    const engine::Vector3& c = view_.position();
    return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z));
}

void CityPopulation::Update() {
    const float dt = runtime().time().deltaTime;
    // Refreshed first, since both the posing and the check measure from the view.
    view_.Refresh(runtime());
    PoseWalkers();
    age_ += dt;
    checkTimer_ -= dt;
    if (checkTimer_ <= 0.0f) {
        // Adding the interval, not setting it, keeps the overshoot: with 0.5 between checks, a
        // timer of 0.1 and a frame of 0.3 leave -0.2, and the next check is due in 0.3. After a
        // long frame the timer may stay below zero, and the following frames then run one check
        // each until it has caught up.
        checkTimer_ += checkInterval;
        Housekeep(checkInterval);
    }
}

void CityPopulation::FixedUpdate() {
    // Every other step is often enough to keep cars apart at city speeds.
    if ((fixedSteps_++ & 1) == 0) {
        Pace();
    }
}

void CityPopulation::FindHero() {
    // Counts down by the check interval because this runs once a check, not once a frame.
    heroTimer_ -= checkInterval;
    engine::GameObject* hero = hero_.get();
    // A missing or inactive hero is searched for at each check. One in play is looked up again
    // when the timer runs out, so a different object under the tag can take its place.
    if (hero == nullptr || !hero->activeInHierarchy() || heroTimer_ <= 0.0f) {
        heroTimer_ = kHeroFindInterval;
        hero_ = runtime().FindWithTag("Player");
    }
    engine::GameObject* heli = policeHelicopter.get();
    if (auto* follow =
            heli != nullptr ? heli->GetComponent<PoliceHelicopterController>() : nullptr) {
        // On a vehicle the hero's body is away: the helicopter keeps over the camera then.
        engine::GameObject* followed = hero_.get();
        follow->Player = followed != nullptr ? followed : view_.cameraObject();
    }
}

// One check, in an order that matters. Lost objects are rebuilt first so that they can be brought
// out straight away, counters are cleared before the Check calls add to them, and filling comes
// after recycling because it needs those counts and the freed slots. Without a valid view nothing
// is touched and the old counts stand.
void CityPopulation::Housekeep(float dt) {
    if (!view_.valid()) {
        return;
    }
    FindHero();
    RebuildLost();
    const float radius = simulationRadius();
    const float outer = outerRadius();
    const float walkerRadius = radius * walkerRadiusShare;
    carsActive_ = walkersActive_ = carsNear_ = walkersNear_ = offMesh_ = 0;
    // Infinity means not heard. A car CheckCar finds out of play keeps it, and one brought out
    // further down is first heard at the next check, when its distance is measured.
    engineDistance_.assign(cars_.size(), engine::Mathf::Infinity);
    for (CarSlot& slot : cars_) {
        // CheckCar counts a car as active before it decides, so one recycled here still takes up a
        // place in carsActive_ until the next check.
        if (const Fate fate = CheckCar(slot, dt, radius, outer); fate != Fate::Keep) {
            ++recycledFor_[static_cast<int>(fate)];
            RecycleCar(slot);
        }
    }
    for (WalkerSlot& slot : walkers_) {
        if (const Fate fate = CheckWalker(slot, dt, walkerRadius, outer); fate != Fate::Keep) {
            ++recycledFor_[static_cast<int>(fate)];
            RecycleWalker(slot);
        }
    }
    StageCars(radius);
    FillCars(radius);
    FillWalkers(walkerRadius);
    HearNearestEngines();
    WakeSleepers(radius);
}

void CityPopulation::HearNearestEngines() {
    // Only a running engine is heard: a car taken back to the pool at this check, or a frozen
    // one whose engine the ice switched off, would only refuse to play.
    for (size_t i = 0; i < cars_.size(); ++i) {
        const engine::AudioSource* s = cars_[i].sound.get();
        if (s == nullptr || !s->isActiveAndEnabled()) {
            // This pass must finish before the ranking starts, as each car there is compared with
            // later ones too. A car without a sound is put at infinity as well, so it takes no
            // place among the nearest.
            engineDistance_[i] = engine::Mathf::Infinity;
        }
    }
    // The few nearest engines within hearing play, fading with distance; the rest are
    // stopped, since even a silent voice costs mixing.
    for (size_t i = 0; i < cars_.size(); ++i) {
        engine::AudioSource* s = cars_[i].sound.get();
        if (s == nullptr) {
            continue;
        }
        const float d = engineDistance_[i];
        int nearer = 0;
        for (size_t j = 0; j < cars_.size() && nearer < enginesHeard; ++j) {
            // Ranks by counting nearer cars; equal distances go to the lower index, so a tie does
            // not let in one too many. With distances 10, 10 and 25 and two engines heard, the
            // counts are 0, 1 and 2, and the third stays silent.
            nearer += engineDistance_[j] < d || (engineDistance_[j] == d && j < i) ? 1 : 0;
        }
        const bool heard = d < engineHearing && nearer < enginesHeard;
        // Fades in a straight line: at a quarter of engineHearing the volume is three quarters of
        // engineVolume.
        s->volume = heard ? engineVolume * (1.0f - d / engineHearing) : 0.0f;
        // Acts on a change only, so an engine already playing is not started again at each check.
        if (heard != s->isPlaying()) {
            heard ? s->Play() : s->Stop();
        }
    }
}

void CityPopulation::WakeSleepers(float radius) {
    // A little farther out than the traffic, so a guard is not switched on and off at the edge.
    (void)radius;
    const float wake = outerRadius();
    for (const ObjectRef& ref : sleepers_) {
        // A sleeper whose object is gone is passed over; its entry stays in the list.
        if (engine::GameObject* o = ref.get()) {
            const bool near = FlatDistance(o->transform()->position()) < wake;
            if (near != o->activeSelf()) {
                o->SetActive(near);
            }
        }
    }
}

// Saves animation work with distance by enabling an animator on one frame in 1, 2 or 3. It must
// run each frame, because frames_ drives that cycle.
void CityPopulation::PoseWalkers() {
    ++frames_;
    for (WalkerSlot& slot : walkers_) {
        engine::Animator* animator = slot.animator.get();
        const engine::GameObject* o = slot.object.get();
        if (!poseWalkers) {
            if (animator != nullptr && animator->enabled()) {
                animator->SetEnabled(false);
            }
            continue;
        }
        if (animator == nullptr || !InPlay(o) || (slot.walk && slot.walk->CanMoveToPlayer)) {
            continue;  // a thrown walker's animator stays off
        }
        const float d = FlatDistance(o->transform()->position());
        slot.poseEvery = d < fullAnimation ? 1 : d < thirdAnimation ? 2 : 3;
        // Posed on its own frames, at the speed that keeps its clock in time.
        const auto phase = static_cast<uint32_t>(&slot - walkers_.data());
        // The slot's index shifts its turn, so walkers in the same band are not all posed on one
        // frame. With a pose every third frame, slots 0, 1 and 2 come up on frames 9, 11 and 10.
        const bool now = (frames_ + phase) % static_cast<uint32_t>(slot.poseEvery) == 0;
        animator->speed = static_cast<float>(slot.poseEvery);
        if (now != animator->enabled()) {
            animator->SetEnabled(now);
        }
    }
}

// Measures from a fixed mark, not from the last position, so slow creeping still counts as
// progress while jitter on the spot does not. A car moving 0.4 a check passes 1.5 on the fourth
// check, at 1.6; the mark then moves there and the timer returns to zero.
bool CityPopulation::Stuck(engine::Vector3& progressAt, float& still, const engine::Vector3& now,
                           float dt) const {
    if (engine::Vector3::Distance(progressAt, now) > kProgress) {
        progressAt = now;
        still = 0.0f;
        return false;
    }
    still += dt;
    return still > stuckTime;
}

// Updates the slot's tracking and the counters, then decides. The order of tests is their
// priority: frozen comes before fallen, fallen before yanked, and a car past all three is tested
// for distance, mesh and progress. The slot must be an element of cars_, since its index is taken
// from its address.
CityPopulation::Fate CityPopulation::CheckCar(CarSlot& slot, float dt, float radius, float outer) {
    engine::GameObject* o = slot.object.get();
    if (!InPlay(o)) {
        return Fate::Keep;
    }
    const engine::Vector3 p = o->transform()->position();
    const float d = FlatDistance(p);
    const float moved = engine::Vector3::Distance(p, slot.last);
    // Jumps of 30 or more between checks are not counted as driving. PlaceCar sets last to the new
    // spot, so bringing a car out adds nothing either.
    if (moved < 30.0f) {
        metresDriven_ += moved;
    }
    slot.last = p;
    ++carsActive_;
    carsNear_ += d < radius * 0.75f ? 1 : 0;
    engineDistance_[static_cast<size_t>(&slot - cars_.data())] = d;
    if (engine::WheelSpin* wheels = slot.wheels.get()) {
        wheels->rollEvery = d < fullAnimation ? 1 : d < thirdAnimation ? 2 : 3;
    }
    // A frozen car is the ice's to remove.
    if (const CarIce* ice = slot.ice.get(); ice != nullptr && ice->canFreezeNow) {
        return Fate::Keep;
    }
    if (p.y < kFallen) {
        return Fate::Fallen;
    }
    const bool yanked = (slot.patrol && slot.patrol->CanMoveToPlayer) ||
                        (slot.gangster && slot.gangster->CanMoveToPlayer);
    // Returning here leaves lastDistance and the stuck timer as they were, so time in the air does
    // not count as standing still.
    if (yanked) {
        return Fate::Keep;  // it is flying; its own recovery brings it back
    }
    // Beyond the radius a car heading away and out of sight goes; one on its way in stays.
    const bool leaving = d > slot.lastDistance;
    slot.lastDistance = d;
    // Past outer a car goes even in plain sight. With radius 100 and outer 300, an unseen car at
    // 150 goes if it was at 140 at the last check and stays if it was at 160.
    if (d > outer || (d > radius && leaving && !view_.Sees(runtime(), p, kCarRadius, true))) {
        return Fate::Far;
    }
    const engine::NavMeshAgent* agent = slot.agent.get();
    const bool off = agent != nullptr && agent->isActiveAndEnabled() && !agent->isOnNavMesh();
    offMesh_ += off ? 1 : 0;
    // Timed even while the car is in view, so one stuck there goes at the first check that finds
    // it out of sight.
    const bool stuck = Stuck(slot.progressAt, slot.still, p, dt);
    if ((off || stuck) && !view_.Sees(runtime(), p, kCarRadius, true)) {
        return off ? Fate::OffMesh : Fate::Stuck;
    }
    return Fate::Keep;
}

// Follows CheckCar, except that a thrown walker is not simply kept: it can go for falling or
// distance like the others, or as Thrown once it is unseen.
CityPopulation::Fate CityPopulation::CheckWalker(WalkerSlot& slot, float dt, float radius,
                                                 float outer) {
    engine::GameObject* o = slot.object.get();
    if (!InPlay(o)) {
        return Fate::Keep;
    }
    const engine::Vector3 p = o->transform()->position();
    const float d = FlatDistance(p);
    ++walkersActive_;
    walkersNear_ += d < radius * 0.75f ? 1 : 0;
    if (p.y < kFallen) {
        return Fate::Fallen;
    }
    const bool thrown = slot.walk && slot.walk->CanMoveToPlayer;
    const bool leaving = d > slot.lastDistance;
    slot.lastDistance = d;
    if (d > outer || (d > radius && leaving && !view_.Sees(runtime(), p, 1.0f, true))) {
        return Fate::Far;
    }
    const engine::NavMeshAgent* agent = slot.agent.get();
    const bool off =
        !thrown && agent != nullptr && agent->isActiveAndEnabled() && !agent->isOnNavMesh();
    offMesh_ += off ? 1 : 0;
    // The short circuit leaves the stuck timer alone while the walker is thrown.
    const bool stuck = !thrown && Stuck(slot.progressAt, slot.still, p, dt);
    // A walker the rope threw stays a loose body until nobody sees it.
    if ((thrown || off || stuck) && !view_.Sees(runtime(), p, 1.0f, true)) {
        return thrown ? Fate::Thrown : off ? Fate::OffMesh : Fate::Stuck;
    }
    return Fate::Keep;
}

// Taking out and bringing back --------------------------------------------------------------------

void CityPopulation::RecycleCar(CarSlot& slot) {
    // Puts back what a yank may have changed, so that PlaceCar can set the car out again without
    // caring why it was taken out.
    engine::GameObject* o = slot.object.get();
    if (o == nullptr) {
        return;
    }
    ++recycled_;
    o->SetActive(false);
    if (Patrol* p = slot.patrol.get()) {
        // Drops pending delayed calls, which could otherwise change the car after this reset.
        p->CancelInvoke();
        // Left set, this flag would make CheckCar keep the car as yanked, and Pace would treat it
        // as an obstacle and give it no speed.
        p->CanMoveToPlayer = false;
        if (engine::GameObject* boosters = p->Boosters.get()) {
            boosters->SetActive(true);
        }
    }
    if (WayPointsMovement* g = slot.gangster.get()) {
        g->CancelInvoke();
        g->CanMoveToPlayer = false;
        g->curTime = 0.0f;
        if (engine::GameObject* boosters = g->Boosters.get()) {
            boosters->SetActive(true);
        }
        if (auto* c = o->GetComponent<engine::CharacterController>()) {
            c->SetEnabled(true);
        }
    }
    if (auto* body = o->GetComponent<engine::Rigidbody>()) {
        // Held and stopped, so the car does not carry its old motion into its next placing.
        body->isKinematic = true;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    if (engine::NavMeshAgent* a = slot.agent.get()) {
        a->SetEnabled(true);
    }
}

void CityPopulation::RecycleWalker(WalkerSlot& slot) {
    engine::GameObject* o = slot.object.get();
    if (o == nullptr) {
        return;
    }
    ++recycled_;
    o->SetActive(false);
    // A walker the rope threw is whole again: body held, collider, animation and agent back.
    if (PedestrianWalk* w = slot.walk.get()) {
        w->CancelInvoke();
        // Left set, this flag would have CheckWalker recycle the walker as thrown once out of
        // sight, and PoseWalkers would leave its animator alone.
        w->CanMoveToPlayer = false;
    }
    if (auto* body = o->GetComponent<engine::Rigidbody>()) {
        body->isKinematic = true;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    if (auto* capsule = o->GetComponent<engine::CapsuleCollider>()) {
        capsule->SetEnabled(true);
    }
    if (auto* animator = o->GetComponentInChildren<engine::Animator>(true)) {
        animator->SetEnabled(true);
    }
    if (engine::NavMeshAgent* a = slot.agent.get()) {
        a->SetEnabled(true);
    }
}

void CityPopulation::RebuildLost() {
    // One a check at most: a lost car or walker comes back a little later, out of sight.
    for (size_t i = 0; i < cars_.size(); ++i) {
        if (cars_[i].object.get() == nullptr && replaceCar) {
            // When the callback returns nothing the slot stays lost, and the return below still
            // ends the attempt for this check, so the same slot is tried first next time.
            if (engine::GameObject* car = replaceCar(i, cars_[i].gangsterCar)) {
                cars_[i].object = car;
                // Must follow the new object reference, or the parts would be taken from the lost
                // one. The slot keeps its cruise speed.
                TakeParts(cars_[i]);
                car->SetActive(false);
                ++rebuilt_;
            }
            return;
        }
    }
    // Walkers get their turn only at a check where no lost car was waiting for replaceCar.
    for (size_t i = 0; i < walkers_.size(); ++i) {
        if (walkers_[i].object.get() == nullptr && replaceWalker) {
            if (engine::GameObject* walker = replaceWalker(i)) {
                walkers_[i].object = walker;
                TakeParts(walkers_[i]);
                walker->SetActive(false);
                ++rebuilt_;
            }
            return;
        }
    }
}

// Compares squared flat distances, within one kind only. It tests activeSelf, so cars staged under
// a group still switched off hold their places too, while the car or walker being placed is off
// and does not crowd itself.
bool CityPopulation::Crowded(const engine::Vector3& p, bool cars) const {
    const float spacing = cars ? carSpacing : walkerSpacing;
    const float spacing2 = spacing * spacing;
    const auto near = [&](const engine::GameObject* o) {
        if (o == nullptr || !o->activeSelf()) {
            return false;
        }
        const engine::Vector3 q = o->transform()->position();
        return (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z) < spacing2;
    };
    if (cars) {
        return std::any_of(cars_.begin(), cars_.end(),
                           [&](const CarSlot& s) { return near(s.object.get()); });
    }
    return std::any_of(walkers_.begin(), walkers_.end(),
                       [&](const WalkerSlot& s) { return near(s.object.get()); });
}

// Draws at random from the grid entries in the distance band. False means that the band was empty
// or that no draw passed, not that no free spot exists; spot is then left as it was.
bool CityPopulation::PickSpot(const SpawnGrid& grid, float minDistance, float maxDistance,
                              bool cars, bool anyOpen, SpawnGrid::Entry& spot) {
    candidates_.clear();
    grid.Query(view_.position(), minDistance, maxDistance, candidates_);
    if (candidates_.empty()) {
        return false;
    }
    // With a far distance of 200, a spot more than 160 away counts as hidden without asking the
    // view.
    const float fogged = view_.farDistance() * kFogged;
    for (int t = 0; t < kSpotTries; ++t) {
        const auto pick = static_cast<size_t>(random_.Next() % candidates_.size());
        const SpawnGrid::Entry& e = candidates_[pick];
        // LeavingView looks the entry's loop up in rings_, so it must not be asked about a
        // sidewalk entry; the test of cars in front sees to that. Both tests hold even when
        // anyOpen waives the one for sight.
        if (Crowded(e.position, cars) || (cars && LeavingView(e))) {
            continue;
        }
        const bool hidden = anyOpen || FlatDistance(e.position) > fogged ||
                            !view_.Sees(runtime(), e.position, cars ? kCarRadius : 1.0f, true);
        if (hidden) {
            // Copied out, because the next query reuses candidates_.
            spot = e;
            return true;
        }
    }
    return false;
}

bool CityPopulation::LeavingView(const SpawnGrid::Entry& e) const {
    // A car brought out near the edge heading away would be gone again at once.
    const Loop& ring = rings_[static_cast<size_t>(e.loop)];
    const engine::Vector3& next =
        ring.points[(static_cast<size_t>(e.index) + 1) % ring.points.size()];
    const engine::Vector3 way{next.x - e.position.x, 0.0f, next.z - e.position.z};
    const engine::Vector3 home{view_.position().x - e.position.x, 0.0f,
                               view_.position().z - e.position.z};
    // True when the way to the next point turns more than about 107 degrees from the way to the
    // camera. With the camera due east, a road west gives -1 and is refused, while a road north
    // gives 0 and is allowed.
    return engine::Vector3::Dot(way.normalized(), home.normalized()) < -0.3f;
}

// Gives the slot its route and pose while the object is still off and switches it on last, so the
// car is not active with an old route or at its old place. The callers make sure that the object
// exists.
void CityPopulation::PlaceCar(CarSlot& slot, const SpawnGrid::Entry& spot) {
    const Loop& ring = rings_[static_cast<size_t>(spot.loop)];
    const int n = static_cast<int>(ring.points.size());
    // Wraps at the end of the ring: from point 4 of 5 the next is 0.
    const int next = (spot.index + 1) % n;
    engine::GameObject* o = slot.object.get();
    engine::Vector3 at = spot.position;
    if (WayPointsMovement* g = slot.gangster.get()) {
        at.y += kGangsterHeight;
        g->waypoint = ring.objects;
        g->currentWaypoint = next;
        g->curTime = 0.0f;
    }
    if (Patrol* p = slot.patrol.get()) {
        p->points = ring.objects;
        p->destPoint = next;
    }
    o->transform()->SetPositionAndRotation(
        at, Facing(spot.position, ring.points[static_cast<size_t>(next)]));
    // Tracking starts afresh here; otherwise the first check would compare the car with the place
    // it was taken from.
    slot.last = slot.progressAt = at;
    slot.still = 0.0f;
    slot.lastDistance = FlatDistance(at);
    o->SetActive(true);
}

void CityPopulation::PlaceWalker(WalkerSlot& slot, const SpawnGrid::Entry& spot) {
    const Loop& loop = sidewalks_[static_cast<size_t>(spot.loop)];
    const int n = static_cast<int>(loop.points.size());
    // Half the people go round the block the other way.
    const bool backwards = (random_.Next() & 1u) != 0u;
    // The reversed list holds point k at n - 1 - k, so the point before index lies at n - index.
    // With 4 points and index 1 that is 3, which holds point 0; index 0 gives 4 % 4 = 0, which
    // holds point 3. The heading below reads the same point by its forward index.
    const int next = backwards ? (n - spot.index) % n : (spot.index + 1) % n;
    const engine::Vector3 towards =
        loop.points[static_cast<size_t>(backwards ? (spot.index - 1 + n) % n : next)];
    engine::GameObject* o = slot.object.get();
    if (PedestrianWalk* w = slot.walk.get()) {
        w->points = backwards ? loop.reversed : loop.objects;
        w->destPoint = next;
    }
    o->transform()->SetPositionAndRotation(spot.position, Facing(spot.position, towards));
    slot.progressAt = spot.position;
    slot.still = 0.0f;
    slot.lastDistance = FlatDistance(spot.position);
    o->SetActive(true);
}

void CityPopulation::StageCars(float radius) {
    // Cars of a group not yet switched on wait round the camera; set out again when the
    // camera has moved far since.
    if (staged_ && engine::Vector3::Distance(stagedAround_, view_.position()) < radius * 0.4f) {
        // With a radius of 100, the camera must be at least 40 from where the cars were last set
        // out before they are set out again.
        return;
    }
    bool anyWaiting = false;
    for (CarSlot& slot : cars_) {
        engine::GameObject* o = slot.object.get();
        const engine::GameObject* group = slot.group.get();
        if (o == nullptr || group == nullptr || group->activeInHierarchy()) {
            continue;
        }
        anyWaiting = true;
        // All waiting cars go off before the first is placed, so Crowded does not count places
        // they are about to leave.
        o->SetActive(false);
    }
    if (!anyWaiting) {
        return;
    }
    staged_ = true;
    stagedAround_ = view_.position();
    int placed = 0;
    // Halved in whole numbers and doubled again in the cap: 9 wanted gives a share of 4 and at
    // most 8 cars set out.
    const int share = std::max(1, carsWanted / 2);
    for (CarSlot& slot : cars_) {
        const engine::GameObject* group = slot.group.get();
        if (slot.object.get() == nullptr || group == nullptr || group->activeInHierarchy() ||
            placed >= share * 2) {
            continue;
        }
        SpawnGrid::Entry spot;
        // A car that finds no spot stays switched off, and FillCars can bring it out once its
        // group is on.
        if (PickSpot(ringGrid_, kOpeningNearest, radius * 0.9f, true, true, spot)) {
            PlaceCar(slot, spot);
            ++placed;
        }
    }
}

// Brings cars out of the pool until carsWanted are active or this check's allowance is used up. It
// relies on the counts CheckCar has just made and keeps carsActive_ up to date itself.
void CityPopulation::FillCars(float radius) {
    // While the scene opens (behind the fade) the streets fill anywhere at once.
    const bool settling = age_ < settleTime;
    const int most = settling ? carsWanted : kBringOutPerCheck;
    int brought = 0;
    for (CarSlot& slot : cars_) {
        if (carsActive_ >= carsWanted || brought >= most) {
            return;
        }
        engine::GameObject* o = slot.object.get();
        const engine::GameObject* group = slot.group.get();
        // Cars in a group still switched off are left to StageCars. A car without a parent is
        // passed over here, unlike a walker.
        if (o == nullptr || o->activeSelf() || group == nullptr || !group->activeInHierarchy()) {
            continue;
        }
        SpawnGrid::Entry spot;
        // Far out of sight first; where that finds nothing (the edge of the city, a long
        // straight street) nearer, still out of sight.
        // Into the fog too, beyond the radius: a car coming out of it drives into the streets.
        const float farthest = std::max(radius * 0.95f, outerRadius() * 0.92f);
        // The first search to find a spot wins. With radius 100 and outer radius 300, farthest is
        // the larger of 95 and 276; at 276 the car is still inside the outer radius and is not
        // taken out for distance alone.
        if ((settling && PickSpot(ringGrid_, kOpeningNearest, radius * 0.9f, true, true, spot)) ||
            PickSpot(ringGrid_, radius * spawnShare, farthest, true, false, spot) ||
            PickSpot(ringGrid_, kHiddenNearest, farthest, true, false, spot)) {
            PlaceCar(slot, spot);
            ++carsActive_;
            ++brought;
        } else {
            return;  // no free spot for this car, none for the next either
        }
    }
}

// Same scheme as FillCars, but radius is the walkers' own and the spots stay inside it, so no
// walker starts in the band beyond.
void CityPopulation::FillWalkers(float radius) {
    const bool settling = age_ < settleTime;
    const int most = settling ? walkersWanted : kBringOutPerCheck;
    int brought = 0;
    for (WalkerSlot& slot : walkers_) {
        if (walkersActive_ >= walkersWanted || brought >= most) {
            return;
        }
        engine::GameObject* o = slot.object.get();
        const engine::GameObject* group = slot.group.get();
        if (o == nullptr || o->activeSelf() || (group != nullptr && !group->activeInHierarchy())) {
            continue;
        }
        SpawnGrid::Entry spot;
        if ((settling &&
             PickSpot(sidewalkGrid_, kOpeningNearest, radius * 0.9f, false, true, spot)) ||
            PickSpot(sidewalkGrid_, radius * spawnShare, radius * 0.95f, false, false, spot) ||
            PickSpot(sidewalkGrid_, kHiddenNearest, radius * 0.95f, false, false, spot)) {
            PlaceWalker(slot, spot);
            ++walkersActive_;
            ++brought;
        } else {
            return;
        }
    }
}

// Keeping the traffic apart -----------------------------------------------------------------------

float CityPopulation::TurnSpeed(const CarSlot& slot, float cruise) const {
    // Finds the speed limit for the bend ahead. A car without a Patrol, with fewer than three
    // points or with a missing corner object keeps its cruise speed, as it does through bends
    // under 35 degrees.
    const Patrol* p = slot.patrol.get();
    if (p == nullptr || p->points.size() < 3) {
        return cruise;
    }
    // The waypoint driven to is the one before destPoint; the turn is made there.
    const int n = static_cast<int>(p->points.size());
    // Adding n keeps the remainder from going negative: with 5 points and destPoint 0, the corner
    // is 4, the point before it 3 and the one after it 0.
    const int at = (p->destPoint - 1 + n) % n;
    const engine::GameObject* corner = p->points[static_cast<size_t>(at)].get();
    const engine::GameObject* before = p->points[static_cast<size_t>((at - 1 + n) % n)].get();
    const engine::GameObject* after = p->points[static_cast<size_t>(p->destPoint % n)].get();
    if (corner == nullptr || before == nullptr || after == nullptr) {
        return cruise;
    }
    const engine::Vector3 c = corner->transform()->position();
    engine::Vector3 in = c - before->transform()->position();
    engine::Vector3 out = after->transform()->position() - c;
    // Flattened so that a change of slope does not count as a turn.
    in.y = out.y = 0.0f;
    if (in.sqrMagnitude() < 1e-4f || out.sqrMagnitude() < 1e-4f ||
        engine::Vector3::Angle(in, out) < 35.0f) {
        return cruise;
    }
    const float toCorner = engine::Vector3::Distance(slot.object->transform()->position(), c);
    // Speed falls in a straight line from 20 to 4 before the corner. With a cruise speed of 10 and
    // a cornerSpeed of 4, a car 12 away gets a share of 0.5 and a speed of 7.
    const float slowing = engine::Mathf::Clamp01((toCorner - 4.0f) / 16.0f);
    return cornerSpeed + (cruise - cornerSpeed) * slowing;
}

// Gathers everything in play as movers, solves their spacing, then writes speeds back to the cars
// that drive. moverCar_ runs parallel to the movers, so each Add needs its push_back, in the same
// order.
void CityPopulation::Pace() {
    spacing_.Clear();
    moverCar_.clear();
    for (size_t i = 0; i < cars_.size(); ++i) {
        const CarSlot& slot = cars_[i];
        const engine::GameObject* o = slot.object.get();
        if (!InPlay(o)) {
            continue;
        }
        const engine::Transform* t = o->transform();
        engine::Vector3 heading = t->forward();
        heading.y = 0.0f;
        const float length = heading.magnitude();
        // A car standing on its nose or tail has almost no flat heading. It gets a zero one
        // instead of a division by nearly nothing, and counts as not driving.
        heading = length > 1e-3f ? heading / length : engine::Vector3{};
        const bool yanked = (slot.patrol && slot.patrol->CanMoveToPlayer) ||
                            (slot.gangster && slot.gangster->CanMoveToPlayer);
        const bool frozen = slot.ice && slot.ice->canFreezeNow;
        const bool drives = !yanked && !frozen && length > 1e-3f;
        // Yanked and frozen cars are still added, at speed 0, so that the others take them into
        // account; the -1 below keeps the last loop from writing them a speed.
        spacing_.Add({t->position(), heading, kCarRadius, drives ? slot.cruise : 0.0f});
        moverCar_.push_back(drives ? static_cast<int>(i) : -1);
    }
    for (const WalkerSlot& slot : walkers_) {
        if (const engine::GameObject* o = slot.object.get(); InPlay(o)) {
            spacing_.Add({o->transform()->position(), {}, kWalkerRadius, 0.0f});
            moverCar_.push_back(-1);
        }
    }
    // An inactive hero is left out, so traffic does not brake for a body that is not there.
    if (const engine::GameObject* hero = hero_.get(); InPlay(hero)) {
        spacing_.Add({hero->transform()->position(), {}, kHeroRadius, 0.0f});
        moverCar_.push_back(-1);
    }
    // Must come after the last Add and before the allowed speeds are read.
    spacing_.Solve();
    for (int m = 0; m < spacing_.count(); ++m) {
        const int car = moverCar_[static_cast<size_t>(m)];
        if (car < 0) {
            continue;
        }
        const CarSlot& slot = cars_[static_cast<size_t>(car)];
        // The lower limit wins: a car with a clear road still slows for a corner, and one in a
        // queue stays slow on the straight.
        const float speed = std::min(spacing_.allowedSpeed(m), TurnSpeed(slot, slot.cruise));
        if (engine::NavMeshAgent* a = slot.agent.get()) {
            a->speed = speed;
        }
        if (WayPointsMovement* g = slot.gangster.get()) {
            g->patrolSpeed = speed;
        }
    }
}

// The dump ------------------------------------------------------------------------------------

void CityPopulation::DumpState(engine::DumpWriter& out) const {
    // The radii are worked out now from the last refreshed view, while the active, near and
    // off-mesh counts date from the last check. The recycled and rebuilt figures are running
    // totals, and the five reasons split the recycled total over cars and walkers together.
    out.Field("simulationRadius", simulationRadius());
    out.Field("outerRadius", outerRadius());
    out.Field("cameraX", view_.position().x);
    out.Field("cameraY", view_.position().y);
    out.Field("cameraZ", view_.position().z);
    out.Field("carsActive", carsActive_);
    out.Field("carsNear", carsNear_);
    out.Field("walkersActive", walkersActive_);
    out.Field("walkersNear", walkersNear_);
    out.Field("agentsOffMesh", offMesh_);
    out.Field("recycled", recycled_);
    out.Field("recycledFar", recycledFor_[static_cast<int>(Fate::Far)]);
    out.Field("recycledStuck", recycledFor_[static_cast<int>(Fate::Stuck)]);
    out.Field("recycledOffMesh", recycledFor_[static_cast<int>(Fate::OffMesh)]);
    out.Field("recycledFallen", recycledFor_[static_cast<int>(Fate::Fallen)]);
    out.Field("recycledThrown", recycledFor_[static_cast<int>(Fate::Thrown)]);
    out.Field("rebuilt", rebuilt_);
    out.Field("metresDriven", metresDriven_);
}

}  // namespace game
