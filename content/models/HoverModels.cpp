/*
 * Builds three hovering vehicles, a board, a bike and a car, from meshes, glowing parts, particle
 * flames, position markers and a root collider. The helpers at the top make what the vehicles
 * share: the cyan glow, the light below, the jet flames and the floating icon. Each Fill function
 * lays its parts out in the vehicle's own frame, with +z as the front, and adds an effect that
 * stays hidden until it is activated. Nozzles, flames and underglow are stacked by hand-matched
 * offsets, so moving a thruster or a pod means moving the parts that follow it.
 */
#include "content/models/HoverModels.h"

#include <vector>

#include "content/models/CarParts.h"
#include "content/models/EffectModels.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "platform/anim/Animator.h"
#include "platform/kits/DoorSwing.h"
#include "platform/kits/Spinner.h"
#include "platform/kits/TrailLine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

const Color kCyan{0.25f, 0.9f, 1.0f, 1.0f};

// All three vehicles take their cyan strips or nozzles from here, so one change of kCyan recolours
// them together.
std::shared_ptr<engine::Material> GlowCyan(ModelKit& kit) {
    return kit.Bright("HoverCyan", kCyan);
}

// For glowing parts, which would look wrong with a shadow on them or under them. The part must
// have a MeshRenderer, as those from AddPart do; the pointer is used unchecked.
void NoShadows(engine::GameObject* part) {
    auto* r = part->GetComponent<engine::MeshRenderer>();
    r->castShadows = false;
    r->receiveShadows = false;
}

// Lays a soft glowing quad flat under the vehicle. The quad stands in its x-y plane, so the turn
// of 90 degrees about x brings its y scale, the length, onto the vehicle's z axis.
void AddUnderglow(engine::Transform* parent, float width, float length, float y) {
    ModelKit& kit = ModelKit::Of(parent->gameObject()->runtime());
    NoShadows(AddPart(parent, "Underglow", kit.Primitive(PrimitiveType::Quad),
                      kit.Additive("HoverUnderglow", {0.2f, 0.85f, 1.0f, 0.8f}, kit.SoftGlow()),
                      {0.0f, y, 0.0f}, {width, length, 1.0f}, {90.0f, 0.0f, 0.0f}));
}

// Blue-white flames out of a nozzle, along the child's up axis turned by `euler`.
void AddJetFlames(engine::Transform* parent, const Vector3& at, const Vector3& euler, float size) {
    ModelKit& kit = ModelKit::Of(parent->gameObject()->runtime());
    // The flames leave along the child's up axis, so {180, 0, 0} blows down and {-90, 0, 0} blows
    // back towards -z.
    engine::ParticleSystem* jet = AddParticles(parent, "JetFlames", at, euler);
    jet->shapeAngle = 6.0f;
    jet->shapeRadius = size * 0.3f;
    jet->startSpeed = 3.0f;
    // Lifetime sets the flame's length: 3.0 x 0.22 is about 0.66 m, whatever the size.
    jet->startLifetime = 0.22f;
    jet->startSize = size;
    jet->endSizeMultiplier = 0.2f;
    // About 45 x 0.22 = 10 particles live at once, well under the limit of 24. A longer lifetime
    // or a higher rate can reach that limit and thin the flame.
    jet->rateOverTime = 45.0f;
    jet->startColor = {0.75f, 0.95f, 1.0f, 0.9f};
    jet->endColor = {0.1f, 0.5f, 1.0f, 0.0f};
    jet->maxParticles = 24;
    jet->material = kit.Additive("JetFlame", Color::white(), kit.SoftGlow());
}

void AddHoverIcon(engine::Transform* parent, float height) {
    ModelKit& kit = ModelKit::Of(parent->gameObject()->runtime());
    engine::GameObject* icon =
        AddPart(parent, "hovericon",
                kit.Mesh("HoverIcon",
                         [] {
                             ModelMeshBuilder b("HoverIcon");
                             b.Octahedron({0, 0, 0}, {0.36f, 0.56f, 0.36f});
                             return b.Build();
                         }),
                kit.Glow("HoverIcon", {0.3f, 0.92f, 1.0f, 1.0f}, 0.9f), {0.0f, height, 0.0f});
    NoShadows(icon);
    auto* spin = icon->AddComponent<engine::Spinner>();
    // A full turn takes three seconds, while the bobbing has its own period of 1.8 s, so the two
    // motions do not repeat in step.
    spin->degreesPerSecond = 120.0f;
    spin->bobHeight = 0.15f;
    spin->bobPeriod = 1.8f;
}

void AddTrail(engine::Transform* parent, const char* name, const Vector3& at) {
    engine::GameObject* o = AddMarker(parent, name, at);
    auto* line = o->AddComponent<engine::LineRenderer>();
    // Width and alpha both run down along the line, from 0.14 and 0.9 to 0.01 and 0, so the trail
    // fades out instead of ending in a cut.
    line->startWidth = 0.14f;
    line->endWidth = 0.01f;
    line->startColor = {0.5f, 0.95f, 1.0f, 0.9f};
    line->endColor = {0.2f, 0.6f, 1.0f, 0.0f};
    o->AddComponent<engine::TrailLine>()->time = 0.5f;
}

}  // namespace

void FillHoverBoard(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    // Everything that belongs to the moving board hangs under this node, the rider's standing
    // point included, so tilting it carries them together. The exit point, the effect, the icon
    // and the collider stay with the root and do not tilt.
    engine::GameObject* body = AddMarker(t, "HoverBody", Vector3::zero());
    engine::Transform* b = body->transform();
    engine::GameObject* deck =
        AddPart(b, "Body",
                kit.Mesh("BoardDeck",
                         [] {
                             ModelMeshBuilder m("BoardDeck");
                             m.Profile({{-0.7f, 0.0f},
                                        {0.7f, 0.0f},
                                        {0.8f, 0.05f},
                                        {0.76f, 0.08f},
                                        {-0.76f, 0.08f},
                                        {-0.8f, 0.05f}},
                                       0.26f, 0.25f);
                             m.NextSubMesh();
                             // The grip spans y 0.075 to 0.095 and the deck's top is at 0.08, so
                             // it is sunk in a little and stands 1.5 cm proud.
                             m.Box({0.0f, 0.085f, 0.0f}, {0.36f, 0.02f, 1.2f});
                             m.NextSubMesh();
                             // This strip is 0.56 wide under a deck of 0.52, so a glowing rim of 2
                             // cm shows on each side.
                             m.Box({0.0f, -0.01f, 0.0f}, {0.56f, 0.025f, 1.5f});
                             return m.Build();
                         }),
                kit.Lit("BoardWhite", {0.94f, 0.96f, 1.0f, 1.0f}, 0.7f));
    auto* r = deck->GetComponent<engine::MeshRenderer>();
    // These two follow the order of the submeshes: the grip second, the glowing strip third.
    r->materials.push_back(kit.Lit("BoardGrip", {0.08f, 0.14f, 0.3f, 1.0f}, 0.2f));
    r->materials.push_back(GlowCyan(kit));
    AddPart(b, "Jets",
            kit.Mesh("BoardJets",
                     [] {
                         ModelMeshBuilder m("BoardJets");
                         for (float z : {-0.45f, 0.45f}) {
                             // The first radius belongs to the lower end, so the jets widen
                             // downwards. They end at y -0.125, and the flames below start just
                             // under that, at -0.13.
                             m.Cylinder({0.0f, -0.07f, z}, 0.12f, 0.11f, 1, 12, 0.09f);
                         }
                         return m.Build();
                     }),
            kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f));
    for (float z : {-0.45f, 0.45f}) {
        AddJetFlames(b, {0.0f, -0.13f, z}, {180.0f, 0.0f, 0.0f}, 0.2f);
    }
    AddUnderglow(b, 1.2f, 2.2f, -0.16f);
    // About the height of the grip's top, 0.095, so that a rider placed here stands on the board.
    AddMarker(b, "PlayerStandingPositionOnHoverBoard", {0.0f, 0.09f, 0.0f});
    engine::GameObject* trails = AddMarker(b, "Trails", Vector3::zero());
    AddTrail(trails->transform(), "TrailLeft", {-0.2f, 0.02f, -0.78f});
    AddTrail(trails->transform(), "TrailRight", {0.2f, 0.02f, -0.78f});
    // Beside the board on its -x side, clear of the collider, whose half width is 0.28.
    AddMarker(t, "PlayerExitPosition", {-1.3f, -0.6f, 0.0f});
    engine::GameObject* effect = AddMarker(t, "Effect", {0.0f, 1.3f, 0.4f});
    FillIceBurst(*effect);
    // The burst plays when it is activated, so it must start hidden; showing it is what fires it.
    effect->SetActive(false);
    AddHoverIcon(t, 1.5f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    // The box is slightly longer and wider than the deck, 1.65 against 1.6 and 0.56 against 0.52.
    box->size = {0.56f, 0.2f, 1.65f};
    box->center = {0.0f, 0.0f, 0.0f};
}

void FillHoverBike(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    // The side outline as z and y pairs, nose at z 1.5. It is a local that the mesh lambda
    // captures by reference, so the lambda has to run before this function returns.
    const std::vector<Vector2> shell{{-1.2f, -0.18f}, {0.85f, -0.26f}, {1.5f, -0.08f},
                                     {1.4f, 0.06f},   {0.35f, 0.26f},  {-0.8f, 0.24f},
                                     {-1.25f, 0.04f}};
    engine::GameObject* body = AddPart(
        t, "Body",
        kit.Mesh("BikeBody",
                 [&shell] {
                     ModelMeshBuilder m("BikeBody");
                     // The half width shrinks from 0.3 at the bottom to 0.16 at the top. The
                     // strips below keep 0.285 throughout, which lets them stand out from the
                     // narrowing flanks.
                     m.Profile(shell, 0.3f, 0.16f);
                     m.NextSubMesh();
                     // Glowing strips along the flanks.
                     m.Profile(
                         {{-1.05f, -0.08f}, {1.2f, -0.13f}, {1.22f, -0.08f}, {-1.07f, -0.03f}},
                         0.285f, 0.285f);
                     return m.Build();
                 }),
        kit.Lit("BikeBlue", {0.1f, 0.3f, 0.85f, 1.0f}, 0.75f));
    body->GetComponent<engine::MeshRenderer>()->materials.push_back(GlowCyan(kit));
    AddPart(t, "Glass",
            kit.Mesh("BikeScreen",
                     [] {
                         ModelMeshBuilder m("BikeScreen");
                         m.Profile({{0.5f, 0.22f}, {1.15f, 0.12f}, {0.62f, 0.52f}}, 0.17f, 0.08f);
                         return m.Build();
                     }),
            kit.Lit("GlassCyan", {0.12f, 0.35f, 0.5f, 1.0f}, 0.95f));
    AddPart(t, "Trim",
            kit.Mesh("BikeTrim",
                     [] {
                         ModelMeshBuilder m("BikeTrim");
                         // The seat's top is at y 0.35, the height used for
                         // PlayerSittingPositionOnHoverBike; change the two together.
                         m.Box({0.0f, 0.3f, -0.45f}, {0.34f, 0.1f, 0.85f});    // seat
                         m.Box({0.0f, 0.52f, 0.42f}, {0.86f, 0.05f, 0.06f});   // handlebar
                         m.Cylinder({0.0f, 0.42f, 0.4f}, 0.04f, 0.24f, 1, 8);  // stem
                         for (float side : {-1.0f, 1.0f}) {
                             m.Cylinder({side * 0.43f, 0.52f, 0.42f}, 0.04f, 0.14f, 0, 8);  // grips
                             // Each thruster runs from z -0.98 back to -1.38. The glowing disc in
                             // "BikeNozzles" closes that end, and the flames start at -1.42, just
                             // behind it.
                             m.Cylinder({side * 0.17f, -0.03f, -1.18f}, 0.13f, 0.4f, 2, 12,
                                        0.1f);  // thrusters
                         }
                         for (float z : {-0.75f, 0.75f}) {
                             m.Cylinder({0.0f, -0.33f, z}, 0.26f, 0.08f, 1, 14);  // hover pods
                         }
                         return m.Build();
                     }),
            kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f));
    AddPart(t, "Nozzles",
            kit.Mesh("BikeNozzles",
                     [] {
                         ModelMeshBuilder m("BikeNozzles");
                         for (float side : {-1.0f, 1.0f}) {
                             m.Cylinder({side * 0.17f, -0.03f, -1.39f}, 0.1f, 0.03f, 2, 12);
                         }
                         for (float z : {-0.75f, 0.75f}) {
                             // The discs reach y -0.385 while the pods end at -0.37, so the glow
                             // shows beneath them; the underglow follows at -0.4.
                             m.Cylinder({0.0f, -0.375f, z}, 0.2f, 0.02f, 1, 14);
                         }
                         return m.Build();
                     }),
            GlowCyan(kit));
    for (float side : {-1.0f, 1.0f}) {
        // Turned by -90 degrees about x, the flames' up axis points to -z, out of the back.
        AddJetFlames(t, {side * 0.17f, -0.03f, -1.42f}, {-90.0f, 0.0f, 0.0f}, 0.22f);
    }
    AddUnderglow(t, 1.4f, 3.2f, -0.4f);
    AddMarker(t, "PlayerSittingPositionOnHoverBike", {0.0f, 0.35f, -0.4f});
    // Getting on and leaving use different points on the -x side, 0.9 and 1.5 m out, both clear of
    // the collider's half width of 0.31.
    AddMarker(t, "PlayerGetOnBikePosition", {-0.9f, -0.7f, -0.3f});
    AddMarker(t, "PlayerExitPosition", {-1.5f, -0.7f, -0.3f});
    engine::GameObject* beam = AddMarker(t, "snowBeam", {0.0f, 0.1f, 1.3f});
    // The cone reaches 6 m along +z, so from here it covers about z 1.3 to 7.3 in front of the
    // bike. The beam is built in full and then hidden until something activates it.
    FillSnowBeam(*beam);
    beam->SetActive(false);
    AddHoverIcon(t, 1.6f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {0.62f, 0.75f, 2.6f};
    box->center = {0.0f, 0.0f, 0.0f};
}

void FillHoverCar(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    root.tag = "HoverCar";
    engine::GameObject* body = AddPart(
        t, "Body",
        kit.Mesh("HoverCarBody",
                 [] {
                     ModelMeshBuilder m("HoverCarBody");
                     // The outline gives z and y, and the body narrows from a half width of 0.96
                     // at the bottom to 0.88 at the top.
                     m.Profile({{-2.2f, -0.3f},
                                {2.1f, -0.35f},
                                {2.35f, -0.12f},
                                {2.2f, 0.12f},
                                {0.9f, 0.32f},
                                {-1.9f, 0.4f},
                                {-2.32f, 0.2f}},
                               0.96f, 0.88f);
                     m.NextSubMesh();
                     // At 0.965 and 0.962 the strip is a little wider than the body at its widest,
                     // so it shows along both sides; flush with the paint it would flicker.
                     m.Profile({{-2.1f, -0.05f}, {2.2f, -0.1f}, {2.25f, -0.03f}, {-2.15f, 0.03f}},
                               0.965f, 0.962f);
                     // The rear bar reaches z -2.325, past the tail, which lies at about -2.27 at
                     // this height.
                     m.Box({0.0f, 0.0f, -2.3f}, {1.4f, 0.08f, 0.05f});
                     return m.Build();
                 }),
        kit.Lit("HoverCarCrimson", {0.82f, 0.1f, 0.18f, 1.0f}, 0.85f));
    body->GetComponent<engine::MeshRenderer>()->materials.push_back(GlowCyan(kit));
    AddPart(t, "Glass",
            kit.Mesh("HoverCarCanopy",
                     [] {
                         ModelMeshBuilder m("HoverCarCanopy");
                         // The lower edge dips slightly below the body's top, so no gap opens. The
                         // sides lean in from 0.78 to 0.55 over 0.58 of height, about 22 degrees,
                         // and the door panel copies that angle.
                         m.Profile({{-1.3f, 0.3f}, {1.05f, 0.28f}, {0.15f, 0.86f}, {-0.95f, 0.86f}},
                                   0.78f, 0.55f);
                         return m.Build();
                     }),
            kit.Lit("GlassCyan", {0.12f, 0.35f, 0.5f, 1.0f}, 0.95f));
    AddPart(t, "Trim",
            kit.Mesh(
                "HoverCarTrim",
                [] {
                    ModelMeshBuilder m("HoverCarTrim");
                    for (float side : {-1.0f, 1.0f}) {
                        m.Cylinder({side * 0.55f, -0.05f, -2.3f}, 0.2f, 0.3f, 2, 14,
                                   0.16f);  // thrusters
                        for (float z : {-1.45f, 1.45f}) {
                            // The pods end at y -0.45; their glowing discs reach -0.47 and the
                            // underglow lies at -0.48, each just below the last.
                            m.Cylinder({side * 0.72f, -0.4f, z}, 0.32f, 0.1f, 1, 14);  // hover pods
                        }
                    }
                    m.Box({0.0f, 0.4f, -2.05f}, {1.6f, 0.05f, 0.35f});  // rear wing
                    for (float side : {-1.0f, 1.0f}) {
                        // One fin outline, 0.06 thick about its own middle, is shifted sideways by
                        // the last argument to x -0.72 and 0.72.
                        m.Profile({{-2.25f, 0.2f}, {-1.75f, 0.35f}, {-2.0f, 0.72f}, {-2.3f, 0.72f}},
                                  0.03f, 0.03f, {side * 0.72f, 0.0f, 0.0f});        // tail fins
                        m.Box({side * 0.97f, -0.28f, 0.0f}, {0.05f, 0.12f, 3.6f});  // side skirts
                    }
                    return m.Build();
                }),
            kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f));
    AddPart(t, "Nozzles",
            kit.Mesh("HoverCarNozzles",
                     [] {
                         ModelMeshBuilder m("HoverCarNozzles");
                         for (float side : {-1.0f, 1.0f}) {
                             // The thrusters end at z -2.45, so this disc shows behind them, up to
                             // -2.475; the flames start at -2.5.
                             m.Cylinder({side * 0.55f, -0.05f, -2.46f}, 0.15f, 0.03f, 2, 14);
                             for (float z : {-1.45f, 1.45f}) {
                                 m.Cylinder({side * 0.72f, -0.46f, z}, 0.26f, 0.02f, 1, 14);
                             }
                         }
                         return m.Build();
                     }),
            GlowCyan(kit));
    for (float side : {-1.0f, 1.0f}) {
        AddJetFlames(t, {side * 0.55f, -0.05f, -2.5f}, {-90.0f, 0.0f, 0.0f}, 0.32f);
    }
    car_parts::AddLamps(root, {0.6f, -0.12f, 2.42f}, {0.7f, 0.15f, -2.3f}, {0.46f, 0.05f, 0.06f});
    AddUnderglow(t, 2.6f, 5.4f, -0.48f);
    // The gull-wing door: hinged on the roof line, it swings up while "Driving" is on.
    engine::GameObject* door = AddMarker(t, "Door", {-0.56f, 0.86f, -0.35f});
    // The door lies on the canopy's side, leaning as it does: painted below, glass above.
    engine::GameObject* panel = AddPart(
        door->transform(), "Panel",
        kit.Mesh("HoverCarDoor",
                 [] {
                     ModelMeshBuilder m("HoverCarDoor");
                     // Coordinates are relative to the hinge, with the door hanging below it. The
                     // lean of -22 degrees is on this child and not on "Door", whose own rotation
                     // is left to the swing. It takes the lower edge to about x -0.77 and y 0.34,
                     // just outside the canopy.
                     m.Profile({{-0.8f, -0.56f}, {0.85f, -0.56f}, {0.74f, -0.3f}, {-0.7f, -0.3f}},
                               0.03f, 0.03f);
                     m.NextSubMesh();
                     // The glass begins on the painted part's upper edge, from z -0.7 to 0.74 at y
                     // -0.3, so the halves meet without a gap.
                     m.Profile({{-0.7f, -0.3f}, {0.74f, -0.3f}, {0.5f, -0.02f}, {-0.5f, -0.02f}},
                               0.025f, 0.025f);
                     return m.Build();
                 }),
        kit.Lit("HoverCarCrimson", {0.82f, 0.1f, 0.18f, 1.0f}, 0.85f), Vector3::zero(),
        Vector3::one(), {0.0f, 0.0f, -22.0f});
    // The second slot is the upper submesh. "GlassCyan" has the same numbers here as on the
    // canopy; keep them equal so that door and canopy match.
    panel->GetComponent<engine::MeshRenderer>()->materials.push_back(
        kit.Lit("GlassCyan", {0.12f, 0.35f, 0.5f, 1.0f}, 0.95f));
    // The yaw of 90 degrees turns +z to +x, so whoever is placed here faces the car.
    AddMarker(t, "PlayerGetInCarPosition", {-1.7f, -0.8f, -0.2f}, {0.0f, 90.0f, 0.0f});
    AddMarker(t, "PlayerDrivingPositionOnCar", {-0.36f, -0.05f, -0.25f});
    engine::GameObject* beam = AddMarker(t, "snowBeam", {0.0f, 0.0f, 2.4f});
    FillSnowBeam(*beam);
    beam->SetActive(false);
    engine::GameObject* ring =
        AddPart(t, "carDoorIndicator",
                kit.Mesh("DoorRing",
                         [] {
                             ModelMeshBuilder m("DoorRing");
                             // The ring is placed at the same x and z as PlayerGetInCarPosition
                             // and 2 cm higher, so it marks the spot to stand on. Move both
                             // together.
                             m.Annulus({0, 0, 0}, 0.42f, 0.55f, 36);
                             m.Torus({0, 0.02f, 0}, 0.6f, 0.03f, 36, 6);
                             return m.Build(false);
                         }),
                kit.Bright("DoorRing", {0.35f, 1.0f, 0.6f, 1.0f}), {-1.7f, -0.78f, -0.2f});
    NoShadows(ring);
    ring->AddComponent<engine::Spinner>()->degreesPerSecond = 45.0f;
    AddHoverIcon(t, 1.8f);
    auto* animator = root.AddComponent<engine::Animator>();
    auto* swing = root.AddComponent<engine::DoorSwing>();
    swing->animator = animator;
    swing->door = door;
    // The hinge runs along the car's length. A negative turn about +z takes the door's lower edge
    // out to -x and up; 75 degrees plus the panel's lean of 22 make 97, so it ends slightly above
    // level.
    swing->hingeAxis = Vector3::forward();
    swing->openAngle = -75.0f;
    auto* box = root.AddComponent<engine::BoxCollider>();
    // The box spans y -0.45 to 0.55: it starts at the bottom of the hover pods and stops below the
    // canopy's roof at 0.86.
    box->size = {1.92f, 1.0f, 4.7f};
    box->center = {0.0f, 0.05f, 0.0f};
}

}  // namespace content
