/*
 * Applies damage, repair and looks to one part of the doll by passing requests on to its chunks
 * and rigs. Initialize has to run first, as it hands both lists the game manager and picks the
 * base rig. isActive describes the part as a whole: cutting clears it, giving the part back sets
 * it, and a repair sets it only once no chunk is left inactive.
 */
#include "doll/BodyPart.h"

#include "core/GameManager.h"
#include "doll/BodyPartChunk.h"
#include "doll/BodyRig.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

void BodyPart::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    for (BodyPartChunk* chunk : BodyPartChunks) chunk->Initialize(gameManager);
    for (BodyRig* rig : RelatedBodyRigs) rig->Initialize(gameManager);
    // The first rig in the list is the base, so list order decides which body RotationFix resets;
    // with no rigs that method does nothing.
    BaseBodyRig = RelatedBodyRigs.empty() ? nullptr : RelatedBodyRigs.front();
}

void BodyPart::DeactivatePart(BodyPartArea /*area*/) {
    for (BodyRig* rig : RelatedBodyRigs) rig->Deactivate();
    for (BodyPartChunk* chunk : BodyPartChunks) chunk->Deactivate();
    SpawnDestroyEffect();
    isActive = false;
}

void BodyPart::SpawnDestroyEffect() {
    ::GameManager* gameManager = GetGameManager();
    // The effect name belongs to the current player, so without one the part is still cut, just
    // with no effect.
    if (!gameManager || !gameManager->PlayerManager || !gameManager->PlayerManager->CurrentPlayer) return;
    if (RelatedBodyRigs.empty()) return;
    const std::string& effect = gameManager->PlayerManager->CurrentPlayer->BodyPartDestroyParticleEffects;
    if (effect.empty()) return;
    GetScene().Instantiate(effect, RelatedBodyRigs.front()->GetTransform().Position());
}

void BodyPart::ActivatePart() {
    for (BodyRig* rig : RelatedBodyRigs) rig->Activate();
    // A cut hides the chunks and leaves the part's object on: a part given back must show them again.
    for (BodyPartChunk* chunk : BodyPartChunks)
        if (!chunk->isActive) chunk->Activate();
    GetGameObject().SetActive(true);
    isActive = true;
}

void BodyPart::RepairBodyPartChunks(int count) {
    // A part whose first chunk is Main comes back whole, whatever count says.
    if (!BodyPartChunks.empty() && BodyPartChunks.front()->BodyPartArea == BodyPartArea::Main) {
        for (BodyPartChunk* chunk : BodyPartChunks) chunk->Activate();
        for (BodyRig* rig : RelatedBodyRigs) rig->Activate();
    } else {
        // Each pass restores the first inactive chunk together with the first inactive rig, paired
        // by list order alone. A pass that finds only one of the two restores neither: with a
        // chunk inactive but no rig, nothing changes.
        for (int i = 0; i < count; ++i) {
            BodyPartChunk* chunk = nullptr;
            BodyRig* rig = nullptr;
            for (BodyPartChunk* c : BodyPartChunks)
                if (!c->isActive) {
                    chunk = c;
                    break;
                }
            for (BodyRig* r : RelatedBodyRigs)
                if (!r->isActive) {
                    rig = r;
                    break;
                }
            if (!chunk || !rig) continue;
            chunk->Activate();
            rig->Activate();
        }
    }
    if (!HasAnyDeactivatedPart()) isActive = true;
}

bool BodyPart::HasAnyDeactivatedPart() const {
    for (const BodyPartChunk* chunk : BodyPartChunks)
        if (!chunk->isActive) return true;
    return false;
}

BodyPartChunk* BodyPart::GetChunk(BodyPartArea area) const {
    for (BodyPartChunk* chunk : BodyPartChunks)
        if (chunk->BodyPartArea == area) return chunk;
    return nullptr;
}

void BodyPart::IncreaseSizeOfBodyPart(SizableArea area, BodyPartSize size) {
    std::size_t index = 0;
    if (area == SizableArea::Hips)
        index = 0;
    else if (area == SizableArea::Breasts)
        index = 1;
    else
        return;
    // Chunk order matters for a sizable part: hips first, breasts second. The size's numeric value
    // is the blend target, and a part with too few chunks is left unchanged.
    if (index < BodyPartChunks.size()) BodyPartChunks[index]->BlendPartTo(static_cast<float>(size));
}

void BodyPart::SetDress(ClothType clothType) {
    for (BodyPartChunk* chunk : BodyPartChunks) chunk->SetDress(clothType);
}

void BodyPart::SetDirt() {
    for (BodyPartChunk* chunk : BodyPartChunks) chunk->SetDirt();
}

void BodyPart::Clean() {
    for (BodyPartChunk* chunk : BodyPartChunks) chunk->Clean();
}

void BodyPart::UpdateSkinToneTo(SkinTone tone) {
    for (BodyPartChunk* chunk : BodyPartChunks) chunk->SetSkinTone(tone);
}

void BodyPart::RotationFix() {
    if (!BaseBodyRig) return;
    if (auto* body = BaseBodyRig->GetGameObject().GetComponent<platform::Rigidbody>())
        body->ResetInertiaTensor();
}
