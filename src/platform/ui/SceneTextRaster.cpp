/*
 * Bakes a font into a coverage atlas in memory and blends its glyphs into a Texture pixel by
 * pixel. A non-null mFont is the sign that baking succeeded and mPixels can be read; after a
 * failure the measures are 0 and Draw does nothing. Width and Draw step by the same glyph
 * advances, so text can be measured before it is placed.
 */
#include "platform/ui/SceneTextRaster.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/render/Texture.h"
#include "platform/ui/UiFonts.h"
#include "platform/util/DebugLog.h"

namespace platform {

// Built at the first call and kept, so a font that failed to load is not tried again.
const SceneTextRaster& SceneTextRaster::Interface() {
    static const SceneTextRaster raster(UiFonts::BOLD_FONT_PATH);
    return raster;
}

SceneTextRaster::SceneTextRaster(const std::string& fontPath) : mAtlas(std::make_unique<ImFontAtlas>()) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(fontPath, error)) {
        DebugLog::Log("SceneTextRaster: the font " + fontPath + " cannot be read; signs keep their own letters");
        return;
    }
    // Static because ImGui keeps the pointer to the ranges until the atlas is built; the 0 ends
    // the list.
    static const ImWchar ascii[] = {0x20, 0x7E, 0};
    ImFontConfig config;
    // Without oversampling one atlas pixel is one texture pixel, which Draw relies on when it
    // copies without scaling.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    mFont = mAtlas->AddFontFromFileTTF(fontPath.c_str(), PIXEL_HEIGHT, &config, ascii);
    unsigned char* pixels = nullptr;
    if (!mFont || !mAtlas->Build()) {
        DebugLog::Log("SceneTextRaster: the font " + fontPath + " could not be baked; signs keep their own letters");
        mFont = nullptr;
        return;
    }
    mAtlas->GetTexDataAsAlpha8(&pixels, &mAtlasWidth, &mAtlasHeight);
    // The atlas owns these pixels, so they must not be freed here.
    mPixels = pixels;
    if (!mPixels) mFont = nullptr;
}

SceneTextRaster::~SceneTextRaster() = default;

// Goes byte by byte, so a multi-byte UTF-8 character counts as several glyphs.
int SceneTextRaster::Width(std::string_view text) const {
    if (!mFont) return 0;
    float width = 0;
    for (char c : text)
        if (const ImFontGlyph* glyph = mFont->FindGlyph(static_cast<ImWchar>(static_cast<unsigned char>(c))))
            width += glyph->AdvanceX;
    return static_cast<int>(std::ceil(width));
}

int SceneTextRaster::LineHeight() const {
    return mFont ? static_cast<int>(std::ceil(mFont->FontSize)) : 0;
}

void SceneTextRaster::Draw(Texture& texture, std::string_view text, int left, int top, const Color& ink) const {
    if (!mFont) return;
    float pen = static_cast<float>(left);
    for (char c : text) {
        const ImFontGlyph* glyph = mFont->FindGlyph(static_cast<ImWchar>(static_cast<unsigned char>(c)));
        if (!glyph) continue;
        // Atlas coordinates are fractions: U0 0.25 in an atlas 512 wide is column 128.
        const int u0 = static_cast<int>(std::lround(glyph->U0 * static_cast<float>(mAtlasWidth)));
        const int v0 = static_cast<int>(std::lround(glyph->V0 * static_cast<float>(mAtlasHeight)));
        const int w = static_cast<int>(std::lround((glyph->U1 - glyph->U0) * static_cast<float>(mAtlasWidth)));
        const int h = static_cast<int>(std::lround((glyph->V1 - glyph->V0) * static_cast<float>(mAtlasHeight)));
        const int x0 = static_cast<int>(std::lround(pen + glyph->X0));
        const int y0 = top + static_cast<int>(std::lround(glyph->Y0));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const float coverage = mPixels[(v0 + j) * mAtlasWidth + u0 + i] / 255.0f;
                if (coverage <= 0.0f) continue;
                // Texture rows are stored bottom first.
                const int x = x0 + i, y = texture.Height() - 1 - (y0 + j);
                // Coverage 0.5 gives the midpoint of old colour and ink. The result is opaque
                // whatever alpha was there.
                const Color below = texture.GetPixel(x, y);
                texture.SetPixel(x, y, Color{below.r + (ink.r - below.r) * coverage,
                                             below.g + (ink.g - below.g) * coverage,
                                             below.b + (ink.b - below.b) * coverage, 1});
            }
        pen += glyph->AdvanceX;
    }
}

}  // namespace platform
