#pragma once

#include <array>

namespace engine {
class GameObject;
}

namespace content {

// The guns of the shop, in catalogue order. Each is held at its grip (the pivot) with the
// barrel along +z, carries an engine::ShooterWeapon and a "muzzle" child at the barrel's
// end; the muzzle carries a ParticleSystem flash that waits to be played (Play() on each
// shot).
// The weapon's numbers follow the shop's bars: damage is 100 x the Damage bar, range 200 x
// the Accuracy bar, and the rate of fire is the gun's own (a pump shotgun is slow, a rifle
// fast).
struct GunSpec {
    const char* name;  // the catalogue name and the child's name in "Guns"
    const char* templateName;
    float damageBar;
    float accuracyBar;
    float fireRate;  // shots per second
};
inline constexpr std::array<GunSpec, 3> kGuns{{
    {"Type: ShotGun", "ShotGun", 0.7f, 0.6f, 1.2f},
    {"Type: Sniper", "Sniper", 0.8f, 0.75f, 0.6f},
    {"Type: Rifle", "Rifle", 0.8f, 0.75f, 7.0f},
}};

// One gun: 0 the pump shotgun (short, thick barrel, wooden stock and pump), 1 the sniper
// rifle (long thin barrel, scope, bipod), 2 the assault rifle (curved magazine, carry
// handle, muzzle brake). Its model is the child "Model".
void FillGun(engine::GameObject& root, int index);
// "Guns": one child per gun, in catalogue order, named as the catalogue names them, each
// inactive (the shop shows the one it selects).
void FillGuns(engine::GameObject& root);

}  // namespace content
