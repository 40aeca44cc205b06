#pragma once

#include <array>

namespace engine {
class GameObject;
}

namespace content {

// The guns of the shop, in catalogue order (game::DataProvider). Each is held at its grip
// (the pivot) with the barrel along +z, carries an engine::ShooterWeapon and a "muzzle"
// child at the barrel's end; the muzzle carries a ParticleSystem flash that waits to be
// played (Play() on each shot). The weapon's numbers come from the catalogue's bars:
// damage is 100 x Damage, range 200 x Accuracy; the rate of fire is the gun's own (a pump
// shotgun is slow, a rifle fast).
struct GunLook {
    const char* templateName;
    float fireRate;  // shots per second
};
inline constexpr std::array<GunLook, 3> kGunLooks{{
    {"ShotGun", 1.2f},
    {"Sniper", 0.6f},
    {"Rifle", 7.0f},
}};

// One gun: 0 the pump shotgun (short, thick barrel, wooden stock and pump), 1 the sniper
// rifle (long thin barrel, scope, bipod), 2 the assault rifle (curved magazine, carry
// handle, muzzle brake). Its model is the child "Model".
void FillGun(engine::GameObject& root, int index);
// "Guns": one child per catalogue gun, in catalogue order, named as the catalogue names
// them ("Type: ShotGun", "Type: Sniper", "Type: Rifle"), each inactive (the shop shows the
// one it selects).
void FillGuns(engine::GameObject& root);

}  // namespace content
