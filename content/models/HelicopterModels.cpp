/*
 * Assembles a helicopter from separately built parts and then makes it one object for physics and
 * lookup, with a collider, a tag and a layer on the root. FillHelicopter picks the two body
 * colours and adds body, glass, trim and rotors, plus lamps for the police version. The mesh
 * functions share one coordinate frame, with the ground at y 0 and the nose towards +z, so their
 * parts meet without offsets. Rotors and lamps are built round their own origin and then placed.
 * The layer is set at the end, when the parts exist.
 */
#include "content/models/HelicopterModels.h"

#include <vector>

#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "core/GameLayers.h"
#include "platform/kits/Spinner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The cabin's side outline as z and y pairs. It stands at namespace scope so that the captureless
// lambda in BodyMesh can read it; the glass and the band repeat parts of it by hand and must
// follow any change.
const std::vector<Vector2> kCabin{{-1.6f, 0.75f}, {1.8f, 0.6f},  {2.6f, 1.1f}, {2.5f, 1.9f},
                                  {1.6f, 2.55f},  {-1.2f, 2.6f}, {-1.7f, 2.0f}};

std::shared_ptr<engine::Mesh> BodyMesh(ModelKit& kit) {
    return kit.Mesh("HeliBody", [] {
        ModelMeshBuilder b("HeliBody");
        b.Profile(kCabin, 0.95f, 0.8f);
        // The boom thins towards the tail.
        b.Cylinder({0.0f, 1.95f, -4.2f}, 0.18f, 5.4f, 2, 10, 0.45f);
        // The housing spans y 2.47 to 2.77, so it sinks into the roof at about 2.58 and takes in
        // the foot of the mast, which starts at 2.7.
        b.Cylinder({0.0f, 2.62f, -0.2f}, 0.7f, 0.3f, 1, 12, 0.5f);  // engine housing
        b.NextSubMesh();
        // A band round the cabin in the second colour.
        b.Profile({{-1.62f, 1.35f}, {2.3f, 1.35f}, {2.5f, 1.6f}, {-1.66f, 1.6f}}, 0.93f, 0.92f);
        // The boom's radius falls from about 0.42 to 0.21 along this box, whose half width is
        // 0.25, so the colour breaks through the surface towards the tail.
        b.Box({0.0f, 1.95f, -4.2f}, {0.5f, 0.2f, 4.2f});
        return b.Build();
    });
}

std::shared_ptr<engine::Mesh> GlassMesh(ModelKit& kit) {
    return kit.Mesh("HeliGlass", [] {
        ModelMeshBuilder b("HeliGlass");
        // The front and top edges run a few centimetres outside kCabin, for example (2.53, 1.92)
        // against (2.5, 1.9). On the same surface, glass and paint would flicker through each
        // other.
        b.Profile({{0.9f, 1.62f}, {2.63f, 1.62f}, {2.53f, 1.92f}, {1.6f, 2.57f}, {0.9f, 2.5f}},
                  0.93f, 0.815f);
        return b.Build();
    });
}

std::shared_ptr<engine::Mesh> TrimMesh(ModelKit& kit) {
    return kit.Mesh("HeliTrim", [] {
        ModelMeshBuilder b("HeliTrim");
        for (float side : {-1.0f, 1.0f}) {
            b.Cylinder({side * 0.95f, 0.07f, 0.2f}, 0.06f, 3.8f, 2, 8);
            // The skid tube ends at 0.2 + 3.8 / 2 = 2.1, where this tip is centred; the turn of
            // -30 degrees raises its front.
            b.Box({side * 0.95f, 0.12f, 2.1f}, {0.1f, 0.06f, 0.2f},
                  Quaternion::Euler(-30.0f, 0.0f, 0.0f));
            for (float z : {-0.8f, 1.0f}) {
                // The struts lean inwards going up. With half a length of 0.34 at 14 degrees, the
                // foot lands at x 0.94 and y 0.07, on the skid at 0.95 and 0.07.
                b.Box({side * 0.86f, 0.4f, z}, {0.07f, 0.68f, 0.07f},
                      Quaternion::Euler(0.0f, 0.0f, side * 14.0f));
            }
        }
        b.Cylinder({0.0f, 2.95f, 0.2f}, 0.09f, 0.5f, 1, 8);
        b.Profile({{-7.1f, 1.9f}, {-6.45f, 2.0f}, {-6.85f, 3.3f}, {-7.3f, 3.35f}}, 0.06f, 0.05f);
        b.Box({0.0f, 2.0f, -6.2f}, {1.7f, 0.06f, 0.42f});
        return b.Build();
    });
}

void AddRotors(engine::GameObject& root, const std::shared_ptr<engine::Material>& blades) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::GameObject* rotor =
        AddPart(root.transform(), "Rotor",
                kit.Mesh("HeliRotor",
                         [] {
                             // Hub and blades are centred on the origin because the spinner turns
                             // the part about its own pivot. The blades reach 5.2 m, back to z
                             // -5.0 once placed, which keeps them clear of the fin that rises
                             // above their plane.
                             ModelMeshBuilder b("HeliRotor");
                             b.Cylinder({0, 0, 0}, 0.22f, 0.16f, 1, 10);
                             b.Box({0.0f, 0.06f, 0.0f}, {0.34f, 0.04f, 10.4f});
                             b.Box({0.0f, 0.06f, 0.0f}, {10.4f, 0.04f, 0.34f});
                             return b.Build();
                         }),
                blades, {0.0f, 3.2f, 0.2f});
    auto* spin = rotor->AddComponent<engine::Spinner>();
    // One and a half turns a second.
    spin->degreesPerSecond = 540.0f;
    engine::GameObject* tail =
        AddPart(root.transform(), "TailRotor",
                kit.Mesh("HeliTailRotor",
                         [] {
                             ModelMeshBuilder b("HeliTailRotor");
                             // The hub's axis is x, matching the spin axis set below. Placed at x
                             // 0.14, its inner face is at 0.08, just outside the fin's half width
                             // of 0.06.
                             b.Cylinder({0, 0, 0}, 0.1f, 0.12f, 0, 8);
                             b.Box({0.04f, 0.0f, 0.0f}, {0.03f, 1.7f, 0.16f});
                             b.Box({0.04f, 0.0f, 0.0f}, {0.03f, 0.16f, 1.7f});
                             return b.Build();
                         }),
                blades, {0.14f, 2.75f, -7.0f});
    auto* tailSpin = tail->AddComponent<engine::Spinner>();
    tailSpin->axis = Vector3::right();
    tailSpin->degreesPerSecond = 1100.0f;
}

}  // namespace

void FillHelicopter(engine::GameObject& root, bool police) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    auto main = police ? kit.Lit("HeliPoliceBlue", {0.1f, 0.27f, 0.7f, 1.0f}, 0.6f)
                       : kit.Lit("HeliBlack", {0.07f, 0.075f, 0.085f, 1.0f}, 0.7f);
    auto band = police ? kit.Lit("HeliPoliceWhite", {0.95f, 0.96f, 0.98f, 1.0f}, 0.6f)
                       : kit.Lit("HeliRed", {0.8f, 0.08f, 0.06f, 1.0f}, 0.6f);
    engine::GameObject* body = AddPart(t, "Body", BodyMesh(kit), main);
    // The second slot colours the submesh that BodyMesh opens for the band and the boom's stripe.
    body->GetComponent<engine::MeshRenderer>()->materials.push_back(band);
    AddPart(t, "Glass", GlassMesh(kit), kit.Lit("Glass", {0.13f, 0.22f, 0.33f, 1.0f}, 0.92f));
    auto trim = kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f);
    AddPart(t, "Trim", TrimMesh(kit), trim);
    AddRotors(root, kit.Lit("RotorBlade", {0.22f, 0.23f, 0.25f, 1.0f}, 0.3f));
    if (police) {
        engine::GameObject* beacons =
            AddPart(t, "Beacons",
                    kit.Mesh("HeliBeacons",
                             [] {
                                 ModelMeshBuilder b("HeliBeacons");
                                 b.Box({-0.25f, 0.0f, 0.0f}, {0.22f, 0.1f, 0.16f});
                                 b.NextSubMesh();
                                 b.Box({0.25f, 0.0f, 0.0f}, {0.22f, 0.1f, 0.16f});
                                 return b.Build();
                             }),
                    kit.Bright("SirenRed", {1.0f, 0.12f, 0.12f, 1.0f}), {0.0f, 0.58f, 0.4f});
        // Red from AddPart fills the first submesh, the lamp at -x; blue goes to the second, at
        // +x.
        beacons->GetComponent<engine::MeshRenderer>()->materials.push_back(
            kit.Bright("SirenBlue", {0.15f, 0.35f, 1.0f, 1.0f}));
    }
    auto* box = root.AddComponent<engine::BoxCollider>();
    // The box covers y 0.5 to 2.8 and z -7.1 to 2.7, which leaves the skids below it and the main
    // rotor above it.
    box->center = {0.0f, 1.65f, -2.2f};
    box->size = {2.0f, 2.3f, 9.8f};
    root.tag = "Helicopter";
    // This comes after all parts are added, because a child attached later would not be reached.
    SetLayerRecursively(root, game::layers::Helicopter);
}

}  // namespace content
