#pragma once

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/ui/UiPart.h"

namespace engine {

class RectTransform;

// A widget that draws something in its rectangle (a picture or a text). Only graphics take
// touches: a press lands on the topmost graphic that accepts touches, and goes to the
// pointer handler on its object or above it.
class Graphic : public Component {
public:
    Graphic() { uiParts_ |= ui_part::kGraphic; }

    Color color = Color::white();
    bool raycastTarget = true;  // accepts touches

    RectTransform* rectTransform() const;

    // A colour multiplied into the drawn colour by a button's transition.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& value) { tint_ = value; }

private:
    Color tint_ = Color::white();
};

}  // namespace engine
