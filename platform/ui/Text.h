#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiPart.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text drawn inside its rectangle. fontSize is in canvas units; lines wrap at the
// rectangle's width. A text that does not fit is drawn smaller until it does: with bestFit
// down to minFontSize, without it down to half its size at most (a longer translation
// then still fits its label).
class Text : public Graphic {
public:
    Text() { uiParts_ |= ui_part::kText; }

    std::string text;
    std::string font;  // the renderer's font name; empty for the default font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    int minFontSize = 10;

    void DumpObjectFields(DumpWriter& out) const override;
};

}  // namespace engine
