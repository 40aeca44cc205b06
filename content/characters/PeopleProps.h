#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct HumanoidModel;

// Things people hold or wear, built on a person's joints. Each returns the prop's root.
// A pistol in the right hand, the barrel along the forearm's pointing way ("Pistol").
engine::GameObject* AddPistol(const HumanoidModel& person);
// A scoped rifle in the right hand, its stock at the shoulder when aiming ("Rifle").
engine::GameObject* AddRifle(const HumanoidModel& person);
// A document case in the left hand ("DocumentCase").
engine::GameObject* AddDocumentCase(const HumanoidModel& person);
// An explosive vest over the chest with charges, wires and a red light that blinks twice a
// second ("ExplosiveVest", its light "BombLight").
engine::GameObject* AddExplosiveVest(const HumanoidModel& person);
// A school backpack ("Backpack").
engine::GameObject* AddBackpack(const HumanoidModel& person);
// Dark glasses ("Sunglasses").
engine::GameObject* AddSunglasses(const HumanoidModel& person);

}  // namespace content
