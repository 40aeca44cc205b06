/*
 * Gives each planned prop a scene object with a mesh, materials, a box collider and a kinematic
 * body, all taken from the model for its kind.
 */
#include "content/city/CitySceneParts.h"
#include "content/city/PropMeshes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {

void BuildPropObjects(engine::Runtime& runtime, CityLayout& city, const CityAtlas& atlas,
                      const CityMaterials& materials, engine::Transform* parent) {
    const PropMeshes meshes(atlas);
    int advert = 0;
    for (Prop& p : city.props) {
        const PropModel& model = meshes.Model(p.kind, advert);
        if (p.kind == PropKind::Billboard) {
            // Advances after the lookup and for billboards alone, so successive billboards ask for
            // adverts 0, 1, 2 and so on, whatever props stand between them.
            ++advert;
        }
        engine::GameObject* o = runtime.CreateObject(std::string(PropObjectName(p.kind)), parent);
        o->tag = p.kind == PropKind::Billboard ? "BigBoards" : "Props";
        o->transform()->SetPosition(p.position);
        o->transform()->SetEulerAngles({0.0f, p.heading, 0.0f});
        o->AddComponent<engine::MeshFilter>()->mesh = model.mesh;
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        // Materials go in the order of the model's slots, one per sub-mesh; a mesh without lit
        // parts gets the glowing material first.
        for (int slot : model.slots) {
            renderer->materials.push_back(slot == 1 ? materials.glow : materials.lit);
        }
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = model.colliderSize;
        box->center = model.colliderCenter;
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->mass = model.mass;
        // Lets later users of the layout reach the object from its plan entry.
        p.object = o;
    }
}

}  // namespace content
