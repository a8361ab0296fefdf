/*
 * Turns a doll into a flat list of chunk entries plus its hair, and builds a doll again from such
 * data. Storing walks the parts and their chunks; rebuilding creates a doll from the template,
 * detaches it from the run's events, holds it for the club, then applies hair and chunks in that
 * order. Saved chunk values are brought into range before they reach the doll.
 */
#include "doll/PlayerSerializer.h"

#include <set>

#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/Player.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"

// The part is passed in because an entry is found again by the pair of part and area; the area
// alone would not say which part to search.
StoredBodyChunk PlayerSerializer::StoreChunk(BodyParts part, const BodyPartChunk& chunk) {
    StoredBodyChunk entry;
    entry.isActive = chunk.isActive;
    entry.CurrentBodyPart = part;
    entry.BodyPartArea = chunk.BodyPartArea;
    entry.ClothType = chunk.ActivatedDressChunk;
    entry.SkinTone = chunk.SkinTone;
    entry.DirtType = chunk.DirtType;
    entry.BlendShapeValue = chunk.BlendShapeValue;
    return entry;
}

DollData PlayerSerializer::SerializePlayer(const Player& doll) const {
    DollData data;
    for (const BodyPart* part : doll.CurrentBodyParts) {
        if (!part) continue;
        // Hidden chunks are stored as well, with isActive false, since ApplyChunks needs those
        // entries to know which parts to cut.
        for (const BodyPartChunk* chunk : part->BodyPartChunks)
            if (chunk) data.BodyChunks.push_back(StoreChunk(part->CurrentBodyPart, *chunk));
    }
    data.HairType = doll.HairType;
    data.HairColor = doll.HairColor;
    return data;
}

void PlayerSerializer::HoldForClub(Player& doll) {
    doll.ChangeRagdollStateTo(true);
    if (auto* animator = doll.GetGameObject().GetComponentInChildren<platform::Animator>(true))
        animator->SetEnabled(true);
}

namespace {

// Values a hand-edited or damaged record may hold: a tone or dirt level the doll has no look for
// falls back to none, a size outside the blend-shape range to its nearest end.
StoredBodyChunk Usable(StoredBodyChunk entry) {
    // The two limits differ: SkinTone::MAX itself is rejected, whereas DirtType::MAX is accepted
    // as the highest level.
    if (static_cast<int>(entry.SkinTone) < 0 || entry.SkinTone >= SkinTone::MAX)
        entry.SkinTone = SkinTone::Default;
    if (static_cast<int>(entry.DirtType) < 0 || entry.DirtType > DirtType::MAX)
        entry.DirtType = DirtType::Clean;
    // Written as a negated test because every comparison with NaN is false: NaN ends up as 0, just
    // as -3 does. The upper test below would let it through.
    if (!(entry.BlendShapeValue >= 0.0f)) entry.BlendShapeValue = 0.0f;  // NaN too
    if (entry.BlendShapeValue > PlayerSerializer::MAX_BLEND_SHAPE_VALUE)
        entry.BlendShapeValue = PlayerSerializer::MAX_BLEND_SHAPE_VALUE;
    return entry;
}

}  // namespace

// Works in three passes: match entries to chunks, cut the parts, then restore the chunks. Entries
// without a chunk are logged and dropped, so the later passes need no null tests.
void PlayerSerializer::ApplyChunks(Player& doll, const std::vector<StoredBodyChunk>& entries) {
    struct Found {
        StoredBodyChunk Entry;
        BodyPart* Part;
        BodyPartChunk* Chunk;
    };
    std::vector<Found> found;
    found.reserve(entries.size());
    for (const StoredBodyChunk& saved : entries) {
        const StoredBodyChunk entry = Usable(saved);
        BodyPart* part = doll.GetBodyPart(entry.CurrentBodyPart);
        BodyPartChunk* chunk = part ? part->GetChunk(entry.BodyPartArea) : nullptr;
        if (!chunk) {
            platform::DebugLog::Log("PlayerSerializer: the doll has no " +
                                    std::string(platform::EnumName(entry.BodyPartArea)) + " chunk on its " +
                                    std::string(platform::EnumName(entry.CurrentBodyPart)) +
                                    "; the saved entry is skipped");
            continue;
        }
        found.push_back({entry, part, chunk});
    }
    // A part with a hidden chunk is cut off once, as in the run; its shown chunks come back below, so
    // a limb saved partly repaired returns as it was saved.
    std::set<BodyPart*> cut;
    // For a part with two hidden chunks and one shown, the first hidden entry inserts the part and
    // cuts it, and the second finds it already in the set. Cutting has its own loop because a cut
    // made after a shown chunk's Activate could hide that chunk again.
    for (const Found& f : found)
        if (!f.Entry.isActive && cut.insert(f.Part).second) f.Part->DeactivatePart(f.Chunk->BodyPartArea);
    for (const Found& f : found) {
        if (f.Entry.isActive) f.Chunk->Activate();
        // Looks are set on hidden chunks too, so those also carry their saved tone, dress, dirt
        // and size.
        f.Chunk->SetSkinTone(f.Entry.SkinTone);
        f.Chunk->SetDress(f.Entry.ClothType);
        f.Chunk->SetDirt(f.Entry.DirtType);
        f.Chunk->BlendPartTo(f.Entry.BlendShapeValue);
    }
}

Player* PlayerSerializer::Deserialize(const DollData& data) {
    platform::GameObject* object = GetScene().Instantiate(PlayerPrefab);
    Player* doll = object ? object->GetComponent<Player>() : nullptr;
    if (!doll) {
        platform::DebugLog::Log("PlayerSerializer: no doll template \"" + PlayerPrefab +
                                "\"; the saved doll is not rebuilt");
        // An object made from the template but lacking a Player is removed again, so a failed
        // rebuild leaves nothing in the scene. The caller gets nullptr in either failure.
        if (object) GetScene().Destroy(*object);
        return nullptr;
    }
    if (::GameManager* gameManager = GetGameManager()) doll->Initialize(*gameManager);
    // A rebuilt doll ignores the run's events.
    doll->DestroyAction();
    HoldForClub(*doll);
    // The style must go before the colour, because SetHair resets the colour to black when it
    // shows a model. Swapped, a saved colour would be lost.
    doll->SetHair(data.HairType);
    doll->SetHairColor(data.HairColor);
    ApplyChunks(*doll, data.BodyChunks);
    return doll;
}
