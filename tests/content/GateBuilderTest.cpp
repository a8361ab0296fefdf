// The shipped level files through the game's content builder: every gate row becomes a row with a
// door per anchor, and every gate kind is met in at least two levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "../track/GateFixture.h"
#include "content/LevelContentBuilder.h"
#include "levels/LevelFileReader.h"
#include "track/BodyResizerDoors.h"
#include "track/ClothesChangerDoors.h"
#include "track/HairColorSelectorDoors.h"
#include "track/HairSelectorDoors.h"
#include "track/SkillSelectors.h"
#include "track/SkinToneSelectors.h"
#include "track/SparePartDoors.h"

namespace {

// Reads one level file from the source tree, so identifier 4 opens content/levels/level04.json.
// The longest path part for two digits is 28 characters and fits the 32-byte buffer with its
// terminator. Gives null when the environment variable is not set, and otherwise whatever level
// the reader makes of the text, so callers must check the result.
LevelDataPtr ReadShippedLevel(int identifier) {
    const char* source = std::getenv("DOLLCLUB_SOURCE_DIR");
    if (!source) return nullptr;
    char name[32];
    std::snprintf(name, sizeof name, "/content/levels/level%02d.json", identifier);
    std::ifstream in(std::string(source) + name);
    std::stringstream text;
    text << in.rdbuf();
    return LevelFileReader::Read(text.str()).Level;
}

// Rows built, rows in the file, doors built, anchors in the file.
struct Tally {
    int rows = 0, fileRows = 0, doors = 0, anchors = 0;
};

// Puts what the file asks for next to what was built, for one gate kind in one level. Only Group
// is named by the caller; the rest is deduced. Two file rows with 2 and 3 anchors give fileRows 2
// and anchors 5, and the built side must reach rows 2 and doors 5. A member that is null or of
// another type fails the cast and leaves the built side at 0, which is right only for a level
// without such rows.
template <typename Group, typename RowData, typename Doors, typename Anchors>
Tally Count(CustomBehaviour* member, const std::vector<RowData>& file, Doors doorsOf, Anchors anchorsOf) {
    Tally t;
    t.fileRows = static_cast<int>(file.size());
    for (const RowData& row : file) t.anchors += static_cast<int>(anchorsOf(row));
    if (auto* group = dynamic_cast<Group*>(member)) {
        t.rows = group->Count();
        for (auto* row : group->List) t.doors += static_cast<int>(doorsOf(*row).size());
    }
    return t;
}

TEST(GateBuilderTest, ShippedLevelsBuildEveryRowWithADoorPerAnchorAndMeetEveryKindTwice) {
    std::map<std::string, int> levelsWith;
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const LevelDataPtr data = ReadShippedLevel(id);
        ASSERT_TRUE(data) << "set DOLLCLUB_SOURCE_DIR to the source tree";
        // A new fixture for each level, so no engine object or manager state carries over; only
        // levelsWith lives across the loop.
        GateFixture f;
        platform::GameObject& slot = f.engine.MainScene().CreateObject("Slot");
        LevelPrefab& prefab = LevelContentBuilder::Build(f.engine.MainScene(), slot.GetTransform(), data);
        // A level may lack a group, so null entries are passed over. The others are initialised
        // before the counting below, which therefore sees them as they are in a level that has
        // been set up.
        for (CustomBehaviour* group : prefab.GroupsInOrder())
            if (group) group->Initialize(*f.gameManager);
        const LevelData& l = *data;
        // The doorsOf lambdas return a reference, so a row's door list is measured in place and
        // not copied. The keys must match the words in the list at the end of the test.
        const std::map<std::string, Tally> tallies = {
            {"hair",
             Count<HairSelectorDoors>(
                 prefab.HairSelectorDoors, l.HairSelectorDoors, [](auto& r) -> auto& { return r.HairDoors; },
                 [](const HairSelectorRowData& r) { return r.DoorAnchors.size(); })},
            {"hairColor", Count<HairColorSelectorDoors>(
                              prefab.HairColorSelectorDoors, l.HairColorSelectorDoors,
                              [](auto& r) -> auto& { return r.HairColorDoors; },
                              [](const HairColorSelectorRowData& r) { return r.DoorAnchors.size(); })},
            {"skinTone", Count<SkinToneSelectors>(
                             prefab.SkinToneSelectors, l.SkinToneSelectors,
                             [](auto& r) -> auto& { return r.SkinToneDoors; },
                             [](const SkinToneSelectorRowData& r) { return r.DoorAnchors.size(); })},
            {"clothes", Count<ClothesChangerDoors>(
                            prefab.ClothesChangerDoors, l.ClothesChangerDoors,
                            [](auto& r) -> auto& { return r.ClothesChanger; },
                            [](const ClothesChangerRowData& r) { return r.AnchorPoints.size(); })},
            {"skill",
             Count<SkillSelectors>(
                 prefab.SkillSelectors, l.SkillSelectors, [](auto& r) -> auto& { return r.SkillDoors; },
                 [](const SkillSelectorRowData& r) { return r.DoorAnchors.size(); })},
            {"resizer",
             Count<BodyResizerDoors>(
                 prefab.BodyResizerDoors, l.BodyResizerDoors, [](auto& r) -> auto& { return r.bodyResizers; },
                 [](const BodyResizerRowData& r) { return r.DoorAnchors.size(); })},
        };
        for (const auto& [kind, t] : tallies) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(t.rows, t.fileRows);
            EXPECT_EQ(t.doors, t.anchors);
            // Counts levels, not rows: three hair rows in one level add one.
            if (t.rows > 0) ++levelsWith[kind];
        }
        // Only the number of rows is compared for this kind, so it stays outside the tallies; a
        // missing group counts as 0 and must match an empty list in the file.
        auto* presses = dynamic_cast<SparePartDoors*>(prefab.SparePartDoors);
        EXPECT_EQ(presses ? presses->Count() : 0, static_cast<int>(l.SparePartDoors.size()));
        if (presses && presses->Count() > 0) ++levelsWith["press"];
    }
    // operator[] creates a 0 for a kind that was never met, so such a kind fails the check instead
    // of being passed over.
    for (const char* kind : {"hair", "hairColor", "skinTone", "clothes", "skill", "resizer", "press"})
        EXPECT_GE(levelsWith[kind], 2) << kind;
}

}  // namespace

namespace {

// The level's own doll becomes the run's doll when the level is set up, before its gates, so a
// gate entered later acts on her.
TEST(GateBuilderTest, TheLevelsDollIsHandedToThePlayerManagerWhenTheLevelIsSetUp) {
    GateFixture f;
    // Cleared first, so that a player found here later can only have been set by the level's own
    // set-up.
    f.playerManager->CurrentPlayer = nullptr;
    LevelData level;
    level.Ground.push_back({{{0, 0, 40}, {}}, 40.0f, 5.0f});
    level.SparePartDoors.push_back({{{0, 0, 10}, {}}});
    platform::GameObject& slot = f.engine.MainScene().CreateObject("Slot");
    LevelPrefab& prefab = LevelContentBuilder::Build(f.engine.MainScene(), slot.GetTransform(),
                                                     std::make_shared<const LevelData>(level));
    // The doll already exists after Build; handing it to the player manager is left to Initialize,
    // which is why the two are checked in this order.
    ASSERT_NE(prefab.DollObject, nullptr);
    prefab.Initialize(*f.gameManager);
    EXPECT_EQ(f.playerManager->CurrentPlayer, prefab.DollObject->GetComponent<Player>());
    // The doll must also have been initialised herself, with the same game manager as the level.
    EXPECT_EQ(f.playerManager->CurrentPlayer->GetGameManager(), f.gameManager);
}

}  // namespace
