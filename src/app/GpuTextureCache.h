#pragma once
// OpenGL copies of the game's textures, made on first use and remade when a texture changes.
//
// Keyed by texture id, so a texture freed by the game can never be confused with a new one;
// copies not used for a while are deleted by Sweep. Needs the OpenGL context current for its
// whole life.
#include "app/GlApi.h"

#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace app {

class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // The texture object for `texture`, or a white one for none.
    GLuint Get(const platform::Texture* texture, std::int64_t frame);
    // Deletes copies not used in the last `unusedFrames` frames.
    void Sweep(std::int64_t frame, std::int64_t unusedFrames);
    std::size_t Size() const { return mEntries.size(); }

private:
    struct Entry {
        GLuint name = 0;
        unsigned version = 0;
        std::int64_t lastUsed = 0;
    };
    void Upload(const platform::Texture& texture, Entry& entry);

    GLuint mWhite = 0;
    std::unordered_map<platform::ResourceId, Entry> mEntries;
};

}  // namespace app
