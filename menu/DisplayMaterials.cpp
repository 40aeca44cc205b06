/*
 * Sets one of two smoothness values on the materials of the listed hero models, through two
 * operations that can be called by name.
 */
#include "menu/DisplayMaterials.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace game {

DisplayMaterials::DisplayMaterials() {
    Bind("SetHighMaterils", &DisplayMaterials::SetHighMaterils);
    Bind("SetLowMaterils", &DisplayMaterials::SetLowMaterils);
}

void DisplayMaterials::SetHighMaterils() {
    Apply(HighSmoothness);
}

void DisplayMaterials::SetLowMaterils() {
    Apply(LowSmoothness);
}

// Writes into the material objects themselves, so whatever else uses the same material changes
// too. Empty model and material slots are skipped.
void DisplayMaterials::Apply(float smoothness) {
    for (const auto& model : HerosModel) {
        if (!model) {
            continue;
        }
        for (engine::MeshRenderer* renderer :
             model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            for (const auto& material : renderer->materials) {
                if (material) {
                    material->smoothness = smoothness;
                }
            }
        }
    }
}

}  // namespace game
