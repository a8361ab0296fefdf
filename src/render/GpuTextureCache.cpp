/*
 * Keeps one GL texture per source texture, keyed by id, and a white 1 x 1 texture that stands in
 * where there is none. Get uploads on first use or when the version has changed and stamps the
 * entry with the frame; Sweep deletes entries left unused too long. Construction, use and
 * destruction need a current GL context.
 */
#include "render/GpuTextureCache.h"

namespace app {

GpuTextureCache::GpuTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [id, entry] : mEntries) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &mWhite);
}

GLuint GpuTextureCache::Get(const platform::Texture* texture, std::int64_t frame) {
    if (!texture) return mWhite;
    Entry& entry = mEntries[texture->Id()];
    if (entry.name == 0 || entry.version != texture->Version()) Upload(*texture, entry);
    entry.lastUsed = frame;
    return entry.name;
}

void GpuTextureCache::Upload(const platform::Texture& texture, Entry& entry) {
    // A changed texture is refilled under its existing name, so names handed out earlier stay
    // valid until Sweep removes the entry.
    if (entry.name == 0) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    const bool smooth = texture.Filter() == platform::TextureFilter::Bilinear;
    // The trilinear minifying filter set below needs the full mipmap chain; nearest filtering
    // reads only level 0.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.Wrap() == platform::TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
}

void GpuTextureCache::Sweep(std::int64_t frame, std::int64_t unusedFrames) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        // The white texture is outside the map, so it is never swept.
        if (frame - it->second.lastUsed > unusedFrames) {
            glDeleteTextures(1, &it->second.name);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace app
