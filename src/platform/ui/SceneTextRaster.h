#pragma once
// Text in the interface's font (DejaVu Sans Bold, as the labels of the interface) drawn into a
// texture on the processor, for signs that stand in the 3D scene. The font is baked once, at
// PIXEL_HEIGHT, into an atlas of its own (printable ASCII); signs are drawn from it at that size.
//
// Without the font file (logged once) Available() is false and the caller draws its sign its own
// way. Main loop only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

struct ImFont;
struct ImFontAtlas;

namespace platform {

class Texture;

class SceneTextRaster {
public:
    static constexpr float PIXEL_HEIGHT = 48.0f;

    // The raster of the interface's bold font, made on first use.
    static const SceneTextRaster& Interface();

    explicit SceneTextRaster(const std::string& fontPath);
    ~SceneTextRaster();
    SceneTextRaster(const SceneTextRaster&) = delete;
    SceneTextRaster& operator=(const SceneTextRaster&) = delete;

    bool Available() const { return mFont != nullptr; }
    // The text's width and the line's height in pixels (0 when not available).
    int Width(std::string_view text) const;
    int LineHeight() const;
    // Draws the text with its line's top-left at (left, top) (top counted from the texture's top
    // row), blending `ink` over what is there by the glyphs' coverage.
    void Draw(Texture& texture, std::string_view text, int left, int top, const Color& ink) const;

private:
    std::unique_ptr<ImFontAtlas> mAtlas;
    ImFont* mFont = nullptr;
    const unsigned char* mPixels = nullptr;  // the atlas, one coverage byte a pixel
    int mAtlasWidth = 0;
    int mAtlasHeight = 0;
};

}  // namespace platform
