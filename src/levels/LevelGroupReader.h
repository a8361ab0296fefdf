#pragma once
// Reads the groups of a level file (ground pieces, the finish, and every group of track elements)
// into LevelData, reporting problems through a JsonFieldReader. Used by LevelFileReader only.
//
// Member names of the file are the camel-case names of the game's fields ("hairSelectorDoors",
// "doorAnchors", "hairTypes"); each group is an array of objects that carry an anchor
// ("position", optional "rotation") and their own members. A row's property list needs one
// entry per door anchor.
#include "levels/JsonFieldReader.h"
#include "levels/LevelData.h"

class LevelGroupReader {
public:
    using Json = JsonFieldReader::Json;

    explicit LevelGroupReader(JsonFieldReader& reader) : mReader(reader) {}

    GroundPiece Ground(const Json& value, const std::string& path);
    LevelFinishData Finish(const Json& value, const std::string& path);
    // Asks `fields` (the level's top object) for every track element group.
    void ReadTrackGroups(JsonFieldReader::Fields& fields, LevelData& level);

private:
    // Reads an array member of objects, each with an anchor, into `out` with `read`.
    template <typename T, typename Read>
    void Group(JsonFieldReader::Fields& fields, const char* name, std::vector<T>& out, Read read);

    void DoorRow(JsonFieldReader::Fields& fields, std::vector<LevelAnchor>& anchors, const char* anchorName);
    template <typename E>
    void Properties(JsonFieldReader::Fields& fields, const char* name,
                    const std::vector<LevelAnchor>& anchors, std::vector<E>& out);
    void Obstacle(JsonFieldReader::Fields& fields, LevelData& level);

    JsonFieldReader& mReader;
};
