#pragma once
// One visible piece of a body part. Its object carries a SkinnedMeshRenderer whose material's
// "_BaseMap" is the skin-tone texture and whose blend shape 0 is the piece's size; under it hang the
// garments that can be shown over it (ClothParts) and the dirt overlay (Dirt, blend shape 0 = the
// dirt amount: level × 10).
//
// A hidden (inactive) chunk ignores garments, tones and dirt; Clean works on it all the same.
// Deactivate takes its garments, tone and dirt off; Activate only shows it again, so a repaired
// chunk comes back bare.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class ClothPart;
namespace platform {
class SkinnedMeshRenderer;
}

class BodyPartChunk : public CustomBehaviour {
public:
    static constexpr float BLEND_SECONDS = 0.7f;
    static constexpr float DIRT_WEIGHT_PER_LEVEL = 10.0f;

    ::DirtType DirtType = ::DirtType::Clean;
    ::BodyPartArea BodyPartArea = ::BodyPartArea::Main;
    bool isActive = true;
    std::vector<ClothPart*> ClothParts;
    platform::SkinnedMeshRenderer* Dirt = nullptr;  // may be absent: then the chunk never gets dirty
    ::ClothType ActivatedDressChunk = ::ClothType::Default;
    ::SkinTone SkinTone = ::SkinTone::Default;
    float BlendShapeValue = 0.0f;

    void Initialize(::GameManager& gameManager) override;
    void Activate();
    void Deactivate();
    void SetDress(::ClothType clothType);
    void SetSkinTone(::SkinTone tone);
    void CloseAllClothes();
    // Records the size and tweens the mesh's and every garment's blend shape 0 to it over 0.7 s.
    void BlendPartTo(float value);
    // The next dirt level, wrapping from MAX back to Clean (the overlay stays shown at weight 0).
    void SetDirt();
    void SetDirt(::DirtType level);
    void Clean();

private:
    void ShowSkinTone(::SkinTone tone);
    void ShowDirtLevel(::DirtType level);
};
