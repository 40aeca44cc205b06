/*
 * Connects a scene object's shape to the navigation mesh service. Awake finds the service and
 * registers, OnDestroy unregisters, and Refresh marks the mesh as out of date. AppendGeometry
 * turns the local shape into world space when called. A null navMesh_ means not registered, which
 * makes Refresh and the teardown calls do nothing.
 */
#include "platform/nav/NavMeshSource.h"

#include <cmath>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshGeometry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace engine {

NavMeshSource::~NavMeshSource() {
    // Null after OnDestroy, so this unregisters just a component destroyed without that call;
    // otherwise the service would be left with a dangling pointer.
    if (navMesh_ != nullptr) {
        navMesh_->RemoveSourceComponent(this);
    }
}

void NavMeshSource::Awake() {
    navMesh_ = runtime().FindService<NavMesh>();
    if (navMesh_ == nullptr) {
        Log::Error("NAV", "source " + gameObject()->path() + " has no navigation mesh service");
        return;
    }
    navMesh_->AddSourceComponent(this);
}

void NavMeshSource::OnDestroy() {
    if (navMesh_ != nullptr) {
        navMesh_->RemoveSourceComponent(this);
        navMesh_ = nullptr;
    }
}

void NavMeshSource::Refresh() {
    if (navMesh_ != nullptr) {
        navMesh_->MarkDirty();
    }
}

void NavMeshSource::AppendGeometry(NavMeshGeometry& geometry) const {
    const Transform* t = transform();
    if (shape == Shape::Box) {
        const Vector3 scale = t->lossyScale();
        // AddBox refuses sizes that are not positive, so a mirrored object must lose its sign:
        // size 1 at scale -2 gives 2.
        const Vector3 worldSize{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y),
                                size.z * std::fabs(scale.z)};
        geometry.AddBox(t->TransformPoint(center), worldSize, t->rotation(), area);
        return;
    }
    std::vector<Vector3> world;
    world.reserve(vertices.size());
    for (const Vector3& v : vertices) {
        // The order is kept, so indices can be passed on unchanged.
        world.push_back(t->TransformPoint(v));
    }
    geometry.AddTriangles(world, indices, area);
}

}  // namespace engine
