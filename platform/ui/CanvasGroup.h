#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/UiPart.h"

namespace engine {

// Opacity and touch rules for a panel and everything below it. Alphas multiply down nested
// groups (a group that ignores its parents starts afresh); a group that does not block
// raycasts lets touches through its whole subtree; a group that is not interactable makes
// the buttons below it refuse clicks. A disabled group has no effect. Below alpha 0 nothing
// of the subtree is drawn or touched.
class CanvasGroup : public Component {
public:
    CanvasGroup() { uiParts_ |= ui_part::kCanvasGroup; }

    float alpha = 1.0f;  // read clamped to [0, 1]
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float clampedAlpha() const;

    // The effective opacity and rules for an object, from the groups on it and above it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* object);
    // Folds the groups on one object into the effect of the groups above it.
    static Effect Combine(const GameObject* object, Effect above);

    void DumpObjectFields(DumpWriter& out) const override;
};

}  // namespace engine
