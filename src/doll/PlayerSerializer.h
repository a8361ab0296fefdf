#pragma once
// Turns a finished doll into its saved record (DollData) and builds a new doll from one.
//
// SerializePlayer walks the doll's parts in CurrentBodyParts order and, within a part, its chunks
// in BodyPartChunks order; each chunk gives one StoredBodyChunk. Deserialize copies PlayerPrefab
// (no parent: the caller places it), initialises it with the game manager and detaches it from the
// run's events again at once, holds it (kinematic), switches its animator on, sets the hair and its
// colour and then applies the chunk entries (ApplyChunks): every part with a hidden chunk is cut
// off (once, with its effect), then each entry in order shows its chunk if it was shown and gives
// it its tone, garment, dirt level and size. Cutting first means a limb saved partly repaired comes
// back exactly as saved (its shown chunks on, the rest off, the part still counted as cut) rather
// than losing chunks to a later hidden entry of the same part.
//
// Bad data never crashes the game: an entry whose part or area the doll has no chunk for is
// skipped with a log line, a tone or dirt level beyond its enumeration counts as none and a size
// is held to 0..100; a missing template gives nullptr with a log line.
//
// Owned by the player manager's scene (PlayerManager::Serializer); rebuilt dolls belong to whoever
// asked for them. Main loop only.
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "doll/DollData.h"

class Player;

class PlayerSerializer : public CustomBehaviour {
public:
    static constexpr float MAX_BLEND_SHAPE_VALUE = 100.0f;

    // The doll template copied by Deserialize.
    std::string PlayerPrefab = "Doll";

    DollData SerializePlayer(const Player& doll) const;
    // A new doll at the scene root, or nullptr when the template is missing.
    Player* Deserialize(const DollData& data);

    // The chunk entries of a record onto a doll (see above); entries the doll has no chunk for are
    // skipped with a log line.
    static void ApplyChunks(Player& doll, const std::vector<StoredBodyChunk>& entries);
    // The entry for one chunk of one part.
    static StoredBodyChunk StoreChunk(BodyParts part, const class BodyPartChunk& chunk);
    // Holds the doll (every rigid body kinematic) and switches its animator on.
    static void HoldForClub(Player& doll);
};
