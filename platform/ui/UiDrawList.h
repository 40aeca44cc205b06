#pragma once

#include <vector>

#include "platform/runtime/Vector2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class GameObject;

// The visible graphics of the canvases, in drawing order, and the touch test against them.
// Building it also lays out every rectangle top-down.
//
// What is out: inactive objects, disabled graphics, any object with a local scale of 0 on
// some axis (with everything below it), and graphics whose canvas groups multiply to an
// opacity of 0.
class UiDrawList {
public:
    // The canvases come in drawing order.
    void Build(const std::vector<Canvas*>& canvases);
    void Clear() { items_.clear(); }
    const std::vector<UiDrawItem>& items() const { return items_; }
    // The topmost item that takes touches and contains the point, or nullptr.
    const UiDrawItem* Raycast(Vector2 screenPosition) const;

private:
    // parentPivot: the pivot the object's rectangle is placed from (its parent's, or the
    // screen centre's under a root canvas or a parent without a rectangle).
    void Visit(GameObject* object, Vector2 parentSize, Vector2 parentPivot,
               CanvasGroup::Effect effect, const Canvas* canvas);

    std::vector<UiDrawItem> items_;
};

}  // namespace engine
