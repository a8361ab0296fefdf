#pragma once
// One of the doll's six body parts: its chunks (what shows), its rigs (the physics bones; entry 0 is
// the base rig) and the operations everything that changes the doll's body goes through.
//
// Cutting (DeactivatePart) takes the whole part whatever area was hit, leaves the part's own object
// active and makes one destroy effect at the base rig (when the game has a current doll to copy it
// from). ActivatePart gives back the rigs and the part's object but not the chunks. Repairs give
// back one chunk and one rig per count, except for a part whose chunk 0 is a Main area, which
// comes back whole at once; the part counts as on the doll again once no chunk is missing.
//
// Initialised by its doll (Player). Chunks and rigs are scene references set by the builder.
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class BodyRig;
class BodyPartChunk;

class BodyPart : public CustomBehaviour {
public:
    int ID = 0;
    BodyParts CurrentBodyPart = BodyParts::Pelvis;
    std::vector<BodyRig*> RelatedBodyRigs;
    std::vector<BodyPartChunk*> BodyPartChunks;
    BodyRig* BaseBodyRig = nullptr;
    bool isActive = true;

    void Initialize(::GameManager& gameManager) override;
    void DeactivatePart(BodyPartArea area);
    // Puts the part back whole: its rigs, its object and every chunk a cut took off (those come back
    // bare, with the default tone, no garment and no dirt, as after a repair).
    void ActivatePart();
    void RepairBodyPartChunks(int count);
    bool HasAnyDeactivatedPart() const;
    BodyPartChunk* GetChunk(BodyPartArea area) const;
    // Hips resize chunk 0, breasts chunk 1; other areas nothing.
    void IncreaseSizeOfBodyPart(SizableArea area, BodyPartSize size);
    void SetDress(ClothType clothType);
    void SetDirt();
    void Clean();
    void UpdateSkinToneTo(SkinTone tone);
    // Back to the inertia tensor the base rig's colliders give (after poses changed its shape).
    void RotationFix();
    // Kept for the skin score's calls; paints nothing.
    void PaintBodyParts(int /*id*/, PlayerTexture /*texture*/) {}

private:
    void SpawnDestroyEffect();
};
