/*
 * Fills an empty root object with a pickup, a marker or a mission prop: mesh parts, trigger or
 * collider boxes, and particle systems, with meshes and materials requested by name from the
 * ModelKit. Where a mesh has several slots, NextSubMesh separates them while it is built, the
 * first material goes in through AddPart, and the rest are pushed onto the renderer afterwards in
 * slot order. Roots sit at ground level, so shapes and colliders are raised by half their height
 * to stand on y = 0.
 */
#include "content/models/PickupModels.h"

#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "platform/kits/Spinner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;

// Meant for glowing surfaces that should look like light rather than solid things. The part must
// already have a MeshRenderer, since the result is used without a check.
void NoShadows(engine::GameObject* part) {
    auto* r = part->GetComponent<engine::MeshRenderer>();
    r->castShadows = false;
    r->receiveShadows = false;
}

}  // namespace

void FillCoin(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    root.tag = "Coin";
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    // The sphere shares its centre with the model, one unit above the root, and reaches past the
    // coin's 0.42 radius, so the coin is collected slightly before it is touched.
    trigger->radius = 0.6f;
    trigger->center = {0.0f, 1.0f, 0.0f};
    engine::GameObject* model =
        AddPart(root.transform(), "Model",
                kit.Mesh("Coin",
                         [] {
                             ModelMeshBuilder b("Coin");
                             // Axis 2 is z, so the coin stands on its edge. The three layers grow
                             // thicker inwards, 0.08, 0.11 and 0.13: the inner disc stands out
                             // 0.015 on each face and the star another 0.01. Equal depths would
                             // put the faces in one plane and make them flicker.
                             b.Cylinder({0, 0, 0}, 0.42f, 0.08f, 2, 20);
                             b.NextSubMesh();
                             // A raised star of four points on both faces.
                             b.Cylinder({0, 0, 0}, 0.3f, 0.11f, 2, 20);
                             b.NextSubMesh();
                             b.Box({0, 0, 0}, {0.08f, 0.36f, 0.13f});
                             b.Box({0, 0, 0}, {0.36f, 0.08f, 0.13f});
                             return b.Build();
                         }),
                kit.Glow("Gold", {1.0f, 0.76f, 0.12f, 1.0f}, 0.45f), {0.0f, 1.0f, 0.0f});
    auto* r = model->GetComponent<engine::MeshRenderer>();
    // Slots 1 and 2, in the order of the NextSubMesh calls: the inner disc, then the star.
    // Swapping the two lines swaps their colours.
    r->materials.push_back(kit.Glow("GoldDeep", {0.9f, 0.58f, 0.05f, 1.0f}, 0.35f));
    r->materials.push_back(kit.Glow("GoldBright", {1.0f, 0.93f, 0.55f, 1.0f}, 0.6f));
    // The spinner is on the child, so the root and its trigger are not what it turns and bobs.
    auto* spin = model->AddComponent<engine::Spinner>();
    spin->degreesPerSecond = 90.0f;
    spin->bobHeight = 0.12f;
    spin->bobPeriod = 1.6f;
}

void FillCheckPoint(engine::GameObject& root, bool final) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    root.tag = "CheckPoint";
    const Color tone = final ? Color{1.0f, 0.78f, 0.2f, 1.0f} : Color{0.25f, 0.9f, 1.0f, 1.0f};
    // The suffix gives the two tones separate material names. The meshes keep one name for both,
    // as their shape does not depend on `final`.
    const std::string look = final ? "Final" : "";
    auto* trigger = root.AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    // Spans y from 0 to 4 and 1.5 to each side, which is the radius of the ring's centre line; the
    // corners of the box reach beyond the ring.
    trigger->size = {3.0f, 4.0f, 3.0f};
    trigger->center = {0.0f, 2.0f, 0.0f};
    AddPart(root.transform(), "Ring",
            kit.Mesh("CheckPointRing",
                     [] {
                         ModelMeshBuilder b("CheckPointRing");
                         // Centre height and tube radius are both 0.08, so the ring just rests on
                         // the ground. The painted band runs out to 1.45, past the tube's
                         // innermost edge at 1.42, which leaves no gap between them.
                         b.Torus({0, 0.08f, 0}, 1.5f, 0.08f, 40, 8);
                         b.Annulus({0, 0.03f, 0}, 1.2f, 1.45f, 40);
                         return b.Build();
                     }),
            kit.Glow("CheckPointRing" + look, tone, 0.9f));
    auto beamLook = kit.Material("CheckPointBeam" + look, [&] {
        auto m = engine::Material::Unlit({tone.r, tone.g, tone.b, 0.55f}, "CheckPointBeam");
        m->blendMode = engine::BlendMode::Additive;
        // The gradient fades through alpha along the height of the tube, whose texture runs from 0
        // at the bottom to 1 at the top. Clamping keeps filtering at one end from blending in the
        // colour of the other.
        m->mainTexture = engine::Texture2D::VerticalGradient(32, {1, 1, 1, 1}, {1, 1, 1, 0});
        m->mainTexture->wrapMode = engine::WrapMode::Clamp;
        return m;
    });
    NoShadows(AddPart(root.transform(), "Beam",
                      kit.Mesh("CheckPointBeam",
                               [] {
                                   ModelMeshBuilder b("CheckPointBeam");
                                   // Two nested tubes: the blending is additive, so the beam is
                                   // brighter up to y = 5.05, where the inner one ends, and
                                   // fainter from there to 8.05. Tubes have no caps, hence the
                                   // false passed to Build.
                                   b.Tube({0, 0.05f, 0}, 1.4f, 8.0f, 32);
                                   b.Tube({0, 0.05f, 0}, 0.9f, 5.0f, 24);
                                   return b.Build(false);
                               }),
                      beamLook));
    engine::ParticleSystem* motes = AddParticles(root.transform(), "Sparkles");
    motes->shape = engine::ParticleShape::Cone;
    motes->shapeAngle = 2.0f;
    motes->shapeRadius = 1.3f;
    motes->startSpeed = 1.6f;
    motes->startLifetime = 2.5f;
    motes->startSize = 0.18f;
    motes->rateOverTime = 14.0f;
    motes->startColor = {1.0f, 1.0f, 1.0f, 0.9f};
    motes->endColor = {tone.r, tone.g, tone.b, 0.0f};
    // Must stay above rate times lifetime, or emission is cut short: 14 * 2.5 = 35 motes are alive
    // at once. The same sum holds for the systems of the fire spot.
    motes->maxParticles = 64;
    motes->material = kit.Additive("Motes" + look, tone, kit.Spark());
}

void FillGuidanceArrow(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // Drawn standing in the z-y plane and laid flat: its width becomes x.
    engine::GameObject* arrow = AddPart(
        root.transform(), "Arrow",
        kit.Mesh("GuidanceArrow",
                 [] {
                     ModelMeshBuilder b("GuidanceArrow");
                     // Profile takes convex outlines only and an arrow is not convex, so head and
                     // shaft are separate solids. The shaft ends at z = 0.12, inside the head that
                     // begins at 0.1, so no gap shows. Their half widths differ, 0.13 against
                     // 0.11, to keep the faces out of one plane. The tip points along +z.
                     b.Profile({{0.1f, -0.48f}, {0.75f, 0.0f}, {0.1f, 0.48f}}, 0.13f, 0.13f);
                     b.Profile({{-0.75f, -0.2f}, {0.12f, -0.2f}, {0.12f, 0.2f}, {-0.75f, 0.2f}},
                               0.11f, 0.11f);
                     b.NextSubMesh();
                     // The inlay's half width of 0.15 lifts it 0.02 above the head on both faces.
                     b.Profile({{0.18f, -0.3f}, {0.58f, 0.0f}, {0.18f, 0.3f}}, 0.15f, 0.15f);
                     return b.Build();
                 }),
        kit.Glow("ArrowOrange", {1.0f, 0.5f, 0.08f, 1.0f}, 0.7f), Vector3::zero(), Vector3::one(),
        {0.0f, 0.0f, 90.0f});
    arrow->GetComponent<engine::MeshRenderer>()->materials.push_back(
        kit.Glow("ArrowYellow", {1.0f, 0.92f, 0.3f, 1.0f}, 0.9f));
}

void FillParkingBay(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    root.tag = "Parking";
    auto* trigger = root.AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    // Covers the ground between the centres of the side lines, from y = 0 to 2.
    trigger->size = {3.0f, 2.0f, 5.5f};
    trigger->center = {0.0f, 1.0f, 0.0f};
    AddPart(root.transform(), "Lines",
            kit.Mesh("ParkingLines",
                     [] {
                         ModelMeshBuilder b("ParkingLines");
                         b.Box({-1.5f, 0.015f, 0.0f}, {0.14f, 0.03f, 5.5f});
                         b.Box({1.5f, 0.015f, 0.0f}, {0.14f, 0.03f, 5.5f});
                         // Closes the bay at the -z end; the +z end stays open. The line spans z
                         // from -2.75 to -2.61, flush with the ends of the side lines, and its
                         // width of 3.14 is their spacing of 3 plus one line width, which fills
                         // the corners.
                         b.Box({0.0f, 0.015f, -2.68f}, {3.14f, 0.03f, 0.14f});
                         return b.Build();
                     }),
            kit.Bright("ParkingWhite", {0.95f, 0.97f, 1.0f, 1.0f}));
    // The quad is turned 90 degrees about x to lie flat, so its y scale of 6 becomes the length
    // along z. At 0.04 it lies just above the lines, whose tops are at 0.03.
    NoShadows(AddPart(root.transform(), "Glow", kit.Primitive(PrimitiveType::Quad),
                      kit.Additive("ParkingGlow", {0.2f, 0.55f, 1.0f, 0.45f}, kit.SoftGlow()),
                      {0.0f, 0.04f, 0.0f}, {3.4f, 6.0f, 1.0f}, {90.0f, 0.0f, 0.0f}));
    engine::GameObject* sign =
        AddPart(root.transform(), "Sign",
                kit.Mesh("ParkingSign",
                         [] {
                             ModelMeshBuilder b("ParkingSign");
                             b.Cylinder({0.0f, 1.1f, 0.0f}, 0.05f, 2.2f, 1, 8);
                             b.NextSubMesh();
                             // The plate starts at y = 2.0 and the pole ends at 2.2, so they
                             // overlap. The letter's bars are 0.08 deep against 0.06 here, so they
                             // pass through the plate and stand out 0.01 on each face.
                             b.Box({0.0f, 2.35f, 0.0f}, {0.7f, 0.7f, 0.06f});
                             b.NextSubMesh();
                             // The letter P, on both faces.
                             b.Box({-0.14f, 2.35f, 0.0f}, {0.09f, 0.5f, 0.08f});
                             b.Box({0.0f, 2.56f, 0.0f}, {0.3f, 0.08f, 0.08f});
                             b.Box({0.0f, 2.36f, 0.0f}, {0.3f, 0.08f, 0.08f});
                             b.Box({0.14f, 2.46f, 0.0f}, {0.08f, 0.25f, 0.08f});
                             return b.Build();
                         }),
                kit.Lit("Pole", {0.55f, 0.58f, 0.62f, 1.0f}, 0.5f), {-1.9f, 0.0f, -2.4f});
    auto* r = sign->GetComponent<engine::MeshRenderer>();
    r->materials.push_back(kit.Glow("SignBlue", {0.1f, 0.35f, 0.9f, 1.0f}, 0.4f));
    r->materials.push_back(kit.Bright("SignWhite", {1.0f, 1.0f, 1.0f, 1.0f}));
}

void FillFireSpot(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    AddPart(t, "Scorch",
            kit.Mesh("Scorch",
                     [] {
                         ModelMeshBuilder b("Scorch");
                         b.Cylinder({0.0f, 0.012f, 0.0f}, 1.0f, 0.024f, 1, 12);
                         return b.Build();
                     }),
            kit.Lit("Charred", {0.07f, 0.06f, 0.06f, 1.0f}, 0.05f));

    // Flames, core, embers and the hit box all hang under this one marker, apart from the smoke,
    // so the burning state can be handled as a single object.
    engine::GameObject* fire = AddMarker(t, "fire", Vector3::zero());
    engine::ParticleSystem* flames = AddParticles(fire->transform(), "Flames");
    flames->shapeAngle = 12.0f;
    flames->shapeRadius = 0.6f;
    flames->startSpeed = 1.8f;
    flames->startLifetime = 0.9f;
    flames->startSize = 1.1f;
    flames->endSizeMultiplier = 0.35f;
    flames->startRotationRange = 12.0f;
    flames->rateOverTime = 40.0f;
    flames->startColor = {1.0f, 0.72f, 0.2f, 0.95f};
    flames->endColor = {0.95f, 0.15f, 0.02f, 0.0f};
    flames->maxParticles = 64;
    flames->material = kit.Additive("Flames", Color::white(), kit.Flame());
    // A smaller, paler and shorter-lived flame inside the first; being additive, it brightens the
    // middle of the fire.
    engine::ParticleSystem* core = AddParticles(fire->transform(), "Core");
    core->shapeAngle = 6.0f;
    core->shapeRadius = 0.35f;
    core->startSpeed = 1.2f;
    core->startLifetime = 0.5f;
    core->startSize = 0.7f;
    core->endSizeMultiplier = 0.4f;
    core->rateOverTime = 30.0f;
    core->startColor = {1.0f, 0.95f, 0.6f, 1.0f};
    core->endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    core->maxParticles = 32;
    core->material = kit.Additive("FlameCore", Color::white(), kit.Flame());
    engine::ParticleSystem* embers = AddParticles(fire->transform(), "Embers");
    embers->shapeAngle = 20.0f;
    embers->shapeRadius = 0.6f;
    embers->startSpeed = 3.0f;
    embers->startLifetime = 1.4f;
    embers->startSize = 0.08f;
    embers->rateOverTime = 12.0f;
    embers->startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    embers->endColor = {1.0f, 0.3f, 0.0f, 0.0f};
    embers->maxParticles = 32;
    embers->material = kit.Additive("Embers", Color::white(), kit.Spark());
    // This child is "Fire" and its parent is "fire": the names differ only in case, so a lookup
    // has to spell them exactly.
    engine::GameObject* hit = AddMarker(fire->transform(), "Fire", Vector3::zero());
    // Tagged as the ice ray looks for it, but on the default layer: the rope, which aims at
    // the Enemy layer, must not fly the hero into the flames.
    hit->tag = "Enemy";
    auto* box = hit->AddComponent<engine::BoxCollider>();
    // A trigger reports contact without blocking, so bodies can pass through the flames. The box
    // stands on the ground and is 2 high.
    box->isTrigger = true;
    box->size = {1.6f, 2.0f, 1.6f};
    box->center = {0.0f, 1.0f, 0.0f};

    engine::GameObject* smoke = AddMarker(t, "smoke", Vector3::zero());
    engine::ParticleSystem* puffs = AddParticles(smoke->transform(), "Puffs");
    puffs->shapeAngle = 15.0f;
    puffs->shapeRadius = 0.6f;
    puffs->startSpeed = 1.2f;
    puffs->startLifetime = 3.0f;
    puffs->startSize = 1.0f;
    puffs->endSizeMultiplier = 3.0f;
    puffs->startRotationRange = 180.0f;
    puffs->rateOverTime = 8.0f;
    puffs->startColor = {0.45f, 0.45f, 0.47f, 0.65f};
    puffs->endColor = {0.6f, 0.6f, 0.62f, 0.0f};
    puffs->maxParticles = 40;
    puffs->material = kit.Material("Smoke", [&kit] {
        auto m = engine::Material::Unlit(Color::white(), "Smoke");
        // Smoke has to cover what is behind it, so it is blended by alpha; additive blending, as
        // used for the flames, could only brighten the scene.
        m->blendMode = engine::BlendMode::Transparent;
        m->mainTexture = kit.Puff();
        return m;
    });
    // A new fire spot burns without smoke; the puffs show only after something activates this
    // child.
    smoke->SetActive(false);
}

void FillBombCrate(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    engine::GameObject* crate =
        AddPart(t, "Crate",
                kit.Mesh("BombCrate",
                         [] {
                             ModelMeshBuilder b("BombCrate");
                             b.Box({0.0f, 0.3f, 0.0f}, {0.9f, 0.6f, 0.9f});
                             b.NextSubMesh();
                             // The hazard band is 0.04 wider than the crate in x and z, so it
                             // stands out 0.02 on each side and hides the crate's own faces behind
                             // it.
                             b.Box({0.0f, 0.3f, 0.0f}, {0.94f, 0.14f, 0.94f});
                             return b.Build();
                         }),
                kit.Lit("CrateOlive", {0.36f, 0.4f, 0.2f, 1.0f}, 0.2f));
    crate->GetComponent<engine::MeshRenderer>()->materials.push_back(kit.Material("Hazard", [&kit] {
        auto m = engine::Material::Lit(Color::white(), "Hazard");
        m->mainTexture = kit.Hazard();
        m->textureScale = {1.5f, 1.5f};
        return m;
    }));
    engine::GameObject* timer =
        AddPart(t, "Timer",
                kit.Mesh("BombTimer",
                         [] {
                             ModelMeshBuilder b("BombTimer");
                             // The casing spans y from 0.59 to 0.65, sunk 0.01 into the lid at
                             // 0.6, and the display rises 0.015 above the casing.
                             b.Box({0.0f, 0.62f, 0.0f}, {0.4f, 0.06f, 0.22f});
                             b.NextSubMesh();
                             b.Box({0.0f, 0.655f, 0.0f}, {0.3f, 0.02f, 0.1f});
                             return b.Build();
                         }),
                kit.Lit("Trim", {0.16f, 0.17f, 0.19f, 1.0f}, 0.4f));
    timer->GetComponent<engine::MeshRenderer>()->materials.push_back(
        kit.Bright("TimerRed", {1.0f, 0.15f, 0.1f, 1.0f}));
    engine::GameObject* light = AddPart(t, "Light", kit.Primitive(PrimitiveType::Sphere),
                                        kit.Bright("BulbRed", {1.0f, 0.1f, 0.08f, 1.0f}),
                                        {0.3f, 0.68f, 0.3f}, {0.12f, 0.12f, 0.12f});
    engine::ParticleSystem* blink = AddParticles(light->transform(), "Blink");
    blink->duration = 0.8f;
    // With the rate at zero, the burst is the only source: one particle that neither moves nor
    // spreads, so the glow stays on the bulb. It lives 0.35 of the 0.8 duration, which leaves 0.45
    // dark.
    blink->rateOverTime = 0.0f;
    blink->burstCount = 1;
    blink->startSpeed = 0.0f;
    blink->startLifetime = 0.35f;
    blink->startSize = 0.7f;
    blink->shapeRadius = 0.0f;
    blink->startColor = {1.0f, 0.2f, 0.1f, 0.95f};
    blink->endColor = {1.0f, 0.1f, 0.05f, 0.0f};
    blink->maxParticles = 4;
    blink->material = kit.Additive("BlinkGlow", Color::white(), kit.SoftGlow());
    // Here isTrigger is left at its default, unlike on the other colliders in these models. The
    // box fits the crate's body alone; band, timer and bulb stick out of it.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {0.9f, 0.6f, 0.9f};
    box->center = {0.0f, 0.3f, 0.0f};
}

}  // namespace content
