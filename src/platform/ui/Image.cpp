/*
 * Limits the fill amount to 0..1 for drawing.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Image::ClampedFillAmount() const {
    // std::clamp would pass NaN through.
    if (std::isnan(FillAmount)) return 0.0f;
    return std::clamp(FillAmount, 0.0f, 1.0f);
}

}  // namespace platform
