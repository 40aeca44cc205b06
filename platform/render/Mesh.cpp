/*
 * Keeps a mesh's version and bounds in step with its public geometry, which callers edit directly
 * and then announce through MarkChanged().
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::MarkChanged() {
    ++version_;
    RecalculateBounds();
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (subMeshes.empty()) {
        return {0, static_cast<uint32_t>(indices.size())};
    }
    // A bad index gives an empty range, so there is nothing to draw for it.
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) {
        return {};
    }
    return subMeshes[static_cast<size_t>(index)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies elsewhere.
    Vector3 lo = vertices.front().position;
    Vector3 hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
