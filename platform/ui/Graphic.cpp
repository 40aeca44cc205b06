/*
 * Finds the rectangle of a graphic among the parts of its own object.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return FindUiPart<RectTransform>(*gameObject(), ui_part::kRectTransform);
}

}  // namespace engine
