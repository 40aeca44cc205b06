#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

// Switches the hero models between their high-quality and low-quality materials when the
// graphics level changes (the settings panels call it by operation name).
class CharctersMaterials : public engine::Component {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

    // The hero models in hero order; the body mesh is on each model's third child.
    std::vector<engine::Ref<engine::GameObject>> HerosModel;
    Materials firstGlacivarHigh, firstGlacivarLow;
    Materials secondGlacivarHigh, secondGlacivarLow;
    Materials thirdGlacivarHigh, thirdGlacivarLow;
    Materials forthGlacivarHigh, forthGlacivarLow;
    Materials fifthGlacivarHigh, fifthGlacivarLow;

    CharctersMaterials();

    void SetHighMaterils();
    void SetLowMaterils();

private:
    // One list per hero for the first five heroes; models past the fifth are left alone.
    using PerHero = std::array<const Materials*, 5>;
    // Gives each of the first five models the first material of its hero's list.
    void Apply(const PerHero& perHero);
};

}  // namespace game
