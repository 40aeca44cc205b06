/*
 * Gathers walkable geometry from direct calls and source components, turns it into one Detour
 * mesh, and drives the agents that walk on it. A geometry change only raises dirty_; the next
 * frame start, query or agent operation that needs the mesh then runs Build. Build swaps the mesh
 * under the shared query context and puts the registered agents back on it. Path requests wait in
 * a queue that is drained under an iteration budget before the agents take their step, and a found
 * path is read from the context straight after its search.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/nav/NavAgentSim.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavQueryContext.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

// context_ is made from the settings_ member, which the class declares ahead of it, so it is
// already initialised here.
NavMesh::NavMesh(NavMeshBuildSettings settings)
    : settings_(settings),
      builder_(settings),
      context_(std::make_unique<NavQueryContext>(settings_)) {
    agents_.reserve(64);
    requests_.reserve(64);
}

NavMesh::~NavMesh() {
    // Agents and sources outliving the service (a test tearing down) must not call back.
    for (NavMeshAgent* agent : agents_) {
        agent->navMesh_ = nullptr;
    }
    for (NavMeshSource* source : sources_) {
        source->navMesh_ = nullptr;
    }
    // The mesh member is freed only after this body ends, so the context lets go of it while it
    // still exists.
    context_->Attach(nullptr);
}

// Geometry -------------------------------------------------------------------------------------

NavMeshSourceId NavMesh::AddTriangles(std::span<const Vector3> vertices,
                                      std::span<const int> indices, NavMeshArea area) {
    NavMeshGeometry geometry;
    if (!geometry.AddTriangles(vertices, indices, area)) {
        return 0;
    }
    // nextId_ advances only on the way out, so refused input uses up no id. Ids start at 1, which
    // leaves 0 free to mean failure.
    calls_.emplace_back(nextId_, std::move(geometry));
    MarkDirty();
    return nextId_++;
}

NavMeshSourceId NavMesh::AddBox(const Vector3& center, const Vector3& size, NavMeshArea area,
                                const Quaternion& rotation) {
    NavMeshGeometry geometry;
    if (!geometry.AddBox(center, size, rotation, area)) {
        return 0;
    }
    calls_.emplace_back(nextId_, std::move(geometry));
    MarkDirty();
    return nextId_++;
}

NavMeshSourceId NavMesh::AddGround(float minX, float minZ, float maxX, float maxZ, float y) {
    // The corner order makes both triangles face up when min is below max: for a unit square the
    // first has edges (0,0,1) and (1,0,1), whose cross product is (0,1,0).
    const std::array<Vector3, 4> corners = {Vector3{minX, y, minZ}, Vector3{minX, y, maxZ},
                                            Vector3{maxX, y, maxZ}, Vector3{maxX, y, minZ}};
    const std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
    return AddTriangles(corners, indices, NavMeshArea::Walkable);
}

void NavMesh::RemoveSource(NavMeshSourceId id) {
    // An id that matches nothing, 0 included, leaves the mesh as it is and causes no rebuild.
    const auto removed = std::erase_if(calls_, [id](const auto& c) { return c.first == id; });
    if (removed > 0) {
        MarkDirty();
    }
}

void NavMesh::ClearSources() {
    if (!calls_.empty()) {
        calls_.clear();
        MarkDirty();
    }
}

void NavMesh::AddSourceComponent(NavMeshSource* source) {
    sources_.push_back(source);
    MarkDirty();
}

void NavMesh::RemoveSourceComponent(NavMeshSource* source) {
    std::erase(sources_, source);
    MarkDirty();
}

// Building -------------------------------------------------------------------------------------

bool NavMesh::Build() {
    NavMeshGeometry geometry;
    for (const auto& [id, g] : calls_) {
        geometry.Append(g);
    }
    for (const NavMeshSource* source : sources_) {
        source->AppendGeometry(geometry);
    }
    // Cleared whatever the outcome, so geometry that yields no mesh is not built again on each
    // frame or query, only after the next change.
    dirty_ = false;
    // Must come before mesh_ is reset: the reset frees the old mesh, and the context would
    // otherwise still refer to it.
    context_->Attach(nullptr);
    mesh_ = nullptr;
    lastBuildLoaded_ = false;
    if (!cacheDirectory_.empty() && geometry.hasWalkable()) {
        // The key is taken from both the merged geometry and the settings, since the same
        // triangles built with other settings give another mesh.
        const uint64_t key = NavMeshCache::Key(geometry, settings_);
        mesh_ = NavMeshCache::Load(NavMeshCache::PathFor(cacheDirectory_, key), key, stats_);
        lastBuildLoaded_ = mesh_ != nullptr;
        if (!lastBuildLoaded_) {
            mesh_ = builder_.Build(geometry, stats_);
            // A failed build is not stored, so the same input goes through the builder again next
            // time.
            if (mesh_ != nullptr) {
                NavMeshCache::Save(cacheDirectory_, key, *mesh_);
            }
        }
    } else {
        mesh_ = builder_.Build(geometry, stats_);
    }
    context_->Attach(mesh_.get());
    if (lastBuildLoaded_) {
        Log::Info("NAV", "navigation mesh loaded from the cache: " + std::to_string(stats_.tiles) +
                             " tiles, " + std::to_string(stats_.polygons) + " polygons, " +
                             std::to_string(static_cast<int>(std::lround(stats_.milliseconds))) +
                             " ms");
    } else if (mesh_ != nullptr) {
        Log::Info("NAV", "navigation mesh built: " + std::to_string(stats_.tiles) + " tiles of " +
                             std::to_string(stats_.tilesX) + "x" + std::to_string(stats_.tilesZ) +
                             ", " + std::to_string(stats_.polygons) + " polygons, " +
                             std::to_string(static_cast<int>(std::lround(stats_.milliseconds))) +
                             " ms on " + std::to_string(stats_.threads) + " threads");
    } else if (geometry.hasWalkable()) {
        Log::Warning("NAV", "navigation mesh has no walkable polygons");
    }

    // Every agent stood on the old polygons: place it again and ask for its path again.
    for (NavMeshAgent* agent : requests_) {
        if (agent != nullptr) {
            agent->sim_->queued = false;
        }
    }
    requests_.clear();
    requestHead_ = 0;
    for (NavMeshAgent* agent : agents_) {
        NavAgentSim& sim = *agent->sim_;
        // Noted before Unplace takes the agent off the mesh. The new request then heads for the
        // same sim.destination, which ComputePath reads when it serves it.
        const bool wanted = sim.pending || sim.hasPath();
        sim.Unplace();
        // Grants TryPlace one attempt on the new mesh. An agent that finds no polygon nearby asks
        // for no path here.
        agent->needsPlacement_ = true;
        if (agent->TryPlace() && wanted) {
            RequestPath(agent);
        }
    }
    return mesh_ != nullptr;
}

void NavMesh::EnsureBuilt() {
    if (dirty_) {
        Build();
    }
}

void NavMesh::BeginFrame(Runtime& /*runtime*/) {
    EnsureBuilt();
}

// Queries --------------------------------------------------------------------------------------

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    hit = {};
    EnsureBuilt();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!context_->ready() || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) {
        return false;
    }
    Vector3 nearest;
    if (context_->FindNearest(point, {maxDistance, maxDistance, maxDistance}, nearest) == 0) {
        return false;
    }
    const float distance = Vector3::Distance(point, nearest);
    // The search volume is a box, whose corners reach beyond maxDistance. With maxDistance 1, a
    // point offset by (0.9, 0, 0.9) fits in the box but is about 1.27 away, and is refused here.
    if (distance > maxDistance) {
        return false;
    }
    hit = {nearest, distance, true};
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                            NavMeshPathStatus* status) {
    corners.clear();
    if (status != nullptr) {
        *status = NavMeshPathStatus::PathInvalid;
    }
    EnsureBuilt();
    if (!context_->ready()) {
        return false;
    }
    Vector3 start, goal, end;
    const dtPolyRef startRef = context_->FindNearest(from, settings_.destinationExtents, start);
    const dtPolyRef endRef = context_->FindNearest(to, settings_.destinationExtents, goal);
    if (startRef == 0 || endRef == 0) {
        return false;
    }
    int count = 0, iterations = 0;
    const NavMeshPathStatus found =
        context_->FindPath(startRef, start, endRef, goal, count, end, iterations);
    if (found == NavMeshPathStatus::PathInvalid) {
        return false;
    }
    // Pulled towards end, the point the search reports, and not towards goal, which a partial path
    // does not reach. The polygons are still those of the search just made.
    context_->StraightPath(start, end, context_->path(), count, corners);
    if (status != nullptr) {
        *status = found;
    }
    return !corners.empty();
}

// Agents ---------------------------------------------------------------------------------------

void NavMesh::AddAgent(NavMeshAgent* agent) {
    agents_.push_back(agent);
}

void NavMesh::RemoveAgent(NavMeshAgent* agent) {
    std::erase(agents_, agent);
    CancelRequest(agent);
}

void NavMesh::CancelRequest(NavMeshAgent* agent) {
    for (size_t i = requestHead_; i < requests_.size(); ++i) {
        if (requests_[i] == agent) {
            // The slot is emptied, not erased, so later requests need not shift. ServePathRequests
            // skips it without charging the budget.
            requests_[i] = nullptr;
        }
    }
    agent->sim_->queued = false;
}

void NavMesh::RequestPath(NavMeshAgent* agent) {
    NavAgentSim& sim = *agent->sim_;
    sim.pending = true;
    // An agent already waiting keeps its place in the queue. The destination is read when the
    // request is served, so two SetDestination calls before that cost one search, towards the
    // second target.
    if (!sim.queued) {
        sim.queued = true;
        requests_.push_back(agent);
    }
}

void NavMesh::UpdateAgents(float dt) {
    // Served before the dt test, so paths are still found while time stands still, and an agent
    // given a path here already follows it in this call's step.
    ServePathRequests();
    if (!(dt > 0.0f)) {
        return;
    }
    for (NavMeshAgent* agent : agents_) {
        agent->Simulate(dt);
    }
}

void NavMesh::AdvanceTweens(Runtime& runtime) {
    UpdateAgents(runtime.time().deltaTime);
}

void NavMesh::ServePathRequests() {
    int spent = 0;
    // The budget is tested before each request, so the last search may overrun it. With a budget
    // of 100 and costs of 60 and 70, both are served, 130 is spent, and a third request waits for
    // the next call.
    while (requestHead_ < requests_.size() && spent < settings_.pathIterationsPerFrame) {
        NavMeshAgent* agent = requests_[requestHead_++];
        if (agent != nullptr) {
            // A request that ends without searching still costs 1, which bounds how many are
            // served in one call.
            spent += std::max(1, ComputePath(*agent));
        }
    }
    if (requestHead_ == requests_.size()) {
        requests_.clear();
        // Served entries are cut off only once they number more than 64 and outweigh those
        // waiting, so each cut moves fewer entries than it removes. With 100 served of 150, 50
        // move down; with 100 of 300, nothing moves yet.
        requestHead_ = 0;
    } else if (requestHead_ > 64 && requestHead_ * 2 > requests_.size()) {
        requests_.erase(requests_.begin(), requests_.begin() + static_cast<long>(requestHead_));
        requestHead_ = 0;
    }
}

int NavMesh::ComputePath(NavMeshAgent& agent) {
    NavAgentSim& sim = *agent.sim_;
    // Both flags drop before the first exit, so a request that fails does not leave the agent
    // pending, and a later RequestPath can queue it again.
    sim.queued = false;
    sim.pending = false;
    if (!sim.placed() || !context_->ready()) {
        return 0;
    }
    Vector3 goal;
    const dtPolyRef endRef =
        context_->FindNearest(sim.destination, settings_.destinationExtents, goal);
    if (endRef == 0) {
        // No mesh near the destination: the path followed so far is dropped too, so the agent does
        // not go on towards an older target.
        sim.ClearPath();
        return 0;
    }
    int count = 0, iterations = 0;
    Vector3 end;
    const NavMeshPathStatus status =
        context_->FindPath(sim.polygon(), sim.position(), endRef, goal, count, end, iterations);
    if (status == NavMeshPathStatus::PathInvalid) {
        sim.ClearPath();
    } else {
        sim.ApplyPath(context_->path(), count, end, status);
    }
    // Returned for failed searches as well, since their work counts against the frame's budget.
    return iterations;
}

}  // namespace engine
