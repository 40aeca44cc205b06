#include "content/city/CitySceneParts.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Vector3;

// Two triangles of a flat rectangle at height y.
void Flat(engine::NavMeshSource& s, const Rect& r, float y) {
    const int base = static_cast<int>(s.vertices.size());
    s.vertices.push_back({r.minX, y, r.minZ});
    s.vertices.push_back({r.minX, y, r.maxZ});
    s.vertices.push_back({r.maxX, y, r.maxZ});
    s.vertices.push_back({r.maxX, y, r.minZ});
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// Everything one can walk or drive on: the streets, the raised blocks, belt and promenade,
// the ramps and every roof. Buildings carve themselves out with their own blocking sources.
void BuildNavigationSources(engine::Runtime& runtime, CityLayout& city, engine::Transform* parent) {
    engine::GameObject* o = runtime.CreateObject("Navigation", parent);
    auto* s = o->AddComponent<engine::NavMeshSource>();
    s->shape = engine::NavMeshSource::Shape::Mesh;
    s->area = engine::NavMeshArea::Walkable;
    const float kerb = city.config.kerbHeight;
    Flat(*s, city.land, 0.0f);
    for (const Block& b : city.blocks) {
        Flat(*s, b.slab, kerb);
    }
    for (const Rect& belt : city.belt) {
        Flat(*s, belt, kerb);
    }
    Flat(*s, city.waterfront.promenade, kerb);
    for (const Building& b : city.buildings) {
        for (const Tier& t : b.tiers) {
            Flat(*s, t.rect, t.top);
        }
    }
    for (const Ramp& r : city.ramps) {
        const engine::Quaternion q = engine::Quaternion::Euler(0.0f, r.heading, 0.0f);
        const float hw = r.width * 0.5f;
        const int base = static_cast<int>(s->vertices.size());
        for (const Vector3& p : {Vector3{-hw, 0, 0}, Vector3{-hw, r.height, r.length},
                                 Vector3{hw, r.height, r.length}, Vector3{hw, 0, 0}}) {
            s->vertices.push_back(r.foot + q * p);
        }
        s->indices.insert(s->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace content
