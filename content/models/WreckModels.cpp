/*
 * Makes wrecks by building intact vehicles and then spoiling them, so their shapes follow the
 * normal models. Each vehicle wreck is filled first, then passed through Burn and
 * SetLayerToDefault, then adjusted, and gets its smoke and flames last. Burn works by child names
 * and component types, so a new glowing or moving part on a vehicle has to be covered there too.
 * Debris alone is built from scratch, with its own collider and smoke but no flames.
 */
#include "content/models/WreckModels.h"

#include <string>

#include "content/models/CarModels.h"
#include "content/models/HelicopterModels.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "platform/kits/Spinner.h"
#include "platform/kits/WheelSpin.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

// The white tint lets the burnt texture show in its own colours, and the very low smoothness takes
// off the shine of paint and glass.
std::shared_ptr<engine::Material> Charred(ModelKit& kit) {
    return kit.Material("Burnt", [&kit] {
        auto m = engine::Material::Lit(Color::white(), "Burnt");
        m->mainTexture = kit.Burnt();
        m->smoothness = 0.05f;
        return m;
    });
}

// The size scales the emitter radius and the puffs, but not speed, lifetime or count. At 6 puffs a
// second living 3.5 s about 21 are alive at once, under the cap of 32; raise the cap if either
// number grows.
void AddSmoke(engine::Transform* parent, const Vector3& at, float size) {
    ModelKit& kit = ModelKit::Of(parent->gameObject()->runtime());
    engine::ParticleSystem* smoke = AddParticles(parent, "Smoke", at);
    smoke->shapeAngle = 12.0f;
    smoke->shapeRadius = 0.5f * size;
    smoke->startSpeed = 1.4f;
    smoke->startLifetime = 3.5f;
    smoke->startSize = 1.0f * size;
    smoke->endSizeMultiplier = 3.5f;
    smoke->startRotationRange = 180.0f;
    smoke->rateOverTime = 6.0f;
    smoke->startColor = {0.12f, 0.12f, 0.12f, 0.7f};
    smoke->endColor = {0.4f, 0.4f, 0.42f, 0.0f};
    smoke->maxParticles = 32;
    // Dark smoke has to be alpha blended, since additive blending can only brighten what is behind
    // it.
    smoke->material = kit.Material("Smoke", [&kit] {
        auto m = engine::Material::Unlit(Color::white(), "Smoke");
        m->blendMode = engine::BlendMode::Transparent;
        m->mainTexture = kit.Puff();
        return m;
    });
}

void AddFlames(engine::Transform* parent, const Vector3& at, float size) {
    ModelKit& kit = ModelKit::Of(parent->gameObject()->runtime());
    engine::ParticleSystem* flames = AddParticles(parent, "Flames", at);
    // One burst instead of a loop: flames are emitted for 5 s and the last one dies 0.7 s later,
    // while the smoke carries on. About 17 are alive at a time (24 * 0.7), within the cap of 32.
    flames->loop = false;
    flames->duration = 5.0f;
    flames->shapeAngle = 10.0f;
    flames->shapeRadius = 0.4f * size;
    flames->startSpeed = 1.5f;
    flames->startLifetime = 0.7f;
    flames->startSize = 0.8f * size;
    flames->endSizeMultiplier = 0.3f;
    flames->rateOverTime = 24.0f;
    flames->startColor = {1.0f, 0.75f, 0.25f, 0.9f};
    flames->endColor = {0.9f, 0.15f, 0.02f, 0.0f};
    flames->maxParticles = 32;
    flames->material = kit.Additive("Flames", Color::white(), kit.Flame());
}

// Builds a vehicle the usual way, then burns it: every renderer charred, the lamps and
// glass gone dark, the glow and the rolling taken away.
void Burn(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // The argument true includes inactive children, so a part that is switched on later is charred
    // as well. Every slot is overwritten in place, which keeps one material for each submesh.
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        for (auto& m : r->materials) {
            m = Charred(kit);
        }
    }
    for (const char* part : {"Boosters", "Rotor", "TailRotor", "Beacons", "RoofSign", "Stripe",
                             "Livery", "Underglow"}) {
        // Vehicles differ in their parts, so a name that is not found is simply passed over.
        if (engine::Transform* p = root.transform()->Find(part)) {
            p->gameObject()->SetActive(false);
        }
    }
    // Disabling the spinners as well as hiding the parts keeps the rotor still when
    // FillHelicopterWreck shows it again.
    for (engine::Spinner* s : root.GetComponentsInChildren<engine::Spinner>(true)) {
        s->SetEnabled(false);
    }
    if (auto* spin = root.GetComponent<engine::WheelSpin>()) {
        spin->SetEnabled(false);
    }
    // Drops the tag the fill function may have set, so lookups by tag no longer take the wreck for
    // a live vehicle. Only the root's tag changes, not those of its children.
    root.tag = "Untagged";
}

void SetLayerToDefault(engine::GameObject& root) {
    SetLayerRecursively(root, 0);
}

}  // namespace

void FillCarWreck(engine::GameObject& root) {
    FillCar(root, CarKind::Sedan, 0);
    Burn(root);
    SetLayerToDefault(root);
    // Sunk on its rims, tyres burnt away.
    for (engine::Transform* child : root.transform()->children()) {
        // Matches names that begin with "Wheel", since rfind from position 0 can only match at the
        // start. Wheels sink 0.12 and move inwards by 4 percent (x 0.86 becomes about 0.83); the
        // other parts sink 0.1.
        if (child->gameObject()->name.rfind("Wheel", 0) == 0) {
            Vector3 p = child->localPosition();
            child->SetLocalPosition({p.x * 0.96f, p.y - 0.12f, p.z});
        } else if (child->gameObject()->name != "Boosters") {
            Vector3 p = child->localPosition();
            child->SetLocalPosition({p.x, p.y - 0.1f, p.z});
        }
    }
    // Added after the loop above, which would otherwise lower the effects along with the body.
    AddSmoke(root.transform(), {0.0f, 1.0f, 0.6f}, 1.0f);
    AddFlames(root.transform(), {0.0f, 0.9f, 1.2f}, 1.0f);
}

void FillHelicopterWreck(engine::GameObject& root) {
    // The hulk is a child of its own so that it can be tipped over while the root stays upright.
    // The smoke and flames hang on the root and therefore still rise straight up.
    engine::GameObject* hulk = root.runtime().CreateObject("Hulk", root.transform());
    FillHelicopter(*hulk, false);
    Burn(*hulk);
    SetLayerToDefault(*hulk);
    // On its side in the dirt, the blades bent down and still.
    hulk->transform()->SetLocalPosition({0.0f, 0.55f, 0.0f});
    hulk->transform()->SetLocalEulerAngles({4.0f, 0.0f, 62.0f});
    ModelKit& kit = ModelKit::Of(root.runtime());
    if (engine::Transform* rotor = hulk->transform()->Find("Rotor")) {
        // Burn has hidden the rotor; it comes back here with a bent mesh and keeps the charred
        // material it was given while it was being burnt.
        rotor->gameObject()->SetActive(true);
        rotor->gameObject()->GetComponent<engine::MeshFilter>()->mesh =
            kit.Mesh("HeliRotorBent", [] {
                ModelMeshBuilder b("HeliRotorBent");
                b.Cylinder({0, 0, 0}, 0.22f, 0.16f, 1, 10);
                // Each blade's centre is half its length from the hub, here 2.2 for 4.4, so that
                // it starts at the axis. The unequal lengths and tilts make the blades look
                // broken.
                b.Box({0.0f, -0.3f, 2.2f}, {0.34f, 0.04f, 4.4f},
                      engine::Quaternion::Euler(12.0f, 0, 0));
                b.Box({0.0f, -0.1f, -1.8f}, {0.34f, 0.04f, 3.6f},
                      engine::Quaternion::Euler(-5.0f, 0, 0));
                b.Box({1.6f, -0.5f, 0.0f}, {3.2f, 0.04f, 0.34f},
                      engine::Quaternion::Euler(0, 0, -18.0f));
                return b.Build();
            });
    }
    AddSmoke(root.transform(), {0.0f, 1.2f, 0.5f}, 1.5f);
    AddFlames(root.transform(), {0.3f, 1.0f, 0.0f}, 1.4f);
}

void FillVanWreck(engine::GameObject& root) {
    FillCar(root, CarKind::Van, 0);
    Burn(root);
    SetLayerToDefault(root);
    // The smoke starts at roof height, where the van's body ends.
    AddSmoke(root.transform(), {0.0f, 2.4f, 0.0f}, 1.3f);
    AddFlames(root.transform(), {0.0f, 2.2f, -0.8f}, 1.2f);
}

void FillTruckWreck(engine::GameObject& root) {
    FillCar(root, CarKind::LoadedTruck, 0);
    Burn(root);
    SetLayerToDefault(root);
    // The barrels hang under Cargo, not under the root, hence the path. They are gone after the
    // blast, while the flatbed and its boards remain, charred.
    if (engine::Transform* barrels = root.transform()->Find("Cargo/Barrels")) {
        barrels->gameObject()->SetActive(false);
    }
    // z -1.5 is the middle of the flatbed, so the smoke comes from where the load stood.
    AddSmoke(root.transform(), {0.0f, 1.6f, -1.5f}, 1.8f);
    AddFlames(root.transform(), {0.0f, 1.4f, -2.0f}, 1.6f);
}

void FillDebris(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    AddPart(root.transform(), "Body",
            kit.Mesh("Debris",
                     [] {
                         ModelMeshBuilder b("Debris");
                         // A fixed scatter: panels, a bumper, scraps and a burnt tyre lying flat.
                         struct Piece {
                             Vector3 at, size, euler;
                         };
                         const Piece pieces[] = {
                             {{0.0f, 0.04f, 0.0f}, {1.1f, 0.06f, 0.8f}, {0.0f, 25.0f, 4.0f}},
                             {{1.6f, 0.05f, 0.9f}, {1.6f, 0.1f, 0.2f}, {0.0f, -40.0f, 0.0f}},
                             {{-1.3f, 0.12f, 1.2f}, {0.7f, 0.05f, 0.5f}, {20.0f, 70.0f, 0.0f}},
                             {{-0.8f, 0.08f, -1.4f}, {0.4f, 0.16f, 0.3f}, {0.0f, 10.0f, 0.0f}},
                             {{1.1f, 0.06f, -1.1f}, {0.3f, 0.12f, 0.5f}, {0.0f, 55.0f, 8.0f}},
                             {{0.3f, 0.05f, 1.8f}, {0.25f, 0.1f, 0.25f}, {0.0f, 0.0f, 0.0f}},
                         };
                         for (const Piece& p : pieces) {
                             // The angles are degrees about x, y and z. The middle one turns a
                             // piece on the ground and the others tip it, so a tipped piece needs
                             // its centre high enough to stay visible.
                             b.Box(p.at, p.size, engine::Quaternion::Euler(p.euler));
                         }
                         // The tyre's centre is at half its 0.24 height, so it lies flat on the
                         // ground.
                         b.Cylinder({-1.8f, 0.12f, -0.3f}, 0.34f, 0.24f, 1, 12);
                         return b.Build();
                     }),
            Charred(kit));
    AddSmoke(root.transform(), {0.0f, 0.2f, 0.0f}, 0.8f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {3.0f, 0.3f, 3.0f};
    // The centre is half of the 0.3 height, which puts the bottom of the box on the ground at the
    // pivot.
    box->center = {0.0f, 0.15f, 0.0f};
}

}  // namespace content
