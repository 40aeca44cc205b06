#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Vector2.h"
#include "platform/runtime/Vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// A range of the index list drawn with one material slot.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half size
};

// Triangle geometry in the engine's convention: front faces wind clockwise seen from the
// front (left-handed, y up), so Cross(b - a, c - a) points out of the surface.
class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty means one sub-mesh over every index
    // A solid without holes, only ever seen from outside: the shadow pass draws just its
    // faces turned away from the light. Open shapes (planes, quads) cast from both sides.
    bool closed = false;

    // Meshes are shared (std::shared_ptr); GPU caches hold weak references, so a freed
    // mesh whose address is reused is never drawn with stale buffers.
    // Bumped by MarkChanged so caches upload edited geometry again.
    uint32_t version() const { return version_; }
    void MarkChanged();

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

private:
    uint32_t version_ = 0;
    Bounds bounds_;
};

}  // namespace engine
