#pragma once
// The skin-tone textures and hair colours a doll is painted with, indexed by SkinTone and HairColors
// values (entry 3 of the tones is the Default, unpainted look).
//
// The doll's builder fills the lists from the doll's content. The level being played may bring its
// own lists: set SkinToneSource / HairColorSource to read them (the level set-up does this), and the
// doll's own lists become the fallback for values the level has no entry for.
//
// Lives on the doll's root object; chunks and the Player find it with Of(). Out-of-range values give
// the Default tone / black rather than failing.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

class DollPalette : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::Texture>> SkinToneTextures;  // by SkinTone value
    std::vector<platform::Color> HairColors;                           // by HairColors value
    std::function<std::shared_ptr<platform::Texture>(::SkinTone)> SkinToneSource;
    std::function<std::optional<platform::Color>(::HairColors)> HairColorSource;

    std::shared_ptr<platform::Texture> GetSkinToneTexture(::SkinTone tone) const;
    platform::Color GetHairColor(::HairColors color) const;

    // The palette of the doll the component belongs to, or nullptr.
    static const DollPalette* Of(const platform::Component& component);
};
