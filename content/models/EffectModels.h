#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The effects of the hero's powers and of the fights, as particle systems (and a few
// meshes) under a root. One-shot effects play when they are shown (activated) and stop by
// themselves; the looping ones (RedFlare, BeamSparks, SpeedEffect) run while shown.
//
// "IceBurst": the ice throw, a spray of crystals, shards and frost mist along +z (the
//   hero's and the board rider's `Effect`); children "Crystals", "Shards", "Mist".
// "FreezeFX": frost sparkles round a frozen body for 2 s; children "Sparkles", "Frost".
// "ShatterFX": ice shards bursting out and falling, with a puff of ice dust; children
//   "Shards", "Dust".
// "RedFlare": the hot red-orange glow at the eye beam's end (looping); children "Glow",
//   "Core", "Sparks".
// "BeamSparks": sparks spraying from what the beam hits (looping).
// "Explosion": a flash, a fireball with a glowing core, smoke and debris; children "Flash",
//   "Fireball", "Core", "Smoke", "Debris".
// "SpeedEffect": streaks rushing past a camera that carries it (an engine::StreakField),
//   looping; put it at the camera with no offset.
// "MuzzleFlash": a short flash (a ParticleSystem on the root: Play() it) and a few sparks
//   along +z ("Sparks").
// "SnowBeam": a cone of frost reaching 6 m along +z with snow blowing through it (the
//   vehicles' `snowBeam`); children "Cone", "Snow".
void FillIceBurst(engine::GameObject& root);
void FillFreezeFX(engine::GameObject& root);
void FillShatterFX(engine::GameObject& root);
void FillRedFlare(engine::GameObject& root);
void FillBeamSparks(engine::GameObject& root);
void FillExplosion(engine::GameObject& root);
void FillSpeedEffect(engine::GameObject& root);
void FillMuzzleFlash(engine::GameObject& root);
void FillSnowBeam(engine::GameObject& root);

}  // namespace content
