#include "platform/render/Letterbox.h"

#include <algorithm>

namespace platform {

ViewportRect Letterbox::Fit(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const long long w = width, h = height;
    ViewportRect area;
    if (w * ASPECT_HEIGHT > h * ASPECT_WIDTH) {
        // Wider than the game: bars left and right.
        area.Height = height;
        area.Width = static_cast<int>(
            std::clamp((h * ASPECT_WIDTH * 2 + ASPECT_HEIGHT) / (2 * ASPECT_HEIGHT), 1LL, w));
    } else {
        // Taller than (or as tall as) the game: bars top and bottom.
        area.Width = width;
        area.Height =
            static_cast<int>(std::clamp((w * ASPECT_HEIGHT * 2 + ASPECT_WIDTH) / (2 * ASPECT_WIDTH), 1LL, h));
    }
    area.X = (width - area.Width) / 2;
    area.Y = (height - area.Height) / 2;
    return area;
}

}  // namespace platform
