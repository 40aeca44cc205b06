/*
 * Sets up visual effects as particle systems, with thin meshes for the speed streaks and the snow
 * cone, under a root the caller supplies. One-shot effects go through a common helper that ends
 * their emission, while the flare, beam sparks and snow set a steady rate and leave looping at its
 * default. Materials are white and shared by name between effects, with the tint coming from each
 * system's start and end colours. A material name must therefore stand for the same texture and
 * blending wherever it is used. The particle caps are chosen above what each system can have alive
 * at once.
 */
#include "content/models/EffectModels.h"

#include <cmath>

#include "content/models/ModelKit.h"
#include "content/models/ModelMeshBuilder.h"
#include "platform/kits/StreakField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

using engine::Color;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Vector3;

// A cone along the parent's up axis turned to +z.
const Vector3 kForward{90.0f, 0.0f, 0.0f};

// For looks that must cover what is behind them, such as smoke and mist; additive materials can
// only brighten. The colour stays white so that the particles' own colours decide the tint. The
// texture is not part of the name, so one name must always be passed with the same texture.
std::shared_ptr<engine::Material> Blended(ModelKit& kit, const std::string& name,
                                          std::shared_ptr<engine::Texture2D> texture) {
    return kit.Material(name, [&] {
        auto m = engine::Material::Unlit(Color::white(), name);
        m->blendMode = engine::BlendMode::Transparent;
        m->mainTexture = std::move(texture);
        return m;
    });
}

// A one-shot: `duration` seconds of emission after a burst, then it stops.
void OneShot(ParticleSystem* p, float duration, int burst, float rate) {
    // Such a system emits about burst + rate * duration particles in all, so a cap at or above
    // that never cuts it short. With a rate of 0 everything comes from the burst.
    p->loop = false;
    p->duration = duration;
    p->burstCount = burst;
    p->rateOverTime = rate;
}

}  // namespace

// A forward blast in three layers that share an origin and +z but differ in spread: shards
// tightest at 8 degrees, crystals at 11, mist widest at 14. Aim it by turning the root. The shards
// also fly fastest, so they lead while the mist hangs back.
void FillIceBurst(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    ParticleSystem* crystals = AddParticles(root.transform(), "Crystals", {}, kForward);
    // 40 at once and 90 * 0.45, about 40 more, make some 80 crystals, within the cap of 128.
    OneShot(crystals, 0.45f, 40, 90.0f);
    crystals->shapeAngle = 11.0f;
    crystals->shapeRadius = 0.15f;
    crystals->startSpeed = 15.0f;
    crystals->startLifetime = 0.75f;
    crystals->startSize = 0.4f;
    crystals->endSizeMultiplier = 0.3f;
    // Without drag a crystal would fly 15 * 0.75 = 11.25 units; this makes it slow down and stop
    // short of that.
    crystals->drag = 1.2f;
    crystals->startColor = {0.85f, 0.97f, 1.0f, 1.0f};
    crystals->endColor = {0.4f, 0.75f, 1.0f, 0.0f};
    crystals->maxParticles = 128;
    crystals->material = kit.Additive("IceSpark", Color::white(), kit.Spark());
    ParticleSystem* shards = AddParticles(root.transform(), "Shards", {}, kForward);
    OneShot(shards, 0.4f, 16, 40.0f);
    shards->shapeAngle = 8.0f;
    shards->shapeRadius = 0.1f;
    shards->startSpeed = 18.0f;
    shards->startLifetime = 0.7f;
    shards->startSize = 0.35f;
    shards->startRotationRange = 180.0f;
    shards->gravityModifier = 0.3f;
    shards->startColor = {0.75f, 0.92f, 1.0f, 0.95f};
    shards->endColor = {0.6f, 0.85f, 1.0f, 0.0f};
    shards->maxParticles = 64;
    shards->material = kit.Additive("IceShard", Color::white(), kit.Shard());
    ParticleSystem* mist = AddParticles(root.transform(), "Mist", {}, kForward);
    OneShot(mist, 0.5f, 10, 24.0f);
    mist->shapeAngle = 14.0f;
    mist->shapeRadius = 0.2f;
    mist->startSpeed = 9.0f;
    mist->startLifetime = 1.0f;
    mist->startSize = 0.7f;
    // Each puff grows from 0.7 to 2.8 while its colour fades to zero alpha, so the mist thins out
    // instead of vanishing at full strength.
    mist->endSizeMultiplier = 4.0f;
    mist->startRotationRange = 180.0f;
    mist->drag = 1.8f;
    mist->startColor = {0.9f, 0.97f, 1.0f, 0.55f};
    mist->endColor = {0.8f, 0.92f, 1.0f, 0.0f};
    mist->maxParticles = 48;
    mist->material = Blended(kit, "IceMist", kit.Puff());
}

// Surrounds a target instead of shooting at it: sparkles drift in a ball round a point 1 above the
// root while frost spreads near the ground. The two die out nearly together, the sparkles after
// 2.0 + 0.9 = 2.9 seconds and the frost after 1.2 + 1.6 = 2.8, so the root should live about 3
// seconds.
void FillFreezeFX(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    ParticleSystem* sparkles = AddParticles(root.transform(), "Sparkles", {0.0f, 1.0f, 0.0f});
    // 30 + 35 * 2 = 100 sparkles in all, under the cap of 128.
    OneShot(sparkles, 2.0f, 30, 35.0f);
    sparkles->shape = ParticleShape::Sphere;
    sparkles->shapeRadius = 1.4f;
    sparkles->startSpeed = 0.5f;
    sparkles->startLifetime = 0.9f;
    sparkles->startSize = 0.3f;
    sparkles->endSizeMultiplier = 0.2f;
    sparkles->startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    sparkles->endColor = {0.5f, 0.85f, 1.0f, 0.0f};
    sparkles->maxParticles = 128;
    sparkles->material = kit.Additive("IceSpark", Color::white(), kit.Spark());
    ParticleSystem* frost = AddParticles(root.transform(), "Frost", {0.0f, 0.2f, 0.0f});
    OneShot(frost, 1.2f, 12, 10.0f);
    // The cone is not turned here, so it opens round the parent's up axis. At 70 degrees it is
    // nearly flat, and the frost creeps outwards more than it rises.
    frost->shapeAngle = 70.0f;
    frost->shapeRadius = 1.2f;
    frost->startSpeed = 0.6f;
    frost->startLifetime = 1.6f;
    frost->startSize = 1.0f;
    frost->endSizeMultiplier = 2.2f;
    frost->startRotationRange = 180.0f;
    frost->startColor = {0.88f, 0.96f, 1.0f, 0.5f};
    frost->endColor = {0.8f, 0.92f, 1.0f, 0.0f};
    frost->maxParticles = 40;
    frost->material = Blended(kit, "IceMist", kit.Puff());
}

// Everything is thrown out at once: both systems have a rate of 0, so the bursts of 70 and 16 are
// the whole effect and the 0.1 duration adds no particles. The heavy shards fall, while the dust
// has no gravity set and is held near the centre by drag.
void FillShatterFX(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    ParticleSystem* shards = AddParticles(root.transform(), "Shards", {0.0f, 1.0f, 0.0f});
    OneShot(shards, 0.1f, 70, 0.0f);
    shards->shape = ParticleShape::Sphere;
    shards->shapeRadius = 1.0f;
    shards->startSpeed = 7.0f;
    shards->startLifetime = 1.3f;
    shards->startSize = 0.32f;
    shards->endSizeMultiplier = 0.6f;
    shards->startRotationRange = 180.0f;
    // Above 1, so the pieces drop faster than under normal gravity and read as heavy ice; in the
    // ice burst the same sort of shard has 0.3 and flies on nearly straight.
    shards->gravityModifier = 1.2f;
    shards->startColor = {0.55f, 0.85f, 1.0f, 1.0f};
    shards->endColor = {0.35f, 0.7f, 1.0f, 0.0f};
    shards->maxParticles = 96;
    shards->material = kit.Additive("IceShard", Color::white(), kit.Shard());
    ParticleSystem* dust = AddParticles(root.transform(), "Dust", {0.0f, 0.8f, 0.0f});
    OneShot(dust, 0.1f, 16, 0.0f);
    dust->shape = ParticleShape::Sphere;
    dust->shapeRadius = 0.8f;
    dust->startSpeed = 2.0f;
    dust->startLifetime = 1.2f;
    dust->startSize = 1.2f;
    dust->endSizeMultiplier = 2.5f;
    dust->startRotationRange = 180.0f;
    dust->drag = 1.5f;
    dust->startColor = {0.92f, 0.97f, 1.0f, 0.6f};
    dust->endColor = {0.85f, 0.93f, 1.0f, 0.0f};
    dust->maxParticles = 24;
    dust->material = Blended(kit, "IceMist", kit.Puff());
}

// Burns until it is stopped, as no system here is a one-shot. What counts for the caps is rate *
// lifetime: 30 * 0.3 = 9 glows under 16, 40 * 0.15 = 6 cores under 12 and 40 * 0.5 = 20 sparks
// under 32. Raising a rate or a lifetime needs the cap checked again.
void FillRedFlare(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    ParticleSystem* glow = AddParticles(root.transform(), "Glow");
    glow->shape = ParticleShape::Sphere;
    glow->shapeRadius = 0.1f;
    glow->startSpeed = 0.2f;
    glow->startLifetime = 0.3f;
    glow->startSize = 1.8f;
    glow->endSizeMultiplier = 1.4f;
    glow->rateOverTime = 30.0f;
    glow->startColor = {1.0f, 0.35f, 0.1f, 0.7f};
    glow->endColor = {1.0f, 0.1f, 0.02f, 0.0f};
    glow->maxParticles = 16;
    glow->material = kit.Additive("FlareGlow", Color::white(), kit.SoftGlow());
    ParticleSystem* core = AddParticles(root.transform(), "Core");
    core->shape = ParticleShape::Sphere;
    core->shapeRadius = 0.05f;
    // The core stays where it is born, so its additive particles pile up into a pale, hot centre
    // inside the wider red glow.
    core->startSpeed = 0.0f;
    core->startLifetime = 0.15f;
    core->startSize = 0.7f;
    core->rateOverTime = 40.0f;
    core->startColor = {1.0f, 0.95f, 0.7f, 1.0f};
    core->endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    core->maxParticles = 12;
    // Same name as the glow's material, which works because texture and tint are the same; the
    // difference in colour is in the particles.
    core->material = kit.Additive("FlareGlow", Color::white(), kit.SoftGlow());
    ParticleSystem* sparks = AddParticles(root.transform(), "Sparks");
    sparks->shapeAngle = 45.0f;
    sparks->shapeRadius = 0.1f;
    sparks->startSpeed = 4.0f;
    sparks->startLifetime = 0.5f;
    sparks->startSize = 0.14f;
    sparks->gravityModifier = 1.0f;
    sparks->rateOverTime = 40.0f;
    sparks->startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks->endColor = {1.0f, 0.3f, 0.05f, 0.0f};
    sparks->maxParticles = 32;
    sparks->material = kit.Additive("Embers", Color::white(), kit.Spark());
}

// A steady spray for as long as it plays, with about 70 * 0.55 = 38 sparks alive under the cap of
// 64. The system is not turned to +z, so the wide cone opens along the root's up axis; that is the
// axis to point away from the surface hit.
void FillBeamSparks(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    ParticleSystem* sparks = AddParticles(root.transform(), "Sparks");
    sparks->shapeAngle = 60.0f;
    sparks->shapeRadius = 0.15f;
    sparks->startSpeed = 6.0f;
    sparks->startLifetime = 0.55f;
    sparks->startSize = 0.12f;
    sparks->gravityModifier = 1.5f;
    sparks->rateOverTime = 70.0f;
    sparks->startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    sparks->endColor = {1.0f, 0.35f, 0.05f, 0.0f};
    sparks->maxParticles = 64;
    sparks->material = kit.Additive("Embers", Color::white(), kit.Spark());
}

// Five layers that follow each other: a flash of a fraction of a second, the fireball with its
// bright core, debris thrown upwards, and smoke that takes over as the fire fades. The last smoke
// is born about 0.45 + 1.2 seconds in and lives 3.2 more, so the root has to stay for nearly 5
// seconds or the smoke is cut off.
void FillExplosion(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::Transform* t = root.transform();
    ParticleSystem* flash = AddParticles(t, "Flash", {0.0f, 1.6f, 0.0f});
    OneShot(flash, 0.05f, 2, 0.0f);
    flash->shapeRadius = 0.0f;
    flash->startSpeed = 0.0f;
    flash->startLifetime = 0.18f;
    flash->startSize = 9.0f;
    flash->endSizeMultiplier = 1.3f;
    flash->startColor = {1.0f, 0.95f, 0.75f, 1.0f};
    flash->endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    // Exactly the size of the burst, so a larger burst needs a larger cap as well.
    flash->maxParticles = 2;
    flash->material = kit.Additive("FlareGlow", Color::white(), kit.SoftGlow());
    ParticleSystem* fireball = AddParticles(t, "Fireball", {0.0f, 1.6f, 0.0f});
    OneShot(fireball, 0.25f, 16, 24.0f);
    fireball->shape = ParticleShape::Sphere;
    fireball->shapeRadius = 1.0f;
    fireball->startSpeed = 4.5f;
    fireball->startLifetime = 0.8f;
    fireball->startSize = 2.4f;
    fireball->endSizeMultiplier = 2.2f;
    fireball->startRotationRange = 180.0f;
    fireball->drag = 2.5f;
    // Negative, so the fire rises as hot gas does instead of falling.
    fireball->gravityModifier = -0.25f;
    // Blended, not added: a fireball must stay orange against a bright sky.
    fireball->startColor = {1.0f, 0.62f, 0.16f, 0.95f};
    fireball->endColor = {0.35f, 0.06f, 0.02f, 0.0f};
    fireball->maxParticles = 64;
    fireball->material = Blended(kit, "Fireball", kit.Puff());
    ParticleSystem* core = AddParticles(t, "Core", {0.0f, 1.5f, 0.0f});
    OneShot(core, 0.15f, 10, 20.0f);
    core->shape = ParticleShape::Sphere;
    core->shapeRadius = 0.7f;
    core->startSpeed = 2.5f;
    core->startLifetime = 0.45f;
    core->startSize = 1.8f;
    core->endSizeMultiplier = 1.6f;
    core->drag = 2.0f;
    core->startColor = {1.0f, 0.9f, 0.5f, 0.9f};
    core->endColor = {1.0f, 0.35f, 0.05f, 0.0f};
    core->maxParticles = 24;
    // Additive on top of the blended fireball, so the middle glows while the outside keeps its
    // orange.
    core->material = kit.Additive("FlareGlow", Color::white(), kit.SoftGlow());
    ParticleSystem* smoke = AddParticles(t, "Smoke", {0.0f, 2.0f, 0.0f});
    OneShot(smoke, 1.2f, 8, 12.0f);
    // Waits until the fireball, emitted for 0.25 seconds and living 0.8, is past its brightest;
    // dark smoke from the start would hide it.
    smoke->startDelay = 0.45f;
    smoke->shapeAngle = 35.0f;
    smoke->shapeRadius = 1.2f;
    smoke->startSpeed = 2.5f;
    smoke->startLifetime = 3.2f;
    smoke->startSize = 2.2f;
    smoke->endSizeMultiplier = 3.0f;
    smoke->startRotationRange = 180.0f;
    smoke->drag = 0.4f;
    smoke->startColor = {0.2f, 0.19f, 0.19f, 0.75f};
    smoke->endColor = {0.45f, 0.45f, 0.46f, 0.0f};
    smoke->maxParticles = 48;
    // Must be blended: a colour this dark would hardly show if it were added to the picture.
    smoke->material = Blended(kit, "Smoke", kit.Puff());
    ParticleSystem* debris = AddParticles(t, "Debris", {0.0f, 0.8f, 0.0f});
    OneShot(debris, 0.05f, 28, 0.0f);
    debris->shapeAngle = 55.0f;
    debris->shapeRadius = 0.6f;
    debris->startSpeed = 11.0f;
    debris->startLifetime = 1.6f;
    debris->startSize = 0.3f;
    debris->startRotationRange = 180.0f;
    debris->gravityModifier = 1.6f;
    debris->startColor = {0.12f, 0.1f, 0.09f, 1.0f};
    // Same colour as at the start and only the alpha goes to 0, so the pieces fade without
    // changing colour.
    debris->endColor = {0.12f, 0.1f, 0.09f, 0.0f};
    debris->maxParticles = 32;
    debris->material = Blended(kit, "Debris", kit.Shard());
}

void FillSpeedEffect(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // One thin bar, 2.8 long in z and 0.018 across, used for all the streaks; they differ in
    // position alone.
    auto streak = kit.Mesh("SpeedStreak", [] {
        ModelMeshBuilder b("SpeedStreak");
        b.Box({0, 0, 0}, {0.018f, 0.018f, 2.8f});
        return b.Build(false);
    });
    auto look = kit.Additive("SpeedStreak", {0.85f, 0.95f, 1.0f, 0.28f});
    // Added before the loop because its nearZ and farZ bound the depths used below, so the streaks
    // start inside the field's own range.
    auto* field = root.AddComponent<engine::StreakField>();
    // Streaks on rings round the view, never across the middle of it; spread by a fixed
    // sequence so every run looks the same.
    constexpr int kStreaks = 28;
    for (int i = 0; i < kStreaks; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle
        // Repeat keeps the fraction below 1, so the radius lies from 1.3 up to just under 2.9 and
        // the middle stays free. Streak 1 gets 1.3 + 1.6 * 0.618 = 2.29; streak 2 wraps from 1.236
        // to 0.236 and gets 1.68.
        const float radius =
            1.3f + 1.6f * engine::Mathf::Repeat(static_cast<float>(i) * 0.618f, 1.0f);
        // The factors 0.618 and 0.381966 add up to almost 1, so after the first streak a wide ring
        // goes with a depth towards nearZ and a narrow one with a depth towards farZ. Streak 2 is
        // at 0.236 of the ring range and 0.764 of the depth. Changing one factor alone breaks this
        // tie.
        const float z =
            field->nearZ + (field->farZ - field->nearZ) *
                               engine::Mathf::Repeat(static_cast<float>(i) * 0.381966f, 1.0f);
        engine::GameObject* s = AddPart(root.transform(), "Streak", streak, look,
                                        {radius * std::cos(angle), radius * std::sin(angle), z});
        auto* r = s->GetComponent<engine::MeshRenderer>();
        // The streaks are light and not solid things, so they must not throw shadows on the scene
        // or be darkened by it.
        r->castShadows = false;
        r->receiveShadows = false;
    }
}

// A very short one-shot: the flash is gone after at most 0.02 + 0.07 = 0.09 seconds and the sparks
// after 0.17. Both caps, 4 and 8, are just above the bursts of 3 and 6.
void FillMuzzleFlash(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    // The flash sits on the root, so playing the root's system plays the sparks too.
    auto* flash = root.AddComponent<ParticleSystem>();
    // Fixes the sequence behind the flash's random values, such as its turn.
    flash->randomSeed = 0x5EED1u;
    OneShot(flash, 0.02f, 3, 0.0f);
    flash->shape = ParticleShape::Sphere;
    // With no radius and no speed all three stars stay on one point, and the random rotation is
    // what sets them apart.
    flash->shapeRadius = 0.0f;
    flash->startSpeed = 0.0f;
    flash->startLifetime = 0.07f;
    flash->startSize = 0.45f;
    flash->startRotationRange = 45.0f;
    flash->startColor = {1.0f, 0.92f, 0.6f, 1.0f};
    flash->endColor = {1.0f, 0.55f, 0.15f, 0.0f};
    flash->maxParticles = 4;
    flash->material = kit.Additive("MuzzleStar", Color::white(), kit.Spark());
    // Turned to +z, so the sparks leave along the root's forward axis. At 9 units a second for
    // 0.15 seconds they get about 1.35 units far.
    ParticleSystem* sparks = AddParticles(root.transform(), "Sparks", {}, kForward);
    OneShot(sparks, 0.02f, 6, 0.0f);
    sparks->shapeAngle = 20.0f;
    sparks->shapeRadius = 0.0f;
    sparks->startSpeed = 9.0f;
    sparks->startLifetime = 0.15f;
    sparks->startSize = 0.06f;
    sparks->startColor = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks->endColor = {1.0f, 0.4f, 0.1f, 0.0f};
    sparks->maxParticles = 8;
    sparks->material = kit.Additive("Embers", Color::white(), kit.Spark());
}

// A faint cone mesh gives the beam its body and a steady stream of snow fills it. The two are set
// separately but fit together, so a change to the reach or the spread of one has to be made in the
// other.
void FillSnowBeam(engine::GameObject& root) {
    ModelKit& kit = ModelKit::Of(root.runtime());
    engine::GameObject* cone =
        AddPart(root.transform(), "Cone",
                kit.Mesh("SnowCone",
                         [] {
                             ModelMeshBuilder b("SnowCone");
                             // Centred at z 3 with a length of 6, so it starts at the root and
                             // ends 6 units ahead, going from radius 0.15 to 1.6.
                             b.Cylinder({0.0f, 0.0f, 3.0f}, 0.15f, 6.0f, 2, 20, 1.6f);
                             return b.Build(false);
                         }),
                kit.Additive("SnowCone", {0.45f, 0.8f, 1.0f, 0.12f}));
    auto* r = cone->GetComponent<engine::MeshRenderer>();
    r->castShadows = false;
    r->receiveShadows = false;
    ParticleSystem* snow = AddParticles(root.transform(), "Snow", {}, kForward);
    // Matches the mesh: 6 units out, 14 degrees widen the stream by about 1.5, which with the
    // starting radius of 0.15 comes to 1.65 against the cone's 1.6.
    snow->shapeAngle = 14.0f;
    snow->shapeRadius = 0.15f;
    snow->startSpeed = 11.0f;
    // 11 * 0.55 is about 6, so the flakes fade out where the cone ends. At 90 a second some 50 are
    // alive at once, under the cap of 96.
    snow->startLifetime = 0.55f;
    snow->startSize = 0.25f;
    snow->endSizeMultiplier = 2.0f;
    snow->rateOverTime = 90.0f;
    snow->startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    snow->endColor = {0.7f, 0.9f, 1.0f, 0.0f};
    snow->maxParticles = 96;
    snow->material = kit.Additive("IceSpark", Color::white(), kit.Spark());
}

}  // namespace content
