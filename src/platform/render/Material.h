#pragma once
// How a surface looks: colours, textures and numbers set by property name.
//
// The properties the renderer reads:
//   "_BaseColor"   colour multiplied with the base map (default white); alpha below 1 draws the
//                  surface see-through, after the solid ones
//   "_BaseMap"     texture (default none = white)
//   "_Smoothness"  0..1, strength of the highlight (default 0.2)
//   "_Unlit"       1 draws the albedo without lighting (default 0)
// Any other name may be set and read back; the renderer ignores it.
//
// Ownership: materials are shared (std::shared_ptr) between renderers. A renderer's GetMaterial()
// makes a copy for that renderer first, so a change there shows on that renderer alone. Copying
// a material copies its properties; textures stay shared.
#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace platform {

class Material {
public:
    static constexpr const char* BASE_COLOR = "_BaseColor";
    static constexpr const char* BASE_MAP = "_BaseMap";
    static constexpr const char* SMOOTHNESS = "_Smoothness";
    static constexpr const char* UNLIT = "_Unlit";

    explicit Material(std::string name = "Material", const Color& baseColor = Color::White());

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    void SetColor(const std::string& property, const Color& color) {
        mColors[property] = color;
        ++mVersion;
    }
    // Black when the material has no colour of that name.
    Color GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const { return mColors.count(property) != 0; }

    // A null texture clears the property.
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    // Null when the material has no texture of that name.
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;

    void SetFloat(const std::string& property, float value) {
        mFloats[property] = value;
        ++mVersion;
    }
    // 0 when the material has no number of that name.
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return mFloats.count(property) != 0; }

    // The properties the renderer reads.
    Color BaseColor() const { return GetColor(BASE_COLOR); }
    std::shared_ptr<Texture> BaseMap() const { return GetTexture(BASE_MAP); }
    bool IsTransparent() const { return BaseColor().a < 0.999f; }

    // Counts every change of a colour, texture or number; the renderer compares it to know when
    // what it built from the material is out of date.
    unsigned Version() const { return mVersion; }

private:
    std::string mName;
    std::map<std::string, Color> mColors;
    std::map<std::string, std::shared_ptr<Texture>> mTextures;
    std::map<std::string, float> mFloats;
    unsigned mVersion = 0;
};

}  // namespace platform
