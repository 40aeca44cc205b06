/*
 * Builds the van and truck models part by part under a root that the caller supplies. Each fill
 * function takes the ModelKit of the root's runtime, asks it for named meshes and materials, hangs
 * them on the root with AddPart, and lets the car_parts helpers add lamps, wheels, boosters and
 * the body collider. The body outlines are side views, with distance along the vehicle first
 * (front positive) and height second, and the windscreens take their slope from the same points.
 * The bomb van nests a crate filled by FillBombCrate, while the loaded truck nests its barrels
 * under the cargo.
 */
#include "content/models/WorkVehicleModels.h"

#include <vector>

#include "content/models/CarParts.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "content/models/PickupModels.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Material> TrimMaterial(ModelKit& kit) {
    return kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f);
}

// Alpha is 1, so the panes are dark and opaque and the models need no interior behind them.
std::shared_ptr<engine::Material> GlassMaterial(ModelKit& kit) {
    return kit.Lit("Glass", {0.13f, 0.22f, 0.33f, 1.0f}, 0.92f);
}

// The order of the points matters: FillVan picks points 3 and 4, (2.6, 1.1) and (1.6, 2.3), as the
// foot and head of the windscreen. A point inserted before them moves the glass to another edge.
const std::vector<Vector2> kVanBody{{-2.6f, 0.38f}, {2.5f, 0.38f},   {2.62f, 0.55f}, {2.6f, 1.1f},
                                    {1.6f, 2.3f},   {-2.55f, 2.38f}, {-2.62f, 2.25f}};
// Points 3 and 4 are again the windscreen edge, here (3.72, 1.6) to (3.45, 2.75). The back of the
// cab at 1.55 leaves a gap of 0.05 to the cargo, which ends at z 1.5.
const std::vector<Vector2> kTruckCab{{1.55f, 0.55f}, {3.62f, 0.55f}, {3.74f, 0.72f},
                                     {3.72f, 1.6f},  {3.45f, 2.75f}, {1.55f, 2.8f}};

}  // namespace

void FillVan(engine::GameObject& root, bool withBomb, int paint) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    // The body colour is fixed; the paint index reaches only the Livery stripe further down.
    AddPart(t, "Body",
            kit.Mesh("BodyVan",
                     [] {
                         ModelMeshBuilder b("BodyVan");
                         b.Profile(kVanBody, 1.0f, 0.96f);
                         return b.Build();
                     }),
            kit.Lit("PaintVan", {0.95f, 0.96f, 0.97f, 1.0f}, 0.5f));
    AddPart(t, "Glass",
            kit.Mesh("GlassVan",
                     [] {
                         ModelMeshBuilder b("GlassVan");
                         car_parts::SlopePanel(b, kVanBody[3], kVanBody[4], 0.88f);
                         // The side windows stop short of the sloping windscreen. At height 2.05
                         // the slope is at about z 1.81 and the window ends at 1.7; at height 1.4
                         // it is at 2.35 and the window ends at 2.18. Keep that margin when either
                         // shape changes.
                         b.Profile({{1.0f, 1.4f}, {2.18f, 1.4f}, {1.7f, 2.05f}, {1.0f, 2.05f}},
                                   0.995f, 0.982f);
                         return b.Build();
                     }),
            GlassMaterial(kit));
    AddPart(t, "Livery",
            kit.Mesh("LiveryVan",
                     [] {
                         ModelMeshBuilder b("LiveryVan");
                         b.Profile({{-2.45f, 0.95f}, {2.3f, 0.95f}, {2.3f, 1.22f}, {-2.45f, 1.22f}},
                                   1.0f, 0.995f);
                         return b.Build();
                     }),
            kit.Paint(paint));
    // The rack makes the bomb van's trim a different mesh, so it goes to the kit under its own
    // name; the lambda captures withBomb to build the matching shape.
    AddPart(t, "Trim",
            kit.Mesh(withBomb ? "TrimBombVan" : "TrimVan",
                     [withBomb] {
                         ModelMeshBuilder b("TrimVan");
                         b.Box({0.0f, 0.5f, 2.6f}, {2.04f, 0.22f, 0.2f});
                         b.Box({0.0f, 0.5f, -2.6f}, {2.04f, 0.22f, 0.2f});
                         b.Box({0.0f, 0.9f, 2.62f}, {0.9f, 0.2f, 0.05f});
                         // A thin upright strip on the centre line of the tail, from height 0.45
                         // to 2.15, marks where the rear doors meet.
                         b.Box({0.0f, 1.3f, -2.63f}, {0.04f, 1.7f, 0.04f});
                         for (float side : {-1.0f, 1.0f}) {
                             b.Box({side * 1.08f, 1.55f, 1.9f}, {0.12f, 0.22f, 0.12f});
                             b.Box({side * 1.0f, 1.25f, 0.9f}, {0.03f, 1.6f, 0.03f});
                         }
                         if (withBomb) {
                             // The roof rack the crate is strapped to.
                             for (float side : {-1.0f, 1.0f}) {
                                 // Boxes are placed by their centre, so these rails reach from
                                 // 2.40 to 2.48, just above the roof. Their top is the height at
                                 // which the crate is set below.
                                 b.Box({side * 0.7f, 2.44f, -0.6f}, {0.06f, 0.08f, 2.6f});
                             }
                             b.Box({0.0f, 2.45f, -0.6f}, {0.9f, 0.04f, 0.04f});
                         }
                         return b.Build();
                     }),
            TrimMaterial(kit));
    car_parts::AddLamps(root, {0.7f, 0.92f, 2.61f}, {0.82f, 0.8f, -2.63f}, {0.36f, 0.18f, 0.06f});
    car_parts::AddWheels(root, {0.4f, 0.28f, {1.8f, -1.75f}, 0.86f});
    if (withBomb) {
        engine::GameObject* crate = root.runtime().CreateObject("BombCrate", t);
        // The crate's pivot is at its base, so y 2.48 stands it on top of the rails (2.44 plus
        // half of 0.08), and z -0.6 is the middle of the rack. Move the rack and the crate
        // together.
        crate->transform()->SetLocalPosition({0.0f, 2.48f, -0.6f});
        FillBombCrate(*crate);
    }
    car_parts::AddBoosters(root, 2.0f, 5.25f);
    // The size follows the outline: 5.25 long for points from -2.62 to 2.62, and 2.38 high for the
    // top of the roof. The crate on the rack is above this box and has a collider of its own.
    car_parts::AddBodyCollider(root, 2.0f, 5.25f, 2.38f);
}

void FillTruck(engine::GameObject& root, bool loaded, int paint) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    // Unlike the van, the truck wears the paint index on its whole cab, and the cargo keeps its
    // own colours.
    AddPart(t, "Body",
            kit.Mesh("CabTruck",
                     [] {
                         ModelMeshBuilder b("CabTruck");
                         b.Profile(kTruckCab, 1.18f, 1.12f);
                         return b.Build();
                     }),
            kit.Paint(paint));
    AddPart(t, "Glass",
            kit.Mesh("GlassTruck",
                     [] {
                         ModelMeshBuilder b("GlassTruck");
                         car_parts::SlopePanel(b, kTruckCab[3], kTruckCab[4], 1.0f);
                         b.Profile({{2.4f, 1.72f}, {3.56f, 1.72f}, {3.42f, 2.45f}, {2.4f, 2.45f}},
                                   1.175f, 1.14f);
                         return b.Build();
                     }),
            GlassMaterial(kit));
    AddPart(t, "Trim",
            kit.Mesh("TrimTruck",
                     [] {
                         ModelMeshBuilder b("TrimTruck");
                         // The chassis beam runs from z -4.5 to 3.6, under both the cargo and the
                         // cab, and ties the two separate shapes together.
                         b.Box({0.0f, 0.75f, -0.45f}, {1.3f, 0.3f, 8.1f});
                         b.Box({0.0f, 0.62f, 3.7f}, {2.4f, 0.26f, 0.22f});
                         b.Box({0.0f, 0.55f, -4.5f}, {2.3f, 0.16f, 0.12f});
                         b.Box({0.0f, 1.05f, 3.75f}, {1.2f, 0.4f, 0.05f});
                         for (float side : {-1.0f, 1.0f}) {
                             b.Box({side * 1.3f, 2.0f, 3.3f}, {0.1f, 0.4f, 0.1f});
                             b.Box({side * 1.05f, 1.1f, 2.0f}, {0.3f, 0.5f, 0.8f});  // fuel tank
                         }
                         return b.Build();
                     }),
            TrimMaterial(kit));

    // Both branches name their part "Cargo", so code that looks the child up by name finds it on
    // either truck; only the loaded one has "Barrels" beneath it.
    if (!loaded) {
        AddPart(t, "Cargo",
                kit.Mesh("CargoBox",
                         [] {
                             ModelMeshBuilder b("CargoBox");
                             b.Box({0.0f, 2.15f, -1.5f}, {2.44f, 2.4f, 6.0f});
                             // Ribs down the sides, so the box reads as a box body.
                             for (int i = 0; i < 7; ++i) {
                                 // Seven ribs run from z -4.3 to -4.3 + 6 * 0.95 = 1.4, inside the
                                 // box's -4.5 to 1.5. At 2.5 wide against 2.44 they stand out 0.03
                                 // on each side, and being 0.04 lower than the box they stay
                                 // hidden at top and bottom.
                                 const float z = -4.3f + static_cast<float>(i) * 0.95f;
                                 b.Box({0.0f, 2.15f, z}, {2.5f, 2.36f, 0.06f});
                             }
                             return b.Build();
                         }),
                kit.Lit("CargoWhite", {0.9f, 0.91f, 0.93f, 1.0f}, 0.3f));
    } else {
        engine::GameObject* cargo =
            AddPart(t, "Cargo",
                    kit.Mesh("CargoFlatbed",
                             [] {
                                 ModelMeshBuilder b("CargoFlatbed");
                                 b.Box({0.0f, 1.12f, -1.5f}, {2.44f, 0.2f, 6.0f});
                                 // What follows goes into a second submesh, which is drawn with
                                 // the second entry of the renderer's materials: the bed takes the
                                 // trim, the boards the hazard stripes.
                                 b.NextSubMesh();
                                 // Hazard boards round the load.
                                 b.Box({1.2f, 1.52f, -1.5f}, {0.06f, 0.6f, 6.0f});
                                 b.Box({-1.2f, 1.52f, -1.5f}, {0.06f, 0.6f, 6.0f});
                                 b.Box({0.0f, 1.52f, -4.47f}, {2.44f, 0.6f, 0.06f});
                                 b.Box({0.0f, 1.52f, 1.47f}, {2.44f, 0.6f, 0.06f});
                                 return b.Build();
                             }),
                    TrimMaterial(kit));
        auto hazard = kit.Material("Hazard", [&kit] {
            auto m = engine::Material::Lit(Color::white(), "Hazard");
            m->mainTexture = kit.Hazard();
            m->textureScale = {1.5f, 1.5f};
            return m;
        });
        // AddPart has already set the trim as the first material, so the stripes land in slot 1,
        // matching the boards' submesh. Keep the order of submeshes and materials the same.
        cargo->GetComponent<engine::MeshRenderer>()->materials.push_back(hazard);
        AddPart(
            cargo->transform(), "Barrels",
            kit.Mesh("ExplosiveBarrels",
                     [] {
                         ModelMeshBuilder b("ExplosiveBarrels");
                         for (int row = 0; row < 2; ++row) {
                             for (int i = 0; i < 6; ++i) {
                                 // Two rows at x -0.5 and 0.5, six barrels each from z -4.0 to
                                 // 0.75. A centre at 1.77 with a height of 1.1 puts the base at
                                 // 1.22, the top of the bed. With radius 0.4, a step of 0.95
                                 // leaves 0.15 between neighbours.
                                 const Vector3 at(-0.5f + static_cast<float>(row), 1.77f,
                                                  -4.0f + static_cast<float>(i) * 0.95f);
                                 b.Cylinder(at, 0.4f, 1.1f, 1, 12);
                             }
                         }
                         b.NextSubMesh();
                         for (int row = 0; row < 2; ++row) {
                             for (int i = 0; i < 6; ++i) {
                                 // The positions must repeat those of the first loop, or the bands
                                 // come off their barrels.
                                 const Vector3 at(-0.5f + static_cast<float>(row), 1.77f,
                                                  -4.0f + static_cast<float>(i) * 0.95f);
                                 // A radius 0.01 larger than the barrel's keeps the band outside
                                 // its surface, so the two do not flicker through each other.
                                 b.Cylinder(at + Vector3(0.0f, 0.22f, 0.0f), 0.41f, 0.1f, 1, 12);
                                 b.Cylinder(at - Vector3(0.0f, 0.22f, 0.0f), 0.41f, 0.1f, 1, 12);
                             }
                         }
                         return b.Build();
                     }),
            kit.Lit("ExplosiveRed", {0.85f, 0.1f, 0.08f, 1.0f}, 0.5f));
        // The yellow goes in slot 1 for the bands' submesh. The lookup relies on the part having
        // just been added under this name.
        auto* barrels =
            cargo->transform()->Find("Barrels")->gameObject()->GetComponent<engine::MeshRenderer>();
        barrels->materials.push_back(kit.Lit("HazardYellow", {1.0f, 0.8f, 0.05f, 1.0f}, 0.4f));
    }
    car_parts::AddLamps(root, {0.85f, 1.0f, 3.73f}, {0.95f, 0.92f, -4.52f}, {0.34f, 0.2f, 0.06f});
    car_parts::AddWheels(root, {0.5f, 0.34f, {2.75f, -2.3f, -3.45f}, 1.0f});
    car_parts::AddBoosters(root, 2.44f, 8.3f);
    // A length of 8.3 centred on z -0.38 covers -4.53 to 3.77, from tail to nose, since the
    // truck's pivot is not at its middle. The height 3.35 is the top of the cargo box (2.15 +
    // 1.2); loaded, 2.4 just clears the barrels, which end at 2.32.
    car_parts::AddBodyCollider(root, 2.44f, 8.3f, loaded ? 2.4f : 3.35f, -0.38f);
}

}  // namespace content
