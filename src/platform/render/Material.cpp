/*
 * Keeps colours, textures and numbers in separate maps by name; reading a missing name gives a
 * fallback and adds no entry.
 */
#include "platform/render/Material.h"

namespace platform {

Material::Material(std::string name, const Color& baseColor) : mName(std::move(name)) {
    // Written straight to the maps, so a new material is still at version 0.
    mColors[BASE_COLOR] = baseColor;
    mFloats[SMOOTHNESS] = 0.2f;
}

Color Material::GetColor(const std::string& property) const {
    auto it = mColors.find(property);
    return it == mColors.end() ? Color::Black() : it->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    // Counts even when clearing a texture that was never set.
    ++mVersion;
    if (texture) {
        mTextures[property] = std::move(texture);
    } else {
        mTextures.erase(property);
    }
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = mTextures.find(property);
    return it == mTextures.end() ? nullptr : it->second;
}

float Material::GetFloat(const std::string& property) const {
    auto it = mFloats.find(property);
    // An unset "_Unlit" therefore reads as 0, meaning lit.
    return it == mFloats.end() ? 0.0f : it->second;
}

}  // namespace platform
