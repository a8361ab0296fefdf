#pragma once
// An RGBA image made by code (see TextureFactory), sampled by materials.
//
// Pixels are 8-bit RGBA, rows stored bottom first (row 0 is v = 0), as OpenGL takes them.
// Ownership: shared (std::shared_ptr) between materials; no GPU resources here. Every change
// bumps Version(), which the front end compares to re-upload.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/ResourceId.h"

namespace platform {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
public:
    static constexpr int MAX_SIZE = 4096;

    // Sizes outside 1..MAX_SIZE are clamped into it (with a log line).
    Texture(std::string name, int width, int height, const Color& fill = Color::White());

    const std::string& Name() const { return mName; }
    ResourceId Id() const { return mId; }
    unsigned Version() const { return mVersion; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    TextureFilter Filter() const { return mFilter; }
    void SetFilter(TextureFilter filter);
    TextureWrap Wrap() const { return mWrap; }
    void SetWrap(TextureWrap wrap);

    // Coordinates outside the image are ignored by SetPixel and clamped by GetPixel.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }

private:
    std::string mName;
    ResourceId mId;
    unsigned mVersion = 1;
    int mWidth;
    int mHeight;
    TextureFilter mFilter = TextureFilter::Bilinear;
    TextureWrap mWrap = TextureWrap::Repeat;
    std::vector<std::uint8_t> mPixels;
};

}  // namespace platform
