#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/nav/DetourMeshPtr.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/nav/NavMeshTypes.h"
#include "platform/runtime/RuntimeSystem.h"

namespace engine {

class NavMeshAgent;
class NavMeshSource;
class NavQueryContext;

// The navigation mesh of the loaded scenes and the agents that walk it (added to the runtime
// as a service: runtime.AddService<NavMesh>()).
//
// Walkable geometry comes from NavMeshSource components and from the Add* calls. Any change
// to it marks the mesh for a rebuild at the start of the next frame (so a scene load builds
// once, after every source of the scene has woken), or at once through Build() or any query
// that needs the mesh.
//
// Frame order: path requests are served and agents moved after Update and the delayed calls,
// before LateUpdate (the tween hook), by the frame's game step: at time scale 0 nothing moves.
class NavMesh : public RuntimeSystem {
public:
    explicit NavMesh(NavMeshBuildSettings settings = {});
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshBuildSettings& settings() const { return settings_; }

    // Geometry by call ---------------------------------------------------------------------
    // Each returns a handle for RemoveSource, or 0 when the input was refused (logged).
    NavMeshSourceId AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                 NavMeshArea area = NavMeshArea::Walkable);
    NavMeshSourceId AddBox(const Vector3& center, const Vector3& size,
                           NavMeshArea area = NavMeshArea::Walkable,
                           const Quaternion& rotation = Quaternion::identity());
    // A flat walkable rectangle at height y (a ground plane, a street surface).
    NavMeshSourceId AddGround(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    void RemoveSource(NavMeshSourceId id);
    void ClearSources();

    // Building -----------------------------------------------------------------------------
    // Builds now from every source; true when the mesh has polygons. Agents are placed again
    // and their paths asked for again.
    bool Build();
    // Where built meshes are kept (NavMeshCache): a build whose input was built before loads
    // the stored mesh instead. Empty (the default) keeps nothing.
    void SetCacheDirectory(std::string directory) { cacheDirectory_ = std::move(directory); }
    // Whether the last build came from the cache.
    bool lastBuildLoaded() const { return lastBuildLoaded_; }
    bool isBuilt() const { return mesh_ != nullptr; }
    bool needsBuild() const { return dirty_; }
    const NavMeshBuildStats& lastBuild() const { return stats_; }

    // Queries ------------------------------------------------------------------------------
    // The nearest point on the mesh within maxDistance of point.
    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    // The corners of the path between two points (each projected onto the mesh first), from
    // the start to the end; a path that cannot reach `to` ends at the nearest reachable
    // point. Returns false, with no corners, when either point is off the mesh.
    bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners,
                       NavMeshPathStatus* status = nullptr);

    // The underlying Detour mesh, for tools and benchmarks (null before a build).
    const dtNavMesh* detourMesh() const { return mesh_.get(); }

    // RuntimeSystem ------------------------------------------------------------------------
    FramePhase framePhase() const override { return FramePhase::Navigation; }
    void BeginFrame(Runtime& runtime) override;
    void AdvanceTweens(Runtime& runtime) override;

    // Serves queued path requests and moves every agent by dt (what AdvanceTweens does).
    void UpdateAgents(float dt);

private:
    friend class NavMeshAgent;
    friend class NavMeshSource;

    void MarkDirty() { dirty_ = true; }
    void EnsureBuilt();
    NavQueryContext& context() { return *context_; }

    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    void RequestPath(NavMeshAgent* agent);
    void CancelRequest(NavMeshAgent* agent);
    void ServePathRequests();
    int ComputePath(NavMeshAgent& agent);

    void AddSourceComponent(NavMeshSource* source);
    void RemoveSourceComponent(NavMeshSource* source);

    NavMeshBuildSettings settings_;
    NavMeshBuilder builder_;
    std::vector<std::pair<NavMeshSourceId, NavMeshGeometry>> calls_;
    NavMeshSourceId nextId_ = 1;
    std::vector<NavMeshSource*> sources_;
    bool dirty_ = false;
    DetourMeshPtr mesh_;
    std::string cacheDirectory_;
    bool lastBuildLoaded_ = false;
    std::unique_ptr<NavQueryContext> context_;
    NavMeshBuildStats stats_;

    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> requests_;  // FIFO; removed agents leave null slots
    size_t requestHead_ = 0;
};

}  // namespace engine
