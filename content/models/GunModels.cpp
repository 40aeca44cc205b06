/*
 * Builds the guns: each gets a mesh, its materials, a muzzle with a waiting flash, and the weapon
 * component with its numbers. FillGuns walks the catalogue and calls FillGun with each position;
 * FillGun turns that position into a mesh function, a second material and a muzzle point. The
 * order of the catalogue, of kGunLooks and of the switch must agree, since the index alone ties
 * them together. Materials are pushed in the order in which the mesh functions open their
 * submeshes. The muzzle points repeat numbers from the meshes, so a longer barrel needs a new
 * muzzle point too.
 */
#include "content/models/GunModels.h"

#include <string>

#include "content/models/EffectModels.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "core/DataProvider.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Metal in the first slot, wood or polymer in the second, optics in the third.
std::shared_ptr<engine::Mesh> ShotgunMesh(ModelKit& kit) {
    return kit.Mesh("GunShotgun", [] {
        ModelMeshBuilder b("GunShotgun");
        b.Box({0.0f, 0.05f, 0.12f}, {0.07f, 0.1f, 0.34f});       // receiver
        b.Cylinder({0.0f, 0.075f, 0.6f}, 0.028f, 0.64f, 2, 10);  // barrel
        b.Cylinder({0.0f, 0.025f, 0.52f}, 0.022f, 0.5f, 2, 10);  // magazine tube
        b.Box({0.0f, -0.05f, 0.06f}, {0.02f, 0.06f, 0.12f});     // trigger guard
        b.NextSubMesh();
        // The pump is centred on the magazine tube at y 0.025; half its height is 0.0275, so it
        // encloses the tube's radius of 0.022.
        b.Box({0.0f, 0.025f, 0.55f}, {0.065f, 0.055f, 0.22f});  // pump
        // Each pair is z then y, and the two numbers after the outline are the half widths at its
        // bottom and top.
        b.Profile({{-0.45f, -0.07f}, {-0.05f, -0.0f}, {-0.04f, 0.09f}, {-0.45f, 0.05f}}, 0.028f,
                  0.028f);  // stock
        b.Box({0.0f, -0.08f, -0.02f}, {0.05f, 0.15f, 0.07f}, Quaternion::Euler(-15.0f, 0, 0));
        return b.Build();
    });
}

std::shared_ptr<engine::Mesh> SniperMesh(ModelKit& kit) {
    return kit.Mesh("GunSniper", [] {
        ModelMeshBuilder b("GunSniper");
        b.Box({0.0f, 0.05f, 0.1f}, {0.06f, 0.08f, 0.4f});
        b.Cylinder({0.0f, 0.06f, 0.82f}, 0.017f, 1.05f, 2, 10);
        // The barrel ends at 0.82 + 1.05 / 2 = 1.345 and the brake covers 1.33 to 1.41, so the two
        // overlap and leave no gap.
        b.Cylinder({0.0f, 0.06f, 1.37f}, 0.028f, 0.08f, 2, 10);  // brake
        for (float side : {-1.0f, 1.0f}) {                       // folded bipod
            b.Box({side * 0.03f, 0.0f, 0.85f}, {0.012f, 0.012f, 0.3f});
        }
        b.Box({0.0f, -0.06f, 0.18f}, {0.04f, 0.1f, 0.06f});  // magazine
        b.NextSubMesh();
        b.Profile({{-0.55f, -0.1f},
                   {-0.05f, -0.01f},
                   {0.45f, 0.01f},
                   {0.45f, 0.05f},
                   {-0.05f, 0.07f},
                   {-0.55f, 0.06f}},
                  0.03f, 0.03f);  // stock and fore-end
        b.Box({0.0f, -0.08f, -0.02f}, {0.045f, 0.14f, 0.06f}, Quaternion::Euler(-15.0f, 0, 0));
        b.NextSubMesh();
        b.Cylinder({0.0f, 0.14f, 0.12f}, 0.03f, 0.36f, 2, 12);  // scope
        b.Cylinder({0.0f, 0.14f, 0.32f}, 0.04f, 0.06f, 2, 12, 0.03f);
        b.Cylinder({0.0f, 0.14f, -0.08f}, 0.03f, 0.05f, 2, 12, 0.036f);
        // The mount joins receiver and scope: it spans y 0.085 to 0.125, while the receiver ends
        // at 0.09 and the scope's tube begins at 0.11.
        b.Box({0.0f, 0.105f, 0.12f}, {0.02f, 0.04f, 0.1f});
        return b.Build();
    });
}

std::shared_ptr<engine::Mesh> RifleMesh(ModelKit& kit) {
    return kit.Mesh("GunRifle", [] {
        ModelMeshBuilder b("GunRifle");
        b.Box({0.0f, 0.05f, 0.12f}, {0.065f, 0.1f, 0.42f});
        b.Cylinder({0.0f, 0.07f, 0.55f}, 0.018f, 0.5f, 2, 10);
        b.Cylinder({0.0f, 0.07f, 0.82f}, 0.03f, 0.1f, 2, 8);  // muzzle brake
        b.Box({0.0f, 0.14f, 0.1f}, {0.03f, 0.04f, 0.26f});    // carry handle
        // Both posts span y 0.09 to 0.14, reaching into the receiver (top at 0.1) and the handle
        // (bottom at 0.12), which leaves the opening between them.
        b.Box({0.0f, 0.115f, 0.0f}, {0.03f, 0.05f, 0.03f});
        b.Box({0.0f, 0.115f, 0.22f}, {0.03f, 0.05f, 0.03f});
        b.Box({0.0f, 0.1f, 0.5f}, {0.014f, 0.07f, 0.02f});  // front sight
        b.NextSubMesh();
        b.Box({0.0f, 0.06f, 0.42f}, {0.07f, 0.07f, 0.24f});  // hand guard
        b.Profile({{-0.4f, -0.06f}, {-0.07f, 0.0f}, {-0.07f, 0.09f}, {-0.4f, 0.06f}}, 0.027f,
                  0.027f);  // stock
        b.Box({0.0f, -0.08f, 0.0f}, {0.045f, 0.14f, 0.06f}, Quaternion::Euler(-15.0f, 0, 0));
        // The curved magazine as two boxes, the lower one leaning forward.
        b.Box({0.0f, -0.05f, 0.2f}, {0.04f, 0.1f, 0.07f}, Quaternion::Euler(8.0f, 0, 0));
        b.Box({0.0f, -0.13f, 0.225f}, {0.04f, 0.09f, 0.07f}, Quaternion::Euler(22.0f, 0, 0));
        return b.Build();
    });
}

}  // namespace

void FillGun(engine::GameObject& root, int index) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // Wraps the index into 0 to 2, negative ones included: -1 % 3 is -1, plus 3 is 2, and 3
    // becomes 0. The size is cast to int first because an unsigned remainder would turn -1 into a
    // huge number before dividing.
    index = ((index % static_cast<int>(kGunLooks.size())) + static_cast<int>(kGunLooks.size())) %
            static_cast<int>(kGunLooks.size());
    const game::GunList catalogue = game::DataProvider::GetGunsDataList();
    auto metal = kit.Lit("GunMetal", {0.17f, 0.18f, 0.2f, 1.0f}, 0.6f);
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> second;
    float muzzleZ = 0.0f;
    float muzzleY = 0.0f;
    switch (index) {
        case 0:
            mesh = ShotgunMesh(kit);
            second = kit.Lit("GunWood", {0.5f, 0.3f, 0.15f, 1.0f}, 0.35f);
            // Each muzzle lies 0.01 in front of its mesh: this barrel is centred at 0.6 and 0.64
            // long, so it ends at 0.92. muzzleY is the barrel's height.
            muzzleZ = 0.93f;
            muzzleY = 0.075f;
            break;
        case 1:
            mesh = SniperMesh(kit);
            second = kit.Lit("GunOlive", {0.3f, 0.34f, 0.2f, 1.0f}, 0.3f);
            muzzleZ = 1.42f;
            muzzleY = 0.06f;
            break;
        default:
            mesh = RifleMesh(kit);
            second = kit.Lit("GunTan", {0.72f, 0.6f, 0.42f, 1.0f}, 0.3f);
            muzzleZ = 0.88f;
            muzzleY = 0.07f;
            break;
    }
    engine::GameObject* model = AddPart(root.transform(), "Model", mesh, metal);
    auto* r = model->GetComponent<engine::MeshRenderer>();
    // Slot 0 already holds the metal given to AddPart. The sniper's mesh is the one with a third
    // submesh, for its scope.
    r->materials.push_back(second);
    r->materials.push_back(kit.Lit("GunScope", {0.05f, 0.05f, 0.06f, 1.0f}, 0.8f));

    engine::GameObject* muzzle = AddMarker(root.transform(), "muzzle", {0.0f, muzzleY, muzzleZ});
    FillMuzzleFlash(*muzzle);
    // This has to follow FillMuzzleFlash, which creates the systems. The flash belongs to a shot,
    // not to the moment the gun appears.
    for (engine::ParticleSystem* p :
         muzzle->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        p->playOnAwake = false;
    }
    auto* weapon = root.AddComponent<engine::ShooterWeapon>();
    // If the catalogue has fewer entries than kGunLooks, the weapon keeps its default damage and
    // range.
    if (static_cast<size_t>(index) < catalogue.size()) {
        weapon->damage = 100.0f * catalogue[static_cast<size_t>(index)]->Damage;
        weapon->range = 200.0f * catalogue[static_cast<size_t>(index)]->Accuracy;
    }
    weapon->fireRate = kGunLooks[static_cast<size_t>(index)].fireRate;
    weapon->muzzle = muzzle;
}

void FillGuns(engine::GameObject& root) {
    const game::GunList catalogue = game::DataProvider::GetGunsDataList();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        engine::GameObject* gun = root.runtime().CreateObject(catalogue[i]->Name, root.transform());
        FillGun(*gun, static_cast<int>(i));
        // The gun is hidden once it is complete, so selecting it later takes no more than
        // activating this child.
        gun->SetActive(false);
    }
}

}  // namespace content
