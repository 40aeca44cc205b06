/*
 * Drives a car round its route and recovers it after a yank. Update runs RouteStep each frame
 * until MoveToPlayer hands the car to its rigid body and sets CanMoveToPlayer, which keeps Update
 * out. Timers then bring it back: ResetRope after half a second, and DisableDamage after three,
 * which calls ResetControl, which in turn schedules ResetPosition a second later. DestroyCar is
 * the separate end: it leaves a wreck, reports to the mission through CheckLevel and removes the
 * object.
 */
#include "city/WayPointsMovement.h"

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "platform/kits/ContactDamage.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "ui/PlayUI.h"

namespace game {
namespace {

constexpr float kBlastForce = 10000.0f;
constexpr float kBlastRadius = 100.0f;
constexpr float kBlastLift = 10.0f;
constexpr float kPullPerMetre = 500.0f;
constexpr float kArrived = 0.5f;
constexpr float kRoadHeight = 0.92f;  // the car's pivot above the road

bool CountsCars(int mission) {
    return mission == 4 || mission == 10 || mission == 14;
}

}  // namespace

// Invoke finds its method by these strings, so a name changed here has to change in the Invoke
// calls too.
WayPointsMovement::WayPointsMovement() {
    Bind("ResetRope", &WayPointsMovement::ResetRope);
    Bind("DisableDamage", &WayPointsMovement::DisableDamage);
    Bind("ResetControl", &WayPointsMovement::ResetControl);
    Bind("ResetPosition", &WayPointsMovement::ResetPosition);
    Bind("DestroyCar", &WayPointsMovement::DestroyCar);
    Bind("CheckLevel", &WayPointsMovement::CheckLevel);
}

void WayPointsMovement::Start() {
    character = GetComponent<engine::CharacterController>();
}

void WayPointsMovement::Update() {
    // ResetControl clears only the first flag; nothing here clears IsFreezed, so a frozen car
    // stays off its route.
    if (CanMoveToPlayer || IsFreezed) {
        return;
    }
    // The range test also covers an empty route, which drives nowhere. Without loop the car stays
    // at its last waypoint.
    if (currentWaypoint >= 0 && static_cast<size_t>(currentWaypoint) < waypoint.size()) {
        RouteStep();
    } else if (loop) {
        currentWaypoint = 0;  // driving resumes on the next frame
    }
}

void WayPointsMovement::RouteStep() {
    const engine::GameObject* point = waypoint[static_cast<size_t>(currentWaypoint)].get();
    engine::Transform* t = transform();
    if (point == nullptr) {
        ++currentWaypoint;  // a waypoint removed from the scene is passed over
        return;
    }
    // 1. The goal on the flat, at the car's own height.
    engine::Vector3 goal = point->transform()->position();
    const engine::Vector3 here = t->position();
    // Levelling the goal keeps a height difference from delaying arrival or pitching the car up or
    // down.
    goal.y = here.y;
    const engine::Vector3 offset = goal - here;
    const engine::Clock& clock = runtime().time();
    // 2. Arrived: wait there, neither moving nor turning.
    if (offset.magnitude() < kArrived) {
        const auto now = static_cast<float>(clock.time);
        if (curTime == 0.0f) {
            curTime = now;
        }
        // With a pause of 2, a car arriving at time 10 moves on in the first frame at or after 12.
        // A pause of 0 passes in the frame of arrival, since 0 >= 0.
        if (now - curTime >= pauseDuration) {
            curTime = 0.0f;
            ++currentWaypoint;
        }
        return;
    }
    // 3. Turn towards the goal and drive at it.
    const float dt = clock.deltaTime;
    // The fraction is of the turn still left: at 60 frames a second and a factor of 6 it is about
    // a tenth per frame, so turning eases off as the car lines up. The offset is at least kArrived
    // long here, so it has a direction.
    t->SetRotation(engine::Quaternion::Slerp(
        t->rotation(), engine::Quaternion::LookRotation(offset), dt * dampingLook));
    if (engine::CharacterController* c = character.get()) {
        // Movement follows the offset, not the car's heading, so the car closes on the goal even
        // while still turning.
        c->Move(offset.normalized() * (patrolSpeed * dt));
    }
}

void WayPointsMovement::MoveToPlayer(const engine::Vector3& target,
                                     const engine::Vector3& hitPosition) {
    // 1. Remember the hero; the capsule gives way to the car's own body under physics.
    TargetPosition = target;
    if (engine::CharacterController* c = character.get()) {
        c->SetEnabled(false);
    }
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body != nullptr) {
        // This comes before the forces, because a kinematic body does not respond to them.
        body->isKinematic = false;
        // 2. The blast at the hit point, then the pull towards the hero.
        body->AddExplosionForce(kBlastForce, hitPosition, kBlastRadius, kBlastLift,
                                engine::ForceMode::Impulse);
        // The pull grows with distance: from 20 units away it is 20 * 500 = 10000, as large as
        // kBlastForce.
        body->AddForce((TargetPosition - transform()->position()) * kPullPerMetre,
                       engine::ForceMode::Impulse);
    }
    // 3. It hurts what it hits while it flies.
    SetDamage(true);
    if (engine::GameObject* boosters = Boosters.get()) {
        boosters->SetActive(false);
    }
    CanMoveToPlayer = true;
    // 4. A frozen car stays a loose block of ice: no release, no recovery.
    if (!IsFreezed) {
        Invoke("ResetRope", 0.5f);
        Invoke("DisableDamage", 3.0f);
    }
}

void WayPointsMovement::ResetRope() {
    if (Player* rope = Player::Instance) {
        rope->ResetRope();
    }
}

void WayPointsMovement::DisableDamage() {
    SetDamage(false);
    ResetControl();
}

// Undoes MoveToPlayer: capsule on, body kinematic and still, damage off, boosters showing.
// Clearing CanMoveToPlayer lets the route resume at the next Update, before ResetPosition corrects
// the height.
void WayPointsMovement::ResetControl() {
    if (engine::CharacterController* c = character.get()) {
        c->SetEnabled(true);
    }
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->isKinematic = true;
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    SetDamage(false);
    CanMoveToPlayer = false;
    if (engine::GameObject* boosters = Boosters.get()) {
        boosters->SetActive(true);
    }
    Invoke("ResetPosition", 1.0f);
}

void WayPointsMovement::ResetPosition() {
    // Back on the road after the flight, upright and keeping its heading.
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    p.y = kRoadHeight;
    // Landed on a roof: straight down would be inside the building, so the car goes back to
    // the last waypoint it passed instead.
    if (InsideBuilding(p)) {
        const int count = static_cast<int>(waypoint.size());
        // Wraps backwards round the route: with 4 waypoints, currentWaypoint 0 gives ((-1) + 4) %
        // 4 = 3, the last one. An empty route gives -1, and the car then keeps the spot straight
        // below.
        const int last = count > 0 ? ((currentWaypoint - 1) % count + count) % count : -1;
        if (const engine::GameObject* back =
                last >= 0 ? waypoint[static_cast<size_t>(last)].get() : nullptr) {
            p = back->transform()->position();
            p.y = kRoadHeight;
        }
    }
    // A car left pointing straight up or down has no flat heading, so it takes the identity
    // rotation instead.
    engine::Vector3 ahead = t->forward();
    ahead.y = 0.0f;
    t->SetPositionAndRotation(p, ahead.sqrMagnitude() > 1e-4f
                                     ? engine::Quaternion::LookRotation(ahead)
                                     : engine::Quaternion::identity());
}

// A half-unit sphere on the rope layer, triggers ignored, stands for the car's spot. The result
// list is a member so its storage is reused between calls.
bool WayPointsMovement::InsideBuilding(const engine::Vector3& p) {
    touching_.reserve(8);
    engine::Physics::OverlapSphere(runtime(), p, 0.5f, touching_,
                                   engine::LayerMask::Layer(layers::RopeInteraction),
                                   engine::QueryTriggerInteraction::Ignore);
    return !touching_.empty();
}

void WayPointsMovement::DestroyCar() {
    // A second call must not leave another wreck or count the car twice.
    if (isDestroyed) {
        return;
    }
    isDestroyed = true;
    const engine::Transform* t = transform();
    if (!explodedBody.empty()) {
        explodedBodyInstance = engine::Resources::Of(runtime()).Instantiate(
            runtime(), explodedBody, t->position(), t->rotation());
    }
    CheckLevel();
    runtime().Destroy(gameObject());
}

void WayPointsMovement::CheckLevel() {
    LevelManager* director = LevelManager::Instance;
    if (director == nullptr || !CountsCars(director->SelectedMission)) {
        return;
    }
    if (PlayUI* hud = PlayUI::Instance) {
        hud->UpdateCarsHitText();
    }
    ++director->TotalCarsHitted;
    const GameManager* manager = GameManager::Instance();
    // Equality makes the level complete on the car that reaches the target; with a target of 5, a
    // sixth car does not report it again.
    if (manager != nullptr && manager->SelectedLevel != nullptr &&
        director->TotalCarsHitted == manager->SelectedLevel->TotalCarsToHit) {
        if (PlayUI* hud = PlayUI::Instance) {
            hud->SetLevelCompleteNow();
        }
    }
}

void WayPointsMovement::SetDamage(bool on) {
    if (engine::ContactDamage* damage = GetComponent<engine::ContactDamage>()) {
        damage->CanDamage = on;
    }
}

}  // namespace game
