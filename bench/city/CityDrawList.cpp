/*
 * Turns the renderers of a running scene into a flat list that can be drawn without the engine.
 * Renderers sharing a mesh become one item with many placements, each with a world matrix and a
 * bounding sphere at the same index. Sky settings and the sun's light are copied alongside.
 */
#include "bench/city/CityDrawList.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace bench {

CityDrawList CityDrawList::From(engine::Runtime& runtime, uint32_t cullingMask) {
    CityDrawList list;
    const engine::RenderWorld& world = engine::RenderWorld::Of(runtime);
    std::map<const engine::Mesh*, size_t> byMesh;
    for (engine::Renderer* r : world.renderers()) {
        const int layer = r->gameObject()->layer;
        if (((cullingMask >> layer) & 1u) == 0 || r->mesh() == nullptr) {
            continue;
        }
        const std::shared_ptr<engine::Mesh>& mesh = r->meshPtr();
        // Maps a mesh to its item's index. Only the first renderer of a mesh sets the item's
        // shadow and glow flags; later ones just add placements.
        auto [it, added] = byMesh.try_emplace(mesh.get(), list.items.size());
        if (added) {
            Item item;
            item.mesh = mesh;
            item.castShadows = r->castShadows;
            for (int s = 0; s < mesh->subMeshCount(); ++s) {
                // Submeshes beyond the last material reuse it: submesh 3 with two materials takes
                // index 1.
                const auto& m =
                    r->materials[std::min(static_cast<size_t>(s), r->materials.size() - 1)];
                item.glowing.push_back(m->shader == engine::ShaderKind::Unlit);
                // One texture serves the whole list, and the last one found stays.
                if (m->mainTexture) {
                    list.texture = m->mainTexture;
                }
            }
            list.items.push_back(std::move(item));
        }
        Item& item = list.items[it->second];
        const engine::Transform* t = r->transform();
        const engine::Matrix4x4 model =
            engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        item.placements.push_back(model);
        const engine::Bounds& b = mesh->bounds();
        item.centers.push_back(model.MultiplyPoint3x4(b.center));
        auto column = [&](int c) {
            return std::sqrt(model(0, c) * model(0, c) + model(1, c) * model(1, c) +
                             model(2, c) * model(2, c));
        };
        // The largest axis scale keeps the sphere big enough: extents of length 2 scaled by (1, 3,
        // 2) give 6.
        item.radii.push_back(b.extents.magnitude() * std::max({column(0), column(1), column(2)}));
    }
    list.sky = engine::RenderSettings::Of(runtime);
    if (const engine::Light* sun = world.sun()) {
        list.sunDirection = sun->transform()->forward();
        list.sunColor = {sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                         sun->color.b * sun->intensity, 1.0f};
        list.sunShadowStrength = sun->shadowStrength;
    }
    return list;
}

}  // namespace bench
