#pragma once
// Paints one Image into the draw list: its shape (rectangle, rounded, ellipse), fill, gradient and
// texture, carried through the element's scale and rotation. Call inside an ImGui frame.
#include "platform/math/Color.h"
#include "platform/ui/UiPaintContext.h"

namespace platform {

class Image;

class UiImagePainter {
public:
    // `top` and `bottom` are the final colours (tint and alpha applied); equal without a gradient.
    static void Paint(const UiPaintContext& context, const Image& image, const Color& top,
                      const Color& bottom);
};

}  // namespace platform
