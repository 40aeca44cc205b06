/*
 * Assembles the city from its JSON: plans a layout, paints the atlas, gathers the static geometry
 * and creates the objects. What is seen and what is collided with are kept apart: static meshes go
 * through one CityMeshBuilder into a batcher, while colliders are plain boxes and wedges on
 * objects of their own. BuildCity sets the order, and several steps write the objects they create
 * back into the CityLayout it returns.
 */
#include "content/city/CityBuilder.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "content/city/BuildingMesh.h"
#include "content/city/CityAtlas.h"
#include "content/city/CityPlanner.h"
#include "content/city/CitySceneParts.h"
#include "content/city/GroundMesh.h"
#include "content/city/LandmarkMesh.h"
#include "core/GameLayers.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/StaticBatching.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Vector3;

engine::GameObject* Child(engine::Runtime& rt, const char* name, engine::Transform* parent) {
    return rt.CreateObject(name, parent);
}

void AddBox(engine::GameObject* o, const Vector3& centre, const Vector3& size,
            bool trigger = false) {
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->center = centre;
    box->size = size;
    box->isTrigger = trigger;
}

// The static city's pieces, merged per material and cell as they come.
class StaticCity {
public:
    // Keeps only a reference to the materials, so they must outlive this object.
    StaticCity(const CityConfig& c, const CityAtlas& atlas, const CityMaterials& materials)
        : batcher_(c.cellSize), mesh_(atlas), materials_(materials) {}

    CityMeshBuilder& mesh() { return mesh_; }
    // The callback holds `this`, so it must not be called once this object is gone.
    PieceDone Done() {
        return [this](CityMeshBuilder& m) { Flush(m); };
    }
    // Hands what the builder has gathered to the batcher as one piece. The materials are listed in
    // the order of the slots that Take reports, so that each part gets its own.
    void Flush(CityMeshBuilder& m) {
        if (m.empty()) {
            return;
        }
        std::vector<int> slots;
        const auto piece = m.Take("CityPiece", &slots);
        std::vector<std::shared_ptr<engine::Material>> mats;
        for (int s : slots) {
            mats.push_back(s == CityMeshBuilder::kGlow ? materials_.glow : materials_.lit);
        }
        batcher_.Add(*piece, engine::Matrix4x4::Identity(), mats);
    }
    size_t Build(engine::Runtime& rt, engine::Transform* root) {
        // Read before building, so that the count does not depend on what Build leaves in the
        // batcher.
        const size_t vertices = batcher_.vertexCount();
        batcher_.Build(rt, root);
        return vertices;
    }

private:
    engine::StaticBatcher batcher_;
    CityMeshBuilder mesh_;
    const CityMaterials& materials_;
};

// Each building gets one object at the centre of its footprint, with a box collider per tier
// placed relative to that centre. The visible mesh uses world coordinates and goes into the
// batches instead, so moving the object would not move the walls.
void BuildBuildings(engine::Runtime& rt, CityLayout& city, StaticCity& statics,
                    engine::Transform* parent, bool navigation) {
    const CityConfig& c = city.config;
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        Building& b = city.buildings[i];
        engine::GameObject* o = rt.CreateObject(b.name, parent);
        o->tag = "FreeClimb";
        o->layer = game::layers::RopeInteraction;
        const float cx = b.footprint.centerX(), cz = b.footprint.centerZ();
        o->transform()->SetPosition({cx, 0.0f, cz});
        for (const Tier& t : b.tiers) {
            const Vector3 local{t.rect.centerX() - cx, 0.0f, t.rect.centerZ() - cz};
            AddBox(o, local + Vector3{0, (t.bottom + t.top) * 0.5f, 0},
                   {t.rect.width(), t.top - t.bottom, t.rect.depth()});
            if (navigation) {
                // Blocks walking from the ground to just under the roof, so the roof stays
                // walkable.
                auto* nav = o->AddComponent<engine::NavMeshSource>();
                nav->area = engine::NavMeshArea::NotWalkable;
                // Measured from the ground whatever the tier's bottom is: a tier from 20 to 30 m
                // has a collider 10 m high centred at 25, but blocks walking from 0 to 29.7 m.
                const float h = t.top - 0.3f;
                nav->center = local + Vector3{0, h * 0.5f, 0};
                nav->size = {t.rect.width(), h, t.rect.depth()};
            }
        }
        b.object = o;
        // Each building has a random stream of its own, numbered by its index, so the draws one
        // makes do not affect the others.
        CityRandom rng(c.seed, 1000u + i);
        if (b.landmark >= 0) {
            Landmark& l = city.landmarks[static_cast<size_t>(b.landmark)];
            l.object = o;
            BuildLandmark(statics.mesh(), b, l, city, rng);
        } else {
            BuildRegularBuilding(statics.mesh(), b, c, rng);
        }
        statics.Flush(statics.mesh());
    }
}

void BuildGroundColliders(engine::Runtime& rt, CityLayout& city, engine::Transform* parent) {
    const CityConfig& c = city.config;
    engine::GameObject* ground = Child(rt, "Ground", parent);
    // The land at street level, out to the open country (the water has no floor).
    const Rect& w = city.waterfront.water;
    const Rect& b = city.bounds;
    // The land reaches as far past the city in z as the water does in x: with water up to 600 and
    // the city up to 400, that is 200 m more. Its box is 1 m thick and centred at -0.5, which puts
    // the top at zero.
    const Rect land{w.minX, b.minZ, w.maxX, b.maxZ + (w.maxX - b.maxX)};
    AddBox(ground, {land.centerX(), -0.5f, land.centerZ()}, {land.width(), 1.0f, land.depth()});
    auto slab = [&](const Rect& r) {
        AddBox(ground, {r.centerX(), c.kerbHeight * 0.5f, r.centerZ()},
               {r.width(), c.kerbHeight, r.depth()});
    };
    for (const Block& block : city.blocks) {
        slab(block.slab);
    }
    for (const Rect& belt : city.belt) {
        slab(belt);
    }
    slab(city.waterfront.promenade);
    for (const OpenArea& s : city.squares) {
        // A solid 10 by 10 m and 0.7 m high in the middle of the square, resting on the square's
        // own level.
        AddBox(ground, {s.area.centerX(), s.level + 0.35f, s.area.centerZ()}, {10.0f, 0.7f, 10.0f});
    }
    // Invisible walls a little way out into the open country.
    engine::GameObject* walls = Child(rt, "Bounds", parent);
    const float m = 60.0f, h = 400.0f;
    // The inner faces lie exactly on this rectangle, as each wall is 2 m thick and moved out by 1.
    // The last wall is 4 m longer so that it covers the ends of the other two. The minZ side gets
    // none.
    const Rect o{b.minX - m, b.minZ, b.maxX + m, b.maxZ + m};
    AddBox(walls, {o.minX - 1.0f, h * 0.5f, o.centerZ()}, {2.0f, h, o.depth()});
    AddBox(walls, {o.maxX + 1.0f, h * 0.5f, o.centerZ()}, {2.0f, h, o.depth()});
    AddBox(walls, {o.centerX(), h * 0.5f, o.maxZ + 1.0f}, {o.width() + 4.0f, h, 2.0f});
}

// The lamps share one object, which holds a thin box for each post, raised by half its height so
// that it starts at the foot.
void BuildLampColliders(engine::Runtime& rt, const CityLayout& city, engine::Transform* parent) {
    engine::GameObject* lamps = Child(rt, "StreetLights", parent);
    for (const StreetLight& l : city.streetLights) {
        const float h = l.arm ? 8.0f : 4.4f;
        AddBox(lamps, l.position + Vector3{0, h * 0.5f, 0}, {0.3f, h, 0.3f});
    }
}

// The railing's box is raised by half its 1.2 m so that it stands on the promenade. The water's is
// lowered by half its depth, so its top is at the water level, and it is a trigger so that bodies
// can enter it.
void BuildWaterfront(engine::Runtime& rt, CityLayout& city, engine::Transform* parent) {
    Waterfront& w = city.waterfront;
    engine::GameObject* front = Child(rt, "Waterfront", parent);
    AddBox(front, {w.promenade.centerX(), w.promenadeHeight + 0.6f, w.promenade.minZ + 0.3f},
           {w.promenade.width(), 1.2f, 0.25f});
    engine::GameObject* water = Child(rt, "Water", front->transform());
    water->tag = "Water";
    water->layer = game::layers::Water;
    const float depth = 20.0f;
    AddBox(water, {w.water.centerX(), w.level - depth * 0.5f, w.water.centerZ()},
           {w.water.width(), depth, w.water.depth()}, true);
    w.trigger = water;
}

// The visible ramp goes into the static batches; the object made here carries only the collider.
void BuildRamps(engine::Runtime& rt, CityLayout& city, StaticCity& statics,
                engine::Transform* parent) {
    engine::GameObject* ramps = Child(rt, "Ramps", parent);
    for (size_t i = 0; i < city.ramps.size(); ++i) {
        Ramp& r = city.ramps[i];
        BuildRampMesh(statics.mesh(), r);
        statics.Flush(statics.mesh());
        engine::GameObject* o = rt.CreateObject("Ramp" + std::to_string(i + 1), ramps->transform());
        o->transform()->SetPosition(r.foot);
        o->transform()->SetEulerAngles({0.0f, r.heading, 0.0f});
        const float hw = r.width * 0.5f;
        auto* collider = o->AddComponent<engine::MeshCollider>();
        // A wedge in the object's own space, with its foot at the origin and rising along z to
        // full height at r.length, so the position and heading set above place it. The slope and
        // the back take two triangles each, the flanks one each, and the underside none.
        collider->SetMesh({{-hw, 0, 0},
                           {hw, 0, 0},
                           {hw, r.height, r.length},
                           {-hw, r.height, r.length},
                           {hw, 0, r.length},
                           {-hw, 0, r.length}},
                          {0, 3, 2, 0, 2, 1, 4, 5, 3, 4, 3, 2, 1, 2, 4, 0, 5, 3});
        r.object = o;
    }
}

}  // namespace

// Milliseconds of each step, for the log only (nothing is decided by it).
class StepTimer {
public:
    // Each call also starts the next lap, so the laps together cover the time since construction.
    // The steady clock is not disturbed by changes to the system time.
    double Lap() {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Objects are created between BeginBuild and EndBuild, which must stay paired. EndBuild is what
// the log times as waking, and it comes after the steps that fill in the layout.
CityLayout BuildCity(engine::Runtime& runtime, std::string_view json,
                     const CityBuildOptions& options) {
    StepTimer timer;
    runtime.BeginBuild();
    CityLayout city = PlanCity(ParseCityConfig(json));
    const double planMs = timer.Lap();
    const CityConfig& c = city.config;
    // Looked up once, so that the blockers on buildings and the other navigation sources are
    // either both made or both left out.
    const bool navigation = runtime.FindService<engine::NavMesh>() != nullptr;
    if (!navigation) {
        engine::Log::Warning("CITY",
                             "no navigation mesh service: the city is built without navigation");
    }

    engine::GameObject* root = runtime.CreateObject("City");
    city.root = root;
    engine::Transform* r = root->transform();
    const CityAtlas atlas(c);
    const double atlasMs = timer.Lap();
    // Both materials show the same atlas, so two are enough for all the static geometry.
    CityMaterials materials;
    materials.lit = engine::Material::Lit(engine::Color::white(), "CityLit");
    materials.lit->mainTexture = atlas.texture();
    materials.lit->smoothness = 0.1f;
    materials.glow = engine::Material::Unlit(engine::Color::white(), "CityGlow");
    materials.glow->mainTexture = atlas.texture();

    StaticCity statics(c, atlas, materials);
    BuildGround(city, statics.mesh(), statics.Done());
    BuildStreetLights(city, statics.mesh(), statics.Done());
    BuildGroundColliders(runtime, city, r);
    BuildLampColliders(runtime, city, r);
    BuildWaterfront(runtime, city, r);
    BuildRamps(runtime, city, statics, r);
    BuildBuildings(runtime, city, statics, Child(runtime, "Buildings", r)->transform(), navigation);
    // Has to follow every step that flushes pieces, since a later one would miss the merged
    // meshes. The lap after it also covers the materials and the colliders made above.
    const size_t vertices = statics.Build(runtime, r);
    const double staticMs = timer.Lap();

    BuildPropObjects(runtime, city, atlas, materials, Child(runtime, "Props", r)->transform());
    if (navigation) {
        BuildNavigationSources(runtime, city, r);
    }
    BuildWayPointObjects(runtime, city);
    const double objectsMs = timer.Lap();
    BuildMapPlane(runtime, city);
    if (options.sunAndSky) {
        ApplyCityLook(runtime);
    }
    const double mapMs = timer.Lap();
    runtime.EndBuild();
    const double wakeMs = timer.Lap();
    char times[200];
    // snprintf cuts the text at the buffer's size instead of writing past it.
    std::snprintf(times, sizeof times,
                  " (ms: plan %.0f, atlas %.0f, static meshes %.0f, props and points %.0f, map "
                  "%.0f, waking %.0f)",
                  planMs, atlasMs, staticMs, objectsMs, mapMs, wakeMs);
    engine::Log::Info("CITY", "city built: " + std::to_string(city.buildings.size()) +
                                  " buildings, " + std::to_string(city.props.size()) + " props, " +
                                  std::to_string(vertices) + " static vertices" + times);
    return city;
}

}  // namespace content
