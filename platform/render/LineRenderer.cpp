/*
 * Stores a line's points and registers the line with the RenderWorld while it is enabled. Points
 * are kept exactly as given; WorldPosition() applies the object's transform on reading, so a
 * local-space line follows its object without being rewritten.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace engine {

// Shrinking keeps the leading points, and a negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("RENDER", "line '" + gameObject()->name + "': point " + std::to_string(index) +
                                 " outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition(), a bad index is not logged and reads as the origin, which
    // WorldPosition() then transforms like a real point when useWorldSpace is false.
    if (index < 0 || index >= positionCount()) {
        return Vector3::zero();
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    positions_ = points;
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

void LineRenderer::OnEnable() {
    RenderWorld::Of(runtime()).Add(this);
}

void LineRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(runtime())) {
        world->Remove(this);
    }
}

}  // namespace engine
