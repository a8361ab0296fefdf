// The shipped level files through the game's content builder: every gate row becomes a row with a
// door per anchor, and every gate kind is met in at least two levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "../track/GateFixture.h"
#include "content/LevelContentBuilder.h"
#include "levels/LevelFileReader.h"
#include "platform/physics/BoxCollider.h"
#include "track/BodyResizerDoors.h"
#include "track/ClothesChangerDoors.h"
#include "track/HairColorSelectorDoors.h"
#include "track/HairSelectorDoors.h"
#include "track/SkillSelectors.h"
#include "track/SkinToneSelectors.h"
#include "track/SparePartDoors.h"

namespace {

// Turns level data into scene objects with LevelContentBuilder::Build and checks the groups, rows,
// doors and wings that come out. The first test reads the level files found through the
// DOLLCLUB_SOURCE_DIR variable (identifier 3 gives level03.json) and compares counts from the file
// with counts from the built groups. The other tests write their own small LevelData, so they need
// no file. In each test the data is built under a "Slot" object, then the groups or the whole
// prefab are initialised with the fixture's game manager, and only then are the results read.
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

// The file side is counted whether or not the group exists. A null member or one of another type
// fails the cast and leaves rows and doors at 0, so a file with two rows of 2 and 3 anchors gives
// 0 against 2 and 0 against 5 and the caller's checks fail, while a level with no such rows passes
// with 0 on both sides.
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
    // Lives outside the level loop, because the final check adds up over all twelve levels.
    std::map<std::string, int> levelsWith;
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        const LevelDataPtr data = ReadShippedLevel(id);
        // Has to be an ASSERT: it leaves the test before the null data is built from and
        // dereferenced below.
        ASSERT_TRUE(data) << "set DOLLCLUB_SOURCE_DIR to the source tree";
        // A new fixture for each level, so nothing built for one level is in the scene when the
        // next is counted.
        GateFixture f;
        platform::GameObject& slot = f.engine.MainScene().CreateObject("Slot");
        LevelPrefab& prefab = LevelContentBuilder::Build(f.engine.MainScene(), slot.GetTransform(), data);
        // An entry may be null, so each is checked before it is initialised. The tallies below are
        // taken after this loop.
        for (CustomBehaviour* group : prefab.GroupsInOrder())
            if (group) group->Initialize(*f.gameManager);
        const LevelData& l = *data;
        // Each kind names its door list and its anchor list differently, so two small functions
        // pick them out. The door pickers return auto& to hand back the row's own list rather than
        // a copy.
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
            // Counts levels, not rows: a level with three hair rows adds one to "hair".
            if (t.rows > 0) ++levelsWith[kind];
        }
        // Presses are compared by rows alone, as their data is not asked for anchors here. A
        // missing group counts as 0 rows, which passes only when the file has none either.
        auto* presses = dynamic_cast<SparePartDoors*>(prefab.SparePartDoors);
        EXPECT_EQ(presses ? presses->Count() : 0, static_cast<int>(l.SparePartDoors.size()));
        if (presses && presses->Count() > 0) ++levelsWith["press"];
    }
    // Looking up a kind that no level had creates it with 0, so it fails the check under its own
    // name.
    for (const char* kind : {"hair", "hairColor", "skinTone", "clothes", "skill", "resizer", "press"})
        EXPECT_GE(levelsWith[kind], 2) << kind;
}

}  // namespace

namespace {

// The level's own doll becomes the run's doll when the level is set up, before its gates, so a
// gate entered later acts on her.
TEST(GateBuilderTest, TheLevelsDollIsHandedToThePlayerManagerWhenTheLevelIsSetUp) {
    GateFixture f;
    // Emptied first, so that a doll already set here cannot satisfy the check after Initialize.
    f.playerManager->CurrentPlayer = nullptr;
    LevelData level;
    level.Ground.push_back({{{0, 0, 40}, {}}, 40.0f, 5.0f});
    level.SparePartDoors.push_back({{{0, 0, 10}, {}}});
    platform::GameObject& slot = f.engine.MainScene().CreateObject("Slot");
    LevelPrefab& prefab = LevelContentBuilder::Build(f.engine.MainScene(), slot.GetTransform(),
                                                     std::make_shared<const LevelData>(level));
    // Stops here on null, since the doll object is dereferenced below.
    ASSERT_NE(prefab.DollObject, nullptr);
    prefab.Initialize(*f.gameManager);
    EXPECT_EQ(f.playerManager->CurrentPlayer, prefab.DollObject->GetComponent<Player>());
    EXPECT_EQ(f.playerManager->CurrentPlayer->GetGameManager(), f.gameManager);
}

}  // namespace

namespace {

// The wings beside a row: a row narrower than the track gets one on each side, solid and just
// before the row between its outer door and the rail; a single door and a row as wide as the
// track get none.
TEST(GateBuilderTest, ARowNarrowerThanTheTrackGetsASolidWingOnEachSide) {
    GateFixture f;
    LevelData level;
    level.Ground.push_back({{{0, 0, 25}, {}}, 30.0f, 5.0f});
    // The last number of a ground piece is its width: 5 m for the first piece and 4.2 m for this
    // one, which the three-door row fills exactly.
    level.Ground.push_back({{{0, 0, 40}, {}}, 15.0f, 4.2f});
    HairSelectorRowData pair;
    pair.At.Position = {0, 0, 10};
    // Doors 1.6 m apart cover 3.2 m, from -1.6 to 1.6. A track 5 m wide reaches 2.5 on either
    // side, which leaves 0.9 m for a wing at each end.
    pair.DoorAnchors = {{{-0.8f, 0, 0}, {}}, {{0.8f, 0, 0}, {}}};
    pair.HairTypes = {HairType::sac, HairType::kisa_sac};
    HairSelectorRowData single;
    single.At.Position = {0, 0, 20};
    single.DoorAnchors = {{{1.0f, 0, 0}, {}}};
    single.HairTypes = {HairType::sac};
    // The order matters: the checks below read the pair as List[0] and the single door as List[1].
    level.HairSelectorDoors = {pair, single};
    HairColorSelectorRowData wide;  // three 1.4 m doors: 4.2 m, the narrow piece's width
    wide.At.Position = {0, 0, 32};
    wide.DoorAnchors = {{{-1.4f, 0, 0}, {}}, {{0, 0, 0}, {}}, {{1.4f, 0, 0}, {}}};
    wide.HairColors = {HairColors::Pink, HairColors::Cyan, HairColors::Black};
    level.HairColorSelectorDoors = {wide};
    platform::GameObject& slot = f.engine.MainScene().CreateObject("Slot");
    LevelPrefab& prefab = LevelContentBuilder::Build(f.engine.MainScene(), slot.GetTransform(),
                                                     std::make_shared<const LevelData>(level));
    // Finds wings by object name among the row's direct children, so renaming "RowWing" in the
    // builder, or nesting the wings deeper, would make this list empty.
    const auto wingsOf = [](const CustomBehaviour* row) {
        std::vector<platform::Transform*> wings;
        for (platform::Transform* child : row->GetTransform().Children())
            if (child->GetGameObject().Name() == "RowWing") wings.push_back(child);
        return wings;
    };
    auto* hairRows = dynamic_cast<HairSelectorDoors*>(prefab.HairSelectorDoors);
    ASSERT_NE(hairRows, nullptr);
    hairRows->Initialize(*f.gameManager);
    // Guards the reads of List[0] and List[1] below.
    ASSERT_EQ(hairRows->Count(), 2);
    const auto wings = wingsOf(hairRows->List[0]);
    ASSERT_EQ(wings.size(), 2u) << "the pair of doors covers 3.2 m of 5";
    for (platform::Transform* wing : wings) {
        const platform::Vector3 at = wing->LocalPosition();
        EXPECT_GT(std::fabs(at.x), 1.6f) << "between the outer door and the rail";
        // A loose outer limit: the rail side is at 2.5, so the wing's centre may lie up to half a
        // metre beyond it.
        EXPECT_LT(std::fabs(at.x), 3.0f);
        EXPECT_LT(at.z, 0.0f) << "before the row";
        const auto* solid = wing->GetGameObject().GetComponent<platform::BoxCollider>();
        ASSERT_NE(solid, nullptr);
        // A trigger reports contact but lets bodies through, so a solid wing must not be one.
        EXPECT_FALSE(solid->IsTrigger());
    }
    // The product is negative only when the signs differ: -2 and 2 give -4, while two wings on the
    // same side would give a positive number.
    EXPECT_LT(wings[0]->LocalPosition().x * wings[1]->LocalPosition().x, 0.0f) << "one on each side";
    EXPECT_TRUE(wingsOf(hairRows->List[1]).empty()) << "a single door is a choice to take or leave";
    auto* colourRows = dynamic_cast<HairColorSelectorDoors*>(prefab.HairColorSelectorDoors);
    ASSERT_NE(colourRows, nullptr);
    colourRows->Initialize(*f.gameManager);
    EXPECT_TRUE(wingsOf(colourRows->List[0]).empty()) << "the row is as wide as its track";
}

}  // namespace
