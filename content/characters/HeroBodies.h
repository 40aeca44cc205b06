#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/characters/HumanoidBody.h"
#include "content/characters/HumanoidControllers.h"
#include "content/characters/PeopleKit.h"
#include "platform/render/Material.h"

namespace engine {
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

// The catalogue's heroes, in order.
inline constexpr std::array<const char*, 5> kHeroNames{"Glacivar1", "Glacivar2", "Glacivar3",
                                                       "Glacivar4", "Glacivar5"};
inline constexpr int kHeroCount = 5;

// A hero's two material sets, slot for slot: suit, trim, cape, skin, visor. The high set is
// glossy with glowing trim, the low set matte. [0] is what the body renderer shows.
using HeroMaterials = MaterialSets;
// The sets of hero `index` (0..4), shared by every body of that hero in the runtime.
const HeroMaterials& HeroMaterialSet(engine::Runtime& runtime, int index);

// What a hero's body is for: the animations it gets.
enum class HeroUse {
    OnFoot,      // the playable hero (BuildPersonController)
    HoverBoard,  // the riders (BuildRiderController)
    HoverBike,
    HoverCar,
    Display,  // the menu's stage (BuildMenuHeroController)
};

// A hero model and the parts the game borrows from it. The model follows HumanoidRig.h
// (its third child "Hips" carries the body renderer for the material switch) and adds:
//   "LineStartPoint"     on the right hand: where the straight rope starts
//   "SpiralParent"       on the right wrist: where the spiral rope rests
//   "EyeFireStartPoint"  on the head, between the eyes
//   "EyeFireEndPoint"    in "Markers", 30 units ahead at eye height
//   "GunHolder"          in the right hand, +z along the arm (guns go in here)
//   "Man", "Girl"        on the chest, inactive: the rescued person riding piggyback
// Riders and display bodies have the same parts but no Man or Girl.
struct HeroModel {
    HumanoidModel body;
    engine::GameObject* lineStartPoint = nullptr;
    engine::GameObject* spiralParent = nullptr;
    engine::GameObject* eyeFireStartPoint = nullptr;
    engine::GameObject* eyeFireEndPoint = nullptr;
    engine::GameObject* gunHolder = nullptr;
    engine::GameObject* man = nullptr;
    engine::GameObject* girl = nullptr;
};

// Hero `index` (0..4): ice blue with a visor; teal with an eye mask and shoulder plates;
// violet with a visor, plates and an ice crest; red with a mask, plates and horns; black
// and gold with a visor, plates and a crown. Every one wears a cape.
HeroModel BuildHeroModel(engine::Runtime& runtime, engine::Transform* parent, int index,
                         HeroUse use = HeroUse::OnFoot);
// The same built on `root` (a template's copy).
HeroModel DressHeroModel(engine::GameObject& root, int index, HeroUse use = HeroUse::OnFoot);

}  // namespace content
