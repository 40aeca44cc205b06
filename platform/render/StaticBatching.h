#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

// Merges static geometry into a few big meshes, one per material and spatial cell (and per
// layer and shadow setting), so a city of thousands of parts draws in a handful of batches
// while view culling still drops whole cells. Meshes are put in a cell by the middle of their
// placed bounds, so callers hand in pieces about a cell in size or smaller.
class StaticBatcher {
public:
    explicit StaticBatcher(float cellSize = 100.0f);

    // Adds a mesh placed by `toRoot` (into the space of the root the batches will hang
    // under); sub-mesh i is drawn with materials[min(i, last)]. Transparent materials and
    // meshes without triangles are refused (false): they need their own draw order.
    bool Add(const Mesh& mesh, const Matrix4x4& toRoot,
             std::span<const std::shared_ptr<Material>> materials, int layer = 0,
             bool castShadows = true, bool receiveShadows = true);

    // Makes one child object of `root` per batch, named "Combined Mesh", with a MeshFilter
    // and a MeshRenderer, and empties the batcher. Returns the new objects.
    std::vector<GameObject*> Build(Runtime& runtime, Transform* root);

    size_t batchCount() const { return batches_.size(); }
    size_t vertexCount() const;

private:
    // Cell x, cell z, material (by the order materials were first seen, so the same input
    // makes the same objects in the same order), layer, shadow flags.
    using Key = std::tuple<int, int, int, int, bool, bool>;
    struct Batch {
        std::shared_ptr<Material> material;
        int layer = 0;
        bool castShadows = true;
        bool receiveShadows = true;
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
    };

    float cellSize_;
    std::map<Key, Batch> batches_;
    std::map<const Material*, int> materialOrder_;
};

struct StaticBatchingStats {
    int mergedRenderers = 0;
    int batches = 0;
    size_t vertices = 0;
};

// The engine's merging of a root's static children at load: every enabled MeshRenderer
// under `root` (the root included) whose materials are all opaque is merged into batches
// under the root (see StaticBatcher), and loses its MeshRenderer and MeshFilter; its
// object, colliders and other components stay. Nothing under the root may move afterwards.
class StaticBatching {
public:
    static StaticBatchingStats Combine(GameObject* root, float cellSize = 100.0f);
};

}  // namespace engine
