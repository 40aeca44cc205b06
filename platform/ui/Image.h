#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiPart.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture (or a plain rectangle of its colour). A Filled image shows only the fraction
// fillAmount of itself, swept by fillMethod from fillOrigin (for the horizontal fill 0 is
// the left edge, for the vertical one the bottom edge, for radial fills the quarter or side
// the sweep starts from).
class Image : public Graphic {
public:
    Image() { uiParts_ |= ui_part::kImage; }

    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Draws only the ellipse inscribed in the rectangle (a round minimap). Touches still
    // land anywhere in the rectangle.
    bool roundClip = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a non-finite value counts as 0.
    void SetFillAmount(float value);

    // Sizes the rectangle to the picture's size in pixels.
    void SetNativeSize();

    void DumpObjectFields(DumpWriter& out) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
