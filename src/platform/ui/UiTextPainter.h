#pragma once
// Paints one Text label: lays its runs out in lines inside the element's rectangle (wrapping at
// the width when the label wraps), aligns them, and draws them with the interface fonts. Text is
// drawn upright: the element's scale sizes it, a rotation is not applied. Call inside an ImGui
// frame.
#include "platform/math/Color.h"
#include "platform/ui/UiPaintContext.h"

namespace platform {

class Text;

class UiTextPainter {
public:
    // `color` is the label's final colour; `alpha` multiplies the colours of rich-text runs too.
    static void Paint(const UiPaintContext& context, const Text& text, const Color& color, float alpha);
    // Where a caret after the last character would stand (for a focused text field), in ImGui
    // coordinates; false when there is nothing to measure with.
    static bool CaretPosition(const UiPaintContext& context, const Text& text, ImVec2& top, ImVec2& bottom);
};

}  // namespace platform
