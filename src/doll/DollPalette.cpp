/*
 * Each lookup tries the level's source first, then the doll's own list, then a last resort, so
 * callers need no range checks of their own.
 */
#include "doll/DollPalette.h"

#include "platform/scene/GameObject.h"

std::shared_ptr<platform::Texture> DollPalette::GetSkinToneTexture(::SkinTone tone) const {
    if (SkinToneSource)
        if (auto texture = SkinToneSource(tone)) return texture;
    auto at = [this](int index) -> std::shared_ptr<platform::Texture> {
        if (index < 0 || index >= static_cast<int>(SkinToneTextures.size())) return nullptr;
        return SkinToneTextures[static_cast<std::size_t>(index)];
    };
    // An empty slot counts as missing, just like an index out of range. With four textures, tone 5
    // falls through to the Default entry; if that is missing too, the result is null.
    if (auto texture = at(static_cast<int>(tone))) return texture;
    return at(static_cast<int>(::SkinTone::Default));
}

platform::Color DollPalette::GetHairColor(::HairColors color) const {
    if (HairColorSource)
        if (auto fromLevel = HairColorSource(color)) return *fromLevel;
    const int index = static_cast<int>(color);
    if (index >= 0 && index < static_cast<int>(HairColors.size()))
        return HairColors[static_cast<std::size_t>(index)];
    return platform::Color{0.1f, 0.08f, 0.08f};
}

const DollPalette* DollPalette::Of(const platform::Component& component) {
    return component.GetGameObject().GetComponentInParent<DollPalette>();
}
