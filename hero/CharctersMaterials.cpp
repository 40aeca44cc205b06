/*
 * Swaps body materials on the hero models, one material list per hero. Both public operations only
 * choose the five lists and hand them to Apply, which pairs list and model by index, so the order
 * here must match HerosModel.
 */
#include "hero/CharctersMaterials.h"

#include <algorithm>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

namespace game {
namespace {

constexpr int kBodyChild = 2;  // the child that carries the body mesh

}  // namespace

CharctersMaterials::CharctersMaterials() {
    Bind("SetHighMaterils", &CharctersMaterials::SetHighMaterils);
    Bind("SetLowMaterils", &CharctersMaterials::SetLowMaterils);
}

void CharctersMaterials::SetHighMaterils() {
    Apply({&firstGlacivarHigh, &secondGlacivarHigh, &thirdGlacivarHigh, &forthGlacivarHigh,
           &fifthGlacivarHigh});
}

void CharctersMaterials::SetLowMaterils() {
    Apply({&firstGlacivarLow, &secondGlacivarLow, &thirdGlacivarLow, &forthGlacivarLow,
           &fifthGlacivarLow});
}

// The shorter side sets the limit: with 3 models only the first three lists are used, with 7 the
// last two models stay untouched.
void CharctersMaterials::Apply(const PerHero& perHero) {
    const size_t count = std::min(perHero.size(), HerosModel.size());
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* model = HerosModel[i].get();
        engine::Renderer* renderer = nullptr;
        // GetChild(2) needs at least three children, hence the count test first.
        if (model != nullptr && model->transform()->childCount() > kBodyChild) {
            renderer = model->transform()
                           ->GetChild(kBodyChild)
                           ->gameObject()
                           ->GetComponent<engine::Renderer>();
        }
        // A model that cannot be switched is logged and skipped, so the remaining ones still
        // change.
        if (renderer == nullptr || perHero[i]->empty()) {
            engine::Log::Warning("HERO", "hero model " + std::to_string(i) +
                                             " has no body mesh or no material to switch to");
            continue;
        }
        renderer->SetMaterial(perHero[i]->front());
    }
}

}  // namespace game
