#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Pickups and markers of the missions. Each is a template (ModelTemplates.h) and a fill
// function that builds it under a root whose pivot is on the ground.
//
// "Coin": tag "Coin", a trigger SphereCollider (radius 0.6) 1 m up; child "Model" (a gold
//   coin standing on edge, turning slowly and bobbing, an engine::Spinner).
// "CheckPoint" and "FinalCheckPoint" (gold): tag "CheckPoint", a trigger BoxCollider
//   3 x 4 x 3; children "Ring" (a glowing ring on the ground), "Beam" (a column of light
//   fading upwards, 8 m) and "Sparkles" (rising motes).
// "GuidanceArrow": a bold glowing arrow 1.5 m long pointing along +z, child "Arrow"; no
//   collider (ArrowFollowTarget turns the root).
// "ParkingBay": tag "Parking", a trigger BoxCollider over a 3 x 5.5 m bay; children
//   "Lines" (the painted bay), "Glow" and "Sign" (a blue P on a post).
// "FireSpot": a burning spot. Child "fire" (active): flames and embers as particles, and
//   its child "Fire", tagged "Enemy" (on the default layer, out of the rope's aim), with a
//   trigger BoxCollider (the ice ray puts the fire out through it; StopFire goes on it);
//   child "smoke" (inactive): grey smoke, looping; child
//   "Scorch": the burnt ground.
// "Bomb": a crate of explosives; children "Crate", "Timer", "Light" (a red bulb that blinks:
//   a looping particle flash) and a BoxCollider on the root.
void FillCoin(engine::GameObject& root);
void FillCheckPoint(engine::GameObject& root, bool final);
void FillGuidanceArrow(engine::GameObject& root);
void FillParkingBay(engine::GameObject& root);
void FillFireSpot(engine::GameObject& root);
void FillBombCrate(engine::GameObject& root);

}  // namespace content
