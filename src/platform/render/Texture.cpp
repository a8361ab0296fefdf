/*
 * Keeps an image in memory as rows of four-byte RGBA pixels. Colours are converted to bytes on
 * writing and back on reading. Pixel writes, fills and actual filter or wrap changes raise
 * mVersion, so a holder of an older copy can tell it is stale.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// Rounds to the nearest step after clamping: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

int ClampSize(const std::string& name, const char* what, int size) {
    const int clamped = std::clamp(size, 1, Texture::MAX_SIZE);
    if (clamped != size)
        DebugLog::Log("Texture '" + name + "': " + what + " " + std::to_string(size) +
                      " is out of range; using " + std::to_string(clamped));
    return clamped;
}

}  // namespace

// Members initialise in declaration order, so mName must be declared before the sizes, which log
// it, and the sizes before mPixels, which is allocated from them.
Texture::Texture(std::string name, int width, int height, const Color& fill)
    : mName(std::move(name)),
      mId(NextResourceId()),
      mWidth(ClampSize(mName, "width", width)),
      mHeight(ClampSize(mName, "height", height)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4) {
    Fill(fill);
}

void Texture::SetFilter(TextureFilter filter) {
    if (filter == mFilter) return;
    mFilter = filter;
    ++mVersion;
}

void Texture::SetWrap(TextureWrap wrap) {
    if (wrap == mWrap) return;
    mWrap = wrap;
    ++mVersion;
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::uint8_t* p = &mPixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                                static_cast<std::size_t>(x)) *
                               4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++mVersion;
}

// Coordinates outside read the nearest edge pixel, whatever the wrap mode, whereas SetPixel
// ignores them.
Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, mWidth - 1);
    y = std::clamp(y, 0, mHeight - 1);
    const std::uint8_t* p = &mPixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(mWidth) +
                                      static_cast<std::size_t>(x)) *
                                     4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Converts the colour once and raises the version once, unlike a SetPixel loop, which raises it
// per pixel.
void Texture::Fill(const Color& color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < mPixels.size(); i += 4) std::copy(rgba, rgba + 4, &mPixels[i]);
    ++mVersion;
}

}  // namespace platform
