/*
 * Derives a level's totals and track end by walking its lists on each call; nothing is cached, so
 * changed lists show at once.
 */
#include "levels/LevelData.h"

#include <algorithm>

float LevelData::TrackEndZ() const {
    if (Ground.empty()) return DollStart.Position.z;
    // Starting from the first piece instead of 0 keeps the result right when every z is negative:
    // -30 and -10 give -10.
    float end = Ground.front().At.Position.z;
    for (const GroundPiece& piece : Ground) end = std::max(end, piece.At.Position.z);
    return end;
}

int LevelData::MoneyCount() const {
    int count = 0;
    for (const MoneyLineData& line : CollectibleMoneys) count += line.Count;
    return count;
}

int LevelData::GateRowCount() const {
    return static_cast<int>(SparePartDoors.size() + SkillSelectors.size() + BodyResizerDoors.size() +
                            HairSelectorDoors.size() + SkinToneSelectors.size() +
                            HairColorSelectorDoors.size() + ClothesChangerDoors.size());
}
