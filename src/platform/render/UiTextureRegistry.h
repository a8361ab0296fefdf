#pragma once
// Textures shown on interface images: content adds a texture here and puts the number it gets
// into Image::TextureId; the front end's drawer draws the image with that texture.
//
// An engine service (UiTextureRegistry::Of(engine)); it keeps every added texture alive as long
// as the engine. Numbers start at 1 (0 means "no texture" on an image); adding the same texture
// again answers the same number.
#include <map>
#include <memory>

#include "platform/render/Texture.h"

namespace platform {

class Engine;

class UiTextureRegistry {
public:
    static UiTextureRegistry& Of(Engine& engine);

    int Add(std::shared_ptr<Texture> texture);
    // Null for 0 or a number nothing was added under.
    const Texture* Find(int textureId) const;

private:
    std::map<int, std::shared_ptr<Texture>> mTextures;
    std::map<const Texture*, int> mNumbers;
};

}  // namespace platform
