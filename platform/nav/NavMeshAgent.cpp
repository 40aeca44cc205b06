/*
 * Couples a game object to a NavAgentSim, which holds the position, path and velocity on the mesh.
 * Awake finds the service and creates the simulation, OnEnable registers the agent, and NavMesh
 * then calls Simulate, which places the agent if needed, takes in outside moves of the object,
 * steps, and writes the result back. written_ remembers the position last given to the object, so
 * a difference from it reveals a move made elsewhere. baseOffset is subtracted from positions
 * going into the simulation and added to those coming out.
 */
#include "platform/nav/NavMeshAgent.h"

#include <string>

#include "platform/nav/NavAgentSim.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQueryContext.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// The object counts as moved by someone else beyond this (squared, in units).
constexpr float kMovedSqr = 1e-6f;
// corners() returns a reference, so the case without a path needs an empty vector that outlives
// the call.
const std::vector<Vector3> kNoCorners;

}  // namespace

// Defined here and not in the header, where NavAgentSim is only declared: unique_ptr needs the
// full type to destroy it.
NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    // navMesh_ is null when the service was destroyed first, as its destructor clears the pointer.
    // sim_ is still alive in this body, and RemoveAgent uses it.
    if (registered_ && navMesh_ != nullptr) {
        navMesh_->RemoveAgent(this);
    }
}

void NavMeshAgent::Awake() {
    navMesh_ = runtime().FindService<NavMesh>();
    if (navMesh_ == nullptr) {
        Log::Error("NAV", "agent " + gameObject()->path() + " has no navigation mesh service");
        return;
    }
    // Created only when the service was found. Without it OnEnable returns early, so a registered
    // agent has a simulation.
    sim_ = std::make_unique<NavAgentSim>(navMesh_->settings().maxPathPolygons);
}

void NavMeshAgent::OnEnable() {
    if (navMesh_ == nullptr || registered_) {
        return;
    }
    navMesh_->AddAgent(this);
    registered_ = true;
    // Placement waits for the next Simulate or explicit call, by which time a pending build can
    // have run.
    needsPlacement_ = true;
    placementWarned_ = false;
    // Starts level with the current setting, so the first frame is not taken for position updates
    // being switched back on.
    wasUpdatingPosition_ = updatePosition;
}

void NavMeshAgent::OnDisable() {
    if (navMesh_ == nullptr || !registered_) {
        return;
    }
    navMesh_->RemoveAgent(this);
    registered_ = false;
    sim_->Unplace();
}

bool NavMeshAgent::Usable(const char* operation) {
    if (navMesh_ != nullptr && registered_ && isActiveAndEnabled()) {
        // A rebuild here places the registered agents again, this one included, so placed() is
        // worth reading only afterwards.
        navMesh_->EnsureBuilt();
        // An explicit call looks for the mesh again where the object stands now.
        needsPlacement_ = needsPlacement_ || !sim_->placed();
        if (TryPlace()) {
            return true;
        }
    }
    Log::Error("NAV", std::string(operation) +
                          " can only be called on an active agent that has been placed on a "
                          "navigation mesh (" +
                          gameObject()->path() + ")");
    return false;
}

bool NavMeshAgent::TryPlace() {
    if (sim_->placed()) {
        return true;
    }
    // While no mesh is ready the attempt is not used up, so an agent enabled early is placed once
    // one exists.
    if (!needsPlacement_ || !navMesh_->context().ready()) {
        return false;
    }
    // Spent whether or not the search succeeds, so an agent far from the mesh does not search
    // again on each frame.
    needsPlacement_ = false;
    // The search starts from the foot of the object: with baseOffset 0.5, an object at height 1.5
    // looks for the mesh around height 1.0.
    const Vector3 at = transform()->position() - Vector3::up() * baseOffset;
    if (!sim_->Place(navMesh_->context(), at, navMesh_->settings().placementExtents)) {
        // The flag is reset only in OnEnable, so repeated failures after rebuilds or calls give
        // one warning per enable.
        if (!placementWarned_) {
            Log::Warning("NAV", "agent " + gameObject()->path() +
                                    " is not close enough to the navigation mesh");
            placementWarned_ = true;
        }
        return false;
    }
    if (updatePosition) {
        // Recorded together with the write, otherwise FollowTransform would take this snap to the
        // mesh for an outside move.
        written_ = sim_->position() + Vector3::up() * baseOffset;
        transform()->SetPosition(written_);
    }
    return true;
}

// Paths ----------------------------------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Usable("SetDestination")) {
        return false;
    }
    // Kept as given and projected onto the mesh only when the request is served. A target far from
    // the mesh therefore still returns true here, and the path is dropped later.
    sim_->destination = target;
    navMesh_->RequestPath(this);
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return sim_ != nullptr ? sim_->destination : transform()->position();
}

void NavMeshAgent::ResetPath() {
    if (sim_ == nullptr) {
        return;
    }
    if (navMesh_ != nullptr) {
        navMesh_->CancelRequest(this);
    }
    // CancelRequest clears only the queued flag. Left set, pending would report a path that no
    // request is going to deliver.
    sim_->pending = false;
    sim_->ClearPath();
}

bool NavMeshAgent::pathPending() const {
    return sim_ != nullptr && registered_ && sim_->pending;
}

bool NavMeshAgent::hasPath() const {
    return sim_ != nullptr && registered_ && sim_->hasPath();
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return hasPath() ? sim_->status() : NavMeshPathStatus::PathInvalid;
}

float NavMeshAgent::remainingDistance() const {
    if (sim_ == nullptr || !registered_ || !sim_->placed() || sim_->pending) {
        return Mathf::Infinity;
    }
    return sim_->RemainingDistance(navMesh_->context());
}

const std::vector<Vector3>& NavMeshAgent::corners() const {
    if (!hasPath()) {
        return kNoCorners;
    }
    return sim_->Corners(navMesh_->context());
}

Vector3 NavMeshAgent::velocity() const {
    return sim_ != nullptr && registered_ ? sim_->velocity() : Vector3{};
}

bool NavMeshAgent::isOnNavMesh() const {
    return sim_ != nullptr && registered_ && sim_->placed();
}

// Placement ------------------------------------------------------------------------------------

bool NavMeshAgent::Warp(const Vector3& position) {
    // Usable is not asked here because it demands an agent already on the mesh or near it, and
    // Warp is also the way to bring in one that is neither.
    if (navMesh_ == nullptr || !registered_ || !isActiveAndEnabled()) {
        Log::Error("NAV",
                   "Warp can only be called on an active agent (" + gameObject()->path() + ")");
        return false;
    }
    navMesh_->EnsureBuilt();
    const Vector3 at = position - Vector3::up() * baseOffset;
    if (!navMesh_->context().ready() ||
        !sim_->Place(navMesh_->context(), at, navMesh_->settings().placementExtents)) {
        Log::Warning(
            "NAV", "Warp of " + gameObject()->path() + " found no navigation mesh near the point");
        return false;
    }
    needsPlacement_ = false;
    if (updatePosition) {
        written_ = sim_->position() + Vector3::up() * baseOffset;
        transform()->SetPosition(written_);
    }
    return true;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (sim_ == nullptr || !sim_->placed()) {
        return transform()->position();
    }
    return sim_->position() + Vector3::up() * baseOffset;
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    if (!Usable("SetNextPosition")) {
        return;
    }
    sim_->MoveTo(navMesh_->context(), position - Vector3::up() * baseOffset);
    if (updatePosition) {
        // Read back from the simulation, since a move held to the mesh may end short of the
        // requested point.
        written_ = sim_->position() + Vector3::up() * baseOffset;
        transform()->SetPosition(written_);
    }
}

// The frame ------------------------------------------------------------------------------------

void NavMeshAgent::Simulate(float dt) {
    if (!TryPlace()) {
        return;
    }
    // Comes before the step: WriteTransform overwrites the object's position, so an outside move
    // not taken in by then would be lost.
    FollowTransform();
    if (isStopped) {
        sim_->Halt();
    } else {
        const NavAgentSteering steering{speed, acceleration, stoppingDistance, autoBraking};
        sim_->Step(navMesh_->context(), steering, dt);
    }
    WriteTransform(dt);
}

void NavMeshAgent::FollowTransform() {
    if (!updatePosition) {
        wasUpdatingPosition_ = false;
        return;
    }
    if (!wasUpdatingPosition_) {
        // Coupling switched back on: the object jumps to the simulated position.
        wasUpdatingPosition_ = true;
        written_ = sim_->position() + Vector3::up() * baseOffset;
        transform()->SetPosition(written_);
        return;
    }
    const Vector3 now = transform()->position();
    // The limit is squared, so it stands for 0.001 units: a shift of 0.002 gives 4e-6 and counts,
    // one of 0.0005 gives 2.5e-7 and is ignored as rounding.
    if ((now - written_).sqrMagnitude() > kMovedSqr) {
        // Someone else moved the object: the agent follows, held to the mesh.
        sim_->MoveTo(navMesh_->context(), now - Vector3::up() * baseOffset);
        written_ = now;
    }
}

void NavMeshAgent::WriteTransform(float dt) {
    Transform* t = transform();
    const Vector3 v = sim_->velocity();
    // Height is left out so the object stays upright on slopes. At 0.01 units per second or less
    // the heading means little, and the object keeps its facing.
    const Vector3 flat{v.x, 0.0f, v.z};
    const bool turns = updateRotation && flat.sqrMagnitude() > 1e-4f;
    // Read before the position is set, which would have the world rotation worked out anew.
    const Quaternion facing = turns ? t->rotation() : Quaternion::identity();
    if (updatePosition) {
        written_ = sim_->position() + Vector3::up() * baseOffset;
        t->SetPosition(written_);
    }
    if (turns) {
        const Quaternion goal = Quaternion::LookRotation(flat);
        // The turn is capped per step: at 120 degrees per second and a dt of 0.02 it is 2.4
        // degrees, so a quarter turn takes 38 steps.
        t->SetRotation(Quaternion::RotateTowards(facing, goal, angularSpeed * dt));
    }
}

}  // namespace engine
