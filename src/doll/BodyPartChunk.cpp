/*
 * Most changes here go two ways: into a field that other code can read back (tone, dirt level,
 * size, garment) and onto the object, material or blend shape that shows it. Tone and size are
 * recorded even when there is no mesh or palette to show them on. Garments, tones and dirt are
 * gated by isActive, so a caller has to Activate a chunk before dressing or painting it.
 */
#include "doll/BodyPartChunk.h"

#include "doll/ClothPart.h"
#include "doll/DollPalette.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace {

// Tweens blend shape 0 of a renderer from its weight now to `value`; a second tween on the same
// weight is not stopped, both write it until each ends.
void TweenSizeWeight(platform::SkinnedMeshRenderer& renderer, float value, float seconds) {
    // The tween keeps running after this function returns, so its callbacks hold the pointer by
    // value.
    platform::SkinnedMeshRenderer* target = &renderer;
    renderer.GetEngine()
        .Tweens()
        .To(
            renderer.Watch(), [target] { return target->GetBlendShapeWeight(0); },
            [target](float w) { target->SetBlendShapeWeight(0, w); }, value, seconds)
        .SetEase(platform::Ease::InOutBack);
}

}  // namespace

void BodyPartChunk::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
}

void BodyPartChunk::Activate() {
    GetGameObject().SetActive(true);
    isActive = true;
}

void BodyPartChunk::Deactivate() {
    GetGameObject().SetActive(false);
    isActive = false;
    CloseAllClothes();
    // isActive is already false here and SetSkinTone would return at once, so the field and the
    // texture are reset directly.
    SkinTone = ::SkinTone::Default;
    ShowSkinTone(::SkinTone::Default);
    Clean();
}

void BodyPartChunk::CloseAllClothes() {
    ActivatedDressChunk = ::ClothType::Default;
    for (ClothPart* cloth : ClothParts) cloth->Deactivate();
}

// Shows the first garment of the type and leaves the others as they are; without a match nothing
// changes.
void BodyPartChunk::SetDress(::ClothType clothType) {
    if (!isActive) return;
    for (ClothPart* cloth : ClothParts) {
        if (cloth->ClothType != clothType) continue;
        ActivatedDressChunk = clothType;
        cloth->Activate();
        return;
    }
}

void BodyPartChunk::SetSkinTone(::SkinTone tone) {
    if (!isActive) return;
    SkinTone = tone;
    ShowSkinTone(tone);
}

void BodyPartChunk::ShowSkinTone(::SkinTone tone) {
    platform::SkinnedMeshRenderer* mesh = GetSkinnedMeshRenderer();
    const DollPalette* palette = DollPalette::Of(*this);
    if (!mesh || !palette) return;
    mesh->GetMaterial().SetTexture(platform::Material::BASE_MAP, palette->GetSkinToneTexture(tone));
}

// Has no isActive check, and Deactivate leaves the size alone, so a hidden chunk still takes and
// keeps its size.
void BodyPartChunk::BlendPartTo(float value) {
    BlendShapeValue = value;
    platform::SkinnedMeshRenderer* mesh = GetSkinnedMeshRenderer();
    if (!mesh || mesh->BlendShapeCount() == 0) return;
    TweenSizeWeight(*mesh, value, BLEND_SECONDS);
    for (ClothPart* cloth : ClothParts)
        if (auto* garment = cloth->GetGameObject().GetComponent<platform::SkinnedMeshRenderer>())
            TweenSizeWeight(*garment, value, BLEND_SECONDS);
}

void BodyPartChunk::SetDirt() {
    if (!Dirt || !isActive) return;
    // The + 1 keeps MAX itself a reachable level: if MAX were 3, level 2 would give 3 and level 3
    // would give 4 % 4 = 0.
    const int next = (static_cast<int>(DirtType) + 1) % (static_cast<int>(::DirtType::MAX) + 1);
    Dirt->GetGameObject().SetActive(true);
    DirtType = static_cast<::DirtType>(next);
    ShowDirtLevel(DirtType);
}

void BodyPartChunk::SetDirt(::DirtType level) {
    if (!Dirt || !isActive) return;
    Dirt->GetGameObject().SetActive(true);
    DirtType = level;
    ShowDirtLevel(level);
    // The overlay was switched on above whatever the level, so Clean has to hide it again.
    if (level == ::DirtType::Clean) Clean();
}

void BodyPartChunk::Clean() {
    if (!Dirt) return;
    Dirt->GetGameObject().SetActive(false);
    DirtType = ::DirtType::Clean;
    Dirt->SetBlendShapeWeight(0, 0.0f);
}

// Dirt must not be null; both SetDirt overloads check it first.
void BodyPartChunk::ShowDirtLevel(::DirtType level) {
    Dirt->SetBlendShapeWeight(0, static_cast<float>(level) * DIRT_WEIGHT_PER_LEVEL);
}
