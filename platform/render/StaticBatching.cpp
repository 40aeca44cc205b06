/*
 * Bakes the meshes under a root into shared meshes that hang below it. Combine gathers the enabled
 * renderers and gives each to StaticBatcher::Add, which moves the vertices into the root's space
 * and appends them to the batch for their cell, material, layer and shadow flags. Build then turns
 * each batch into a child object and empties the batcher. A renderer that Add refuses stays as it
 * was and goes on drawing by itself.
 */
#include "platform/render/StaticBatching.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

Matrix4x4 LocalToWorld(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

// Walks the tree depth first. An inactive child is skipped with everything below it, while the
// starting object's own active flag is not tested.
void CollectRenderers(GameObject* object, std::vector<MeshRenderer*>& out) {
    for (const auto& c : object->components()) {
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r != nullptr && r->enabled()) {
            out.push_back(r);
        }
    }
    for (Transform* child : object->transform()->children()) {
        if (child->gameObject()->activeSelf()) {
            CollectRenderers(child->gameObject(), out);
        }
    }
}

}  // namespace

// Add divides by the cell size, so zero, a negative number or NaN falls back to 100.
StaticBatcher::StaticBatcher(float cellSize) : cellSize_(cellSize > 0.0f ? cellSize : 100.0f) {}

bool StaticBatcher::Add(const Mesh& mesh, const Matrix4x4& toRoot,
                        std::span<const std::shared_ptr<Material>> materials, int layer,
                        bool castShadows, bool receiveShadows) {
    if (mesh.indices.empty() || mesh.vertices.empty()) {
        return false;
    }
    if (materials.empty()) {
        return false;
    }
    // Everything is checked before the first batch is touched, so a refused mesh leaves nothing
    // half merged. With two materials, sub-mesh 3 is checked and drawn with materials[1].
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::shared_ptr<Material>& m =
            materials[std::min(static_cast<size_t>(s), materials.size() - 1)];
        const SubMesh sub = mesh.GetSubMesh(s);
        if (!m || m->transparent() ||
            static_cast<size_t>(sub.indexStart) + sub.indexCount > mesh.indices.size()) {
            return false;
        }
    }
    // One index out of range refuses the whole mesh; the copying below reads vertices by these
    // indices unchecked.
    for (uint32_t i : mesh.indices) {
        if (i >= mesh.vertices.size()) {
            return false;
        }
    }
    const Vector3 centre = toRoot.MultiplyPoint3x4(mesh.bounds().center);
    // Floor keeps cells even across zero: with a cell size of 100, x = 30 gives cell 0 and x = -30
    // gives -1, where a bare cast would put both in 0. Height is not used, so a cell is a full
    // column.
    const int cx = static_cast<int>(std::floor(centre.x / cellSize_));
    const int cz = static_cast<int>(std::floor(centre.z / cellSize_));
    // The inverse transpose keeps normals at right angles to their surface when the scale differs
    // by axis.
    const Matrix4x4 normals = toRoot.inverse().transpose();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMesh sub = mesh.GetSubMesh(s);
        if (sub.indexCount == 0) {
            continue;
        }
        const std::shared_ptr<Material>& material =
            materials[std::min(static_cast<size_t>(s), materials.size() - 1)];
        // A new material gets the number of materials seen before it (0, then 1, and so on), and a
        // known one keeps its number. Keys sort by this number and not by pointer, which could
        // differ between runs.
        const int order =
            materialOrder_.try_emplace(material.get(), static_cast<int>(materialOrder_.size()))
                .first->second;
        Batch& batch = batches_[Key{cx, cz, order, layer, castShadows, receiveShadows}];
        batch.material = material;
        batch.layer = layer;
        batch.castShadows = castShadows;
        batch.receiveShadows = receiveShadows;
        // Copy the vertices this sub-mesh uses, once each.
        uint32_t lo = UINT32_MAX, hi = 0;
        // Finds the span of vertices the sub-mesh refers to. The whole span lo to hi is copied,
        // with any vertex inside it that no index names, so one offset is enough to renumber the
        // indices.
        for (uint32_t k = 0; k < sub.indexCount; ++k) {
            const uint32_t i = mesh.indices[sub.indexStart + k];
            lo = std::min(lo, i);
            hi = std::max(hi, i);
        }
        const auto base = static_cast<uint32_t>(batch.vertices.size());
        for (uint32_t i = lo; i <= hi; ++i) {
            const MeshVertex& v = mesh.vertices[i];
            batch.vertices.push_back({toRoot.MultiplyPoint3x4(v.position),
                                      normals.MultiplyVector(v.normal).normalized(), v.uv});
        }
        for (uint32_t k = 0; k < sub.indexCount; ++k) {
            // With lo = 10 and 200 vertices already in the batch, index 12 becomes 202.
            batch.indices.push_back(mesh.indices[sub.indexStart + k] - lo + base);
        }
    }
    return true;
}

size_t StaticBatcher::vertexCount() const {
    size_t n = 0;
    for (const auto& [key, b] : batches_) {
        n += b.vertices.size();
    }
    return n;
}

std::vector<GameObject*> StaticBatcher::Build(Runtime& runtime, Transform* root) {
    std::vector<GameObject*> made;
    for (auto& [key, b] : batches_) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Combined Mesh (" + b.material->name + ")";
        // The buffers are moved out, so vertexCount() has to be read before Build.
        mesh->vertices = std::move(b.vertices);
        mesh->indices = std::move(b.indices);
        mesh->RecalculateBounds();
        GameObject* o = runtime.CreateObject("Combined Mesh", root);
        o->layer = b.layer;
        o->AddComponent<MeshFilter>()->mesh = std::move(mesh);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMaterial(b.material);
        r->castShadows = b.castShadows;
        r->receiveShadows = b.receiveShadows;
        made.push_back(o);
    }
    batches_.clear();
    materialOrder_.clear();
    return made;
}

StaticBatchingStats StaticBatching::Combine(GameObject* root, float cellSize) {
    StaticBatchingStats stats;
    if (root == nullptr) {
        return stats;
    }
    std::vector<MeshRenderer*> renderers;
    CollectRenderers(root, renderers);
    StaticBatcher batcher(cellSize);
    // The batches become children of the root, so their vertices must be relative to it; otherwise
    // the root's own transform would apply twice.
    const Matrix4x4 toRoot = LocalToWorld(*root->transform()).inverse();
    Runtime& runtime = root->runtime();
    for (MeshRenderer* r : renderers) {
        const Mesh* mesh = r->mesh();
        if (mesh == nullptr) {
            continue;
        }
        const Matrix4x4 placement = toRoot * LocalToWorld(*r->transform());
        if (!batcher.Add(*mesh, placement, r->materials, r->gameObject()->layer, r->castShadows,
                         r->receiveShadows)) {
            continue;
        }
        ++stats.mergedRenderers;
        // Out of the drawing now; the components go at the end of the frame.
        MeshFilter* filter = r->GetComponent<MeshFilter>();
        r->SetEnabled(false);
        runtime.Destroy(r);
        if (filter != nullptr) {
            runtime.Destroy(filter);
        }
    }
    // Both counts are taken here because Build empties the batcher.
    stats.vertices = batcher.vertexCount();
    stats.batches = static_cast<int>(batcher.batchCount());
    batcher.Build(runtime, root->transform());
    return stats;
}

}  // namespace engine
