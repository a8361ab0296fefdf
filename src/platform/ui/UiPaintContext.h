#pragma once
// What the interface painters need for one frame: the Dear ImGui draw list, the fonts, and the
// mapping from screen pixels (origin bottom-left, y up) to ImGui coordinates (points, origin
// top-left, y down).
#include <imgui.h>

#include <functional>

#include "platform/math/Vector2.h"

namespace platform {

class Image;
class UiFonts;

struct UiPaintContext {
    // Answers the texture to draw an image with (its Sprite or TextureId), or nullptr for none.
    using TextureResolver = std::function<ImTextureID(const Image&)>;

    ImDrawList* DrawList = nullptr;
    const UiFonts* Fonts = nullptr;
    float ScreenHeightPx = 1920.0f;
    float PixelsToPoints = 1.0f;
    TextureResolver ResolveTexture;

    ImVec2 ToImGui(Vector2 screenPx) const {
        return {screenPx.x * PixelsToPoints, (ScreenHeightPx - screenPx.y) * PixelsToPoints};
    }
};

}  // namespace platform
