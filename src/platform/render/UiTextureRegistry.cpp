/*
 * Hands out numbers for textures and looks textures up by number, using two maps that Add keeps in
 * step.
 */
#include "platform/render/UiTextureRegistry.h"

#include "platform/engine/Engine.h"

namespace platform {

UiTextureRegistry& UiTextureRegistry::Of(Engine& engine) {
    return engine.GetOrAddService<UiTextureRegistry>();
}

int UiTextureRegistry::Add(std::shared_ptr<Texture> texture) {
    if (!texture) return 0;
    // Keyed by address, which cannot be reused by another texture because mTextures holds a
    // reference to each one added.
    if (auto it = mNumbers.find(texture.get()); it != mNumbers.end()) return it->second;
    const int number = static_cast<int>(mTextures.size()) + 1;
    mNumbers[texture.get()] = number;
    mTextures[number] = std::move(texture);
    return number;
}

const Texture* UiTextureRegistry::Find(int textureId) const {
    auto it = mTextures.find(textureId);
    return it == mTextures.end() ? nullptr : it->second.get();
}

}  // namespace platform
