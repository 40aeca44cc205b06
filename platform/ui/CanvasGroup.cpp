/*
 * Computes the opacity and touch rules in force on an object by recursing to the root and folding
 * in each object's enabled groups on the way back down.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"

namespace engine {

float CanvasGroup::clampedAlpha() const {
    // Infinity and NaN both give 0, so a bad value hides the panel.
    return std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 0.0f;
}

CanvasGroup::Effect CanvasGroup::Combine(const GameObject* object, Effect above) {
    Effect effect = above;
    for (const auto& c : object->components()) {
        const auto* group = AsUiPart<const CanvasGroup>(c.get(), ui_part::kCanvasGroup);
        if (group == nullptr || !group->enabled()) {
            continue;
        }
        if (group->ignoreParentGroups) {
            // Also drops what earlier groups on this same object contributed, so component order
            // matters. Under a 0.5 parent, a 0.5 group gives 0.25, or 0.5 when it ignores parents.
            effect = {};
        }
        effect.alpha *= group->clampedAlpha();
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
    }
    return effect;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject* object) {
    const Transform* parent = object->transform()->parent();
    const Effect above = parent != nullptr ? EffectOn(parent->gameObject()) : Effect{};
    return Combine(object, above);
}

void CanvasGroup::DumpObjectFields(DumpWriter& out) const {
    out.Field("alpha", clampedAlpha());
}

}  // namespace engine
