// The doll running down a track that holds every kind of hazard, pick-up and prop, built by the
// level content builder; what fired is read from the state dump's track member.
#include <gtest/gtest.h>

#include "../track/TrackFixture.h"
#include "content/TrackHazardsBuilder.h"
#include "content/TrackPickupsBuilder.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "track/TrackDump.h"

namespace {

// The hazards she should meet lie on x 0 in order of z: money from 4, laser 14, mud 20 and 24, bag
// 28, water 34, skin pool 40, fork 48, full pool 56. Moving one past z 60 would put it beyond the
// point where the run loop stops. Props stand about 3.5 to the side, out of her lane.
LevelData EveryKind() {
    LevelData level = FlatTrack(80.0f);
    level.StampArm = LevelAnchor{{3.6f, 0, 1}, {}};
    // One entry stands for six pieces, which is why the dump expects a group of 6 from a single
    // push_back.
    level.CollectibleMoneys.push_back({{{0, 0.6f, 4}, {}}, 6, 1.0f});
    level.Lasers.push_back({{{0, 0, 14}, {}}});
    level.Pipes.push_back({{{0, 3.2f, 20}, {}}, PipeType::Mud});
    level.Pipes.push_back({{{0, 3.2f, 24}, {}}, PipeType::Mud});
    level.CollectibleBags.push_back({{{0, 0.4f, 28}, {}}});
    level.Saws.push_back({{{-1.8f, 0, 31}, {}}});  // beside her path: she runs past it
    // Water follows both mud pipes, so the dirt has to be sampled during the run; by the end the
    // chunks are expected to be clean again.
    level.Pipes.push_back({{{0, 3.2f, 34}, {}}, PipeType::Water});
    level.SkinPools.push_back({{{0, 0, 40}, {}}, SkinTone::Dark});
    SelectionPoolData fork;
    fork.At = {{0, 0, 48}, {}};
    fork.LeftAnchor = {{-1.2f, 0, 0}, {}};
    fork.RightAnchor = {{1.2f, 0, 0}, {}};
    fork.LeftSelectorType = SelectorType::WaterPool;
    fork.RightSelectorType = SelectorType::Road;
    level.SelectionPools.push_back(fork);
    // The fork and this full pool are counted in the same dump group, so selectionPools has 2
    // members.
    level.WaterFullPools.push_back({{{0, 0, 56}, {}}});
    level.Scientists.push_back({{{3.5f, 0, 10}, {}}, ScientistState::WriteNote});
    level.Chairs.push_back({{{-3.5f, 0, 12}, {}}});
    level.Boxes.push_back({{{3.6f, 0, 30}, {}}, DressType::Police});
    level.Billboards.push_back({{{-3.6f, 0, 36}, {}}});
    return level;
}

}  // namespace

TEST(TrackContent, TheRunningDollMeetsEveryElementAndTheDumpShowsWhatFired) {
    TrackFixture f(EveryKind());
    ASSERT_NE(f.player, nullptr) << "the level handed its doll to the player manager";
    const nlohmann::ordered_json before = TrackDump::Describe(*f.prefab);
    // The first number is the size of the group and the second how many of it fired: laser and saw
    // make 2, and nothing has fired before the start.
    EXPECT_EQ(before["obstacles"], TrackDump::Group(2, 0));
    EXPECT_EQ(before["pipes"], TrackDump::Group(3, 0));
    EXPECT_EQ(before["selectionPools"], TrackDump::Group(2, 0));
    EXPECT_EQ(before["skinPools"], TrackDump::Group(1, 0));
    EXPECT_EQ(before["collectibleMoneys"], TrackDump::Group(6, 0));
    EXPECT_EQ(before["collectibleBags"], TrackDump::Group(1, 0));
    EXPECT_EQ(before["stampArm"], TrackDump::Group(1, 0));
    EXPECT_EQ(before["boxes"], TrackDump::Group(1, 0));
    EXPECT_EQ(before["moneyCollected"], 0);

    f.gameManager->StartGame();
    // The peak is kept instead of the final count, so a part that is lost and later regained still
    // shows.
    int lostAtMost = 0;
    bool dirtySeen = false;
    // Stops 4 units past the last pool. The limit of 30 s game time ends the loop if she gets
    // stuck, and the check of her position below then fails instead of the test hanging.
    while (f.player->GetTransform().Position().z < 60.0f && f.engine.GetTime().GameTime() < 30.0) {
        f.engine.Step();
        lostAtMost = std::max(lostAtMost, static_cast<int>(f.LostParts().size()));
        for (const BodyPart* part : f.player->CurrentBodyParts)
            for (const BodyPartChunk* chunk : part->BodyPartChunks)
                dirtySeen |= chunk->DirtType == DirtType::Level2;
    }
    f.Run(2.0);  // the bubble bath ends
    ASSERT_GE(f.player->GetTransform().Position().z, 60.0f) << "she ran the whole track";
    const nlohmann::ordered_json after = TrackDump::Describe(*f.prefab);
    // Prints the whole dump with any failure below, so a wrong group can be read next to the
    // others.
    SCOPED_TRACE(after.dump());
    EXPECT_EQ(after["obstacles"], TrackDump::Group(2, 1))
        << "the laser across the track cut, the saw beside it not";
    EXPECT_EQ(lostAtMost, 1);
    EXPECT_EQ(after["pipes"], TrackDump::Group(3, 3));
    EXPECT_TRUE(dirtySeen) << "two mud pipes made her dirt level two";
    EXPECT_EQ(after["skinPools"], TrackDump::Group(1, 1));
    EXPECT_EQ(after["selectionPools"], TrackDump::Group(2, 2))
        << "the water lane she ran through and the full pool";
    EXPECT_EQ(after["collectibleMoneys"], TrackDump::Group(6, 6));
    EXPECT_EQ(after["moneyCollected"], 6);
    EXPECT_EQ(after["collectibleBags"], TrackDump::Group(1, 1));
    EXPECT_EQ(after["stampArm"], TrackDump::Group(1, 1));
    EXPECT_EQ(after["boxes"], TrackDump::Group(1, 0)) << "the box stands beside the track";
    for (const BodyPart* part : f.player->CurrentBodyParts)
        for (const BodyPartChunk* chunk : part->BodyPartChunks) {
            // Chunks that are not active in the scene are left out, as their dirt and skin tone
            // are not on show.
            if (!chunk->GetGameObject().ActiveInHierarchy()) continue;
            EXPECT_EQ(chunk->DirtType, DirtType::Clean);
            EXPECT_EQ(chunk->SkinTone, SkinTone::Dark);
        }
}

TEST(TrackContent, AGroupTheLevelDoesNotHaveIsLeftEmptyAndOutOfTheDump) {
    LevelData level = FlatTrack();
    level.Pipes.push_back({{{0, 3.2f, 20}, {}}, PipeType::Water});
    TrackFixture f(level);
    EXPECT_EQ(f.prefab->Obstacles, nullptr);
    EXPECT_EQ(f.prefab->CollectibleMoneys, nullptr);
    EXPECT_EQ(f.prefab->StampArm, nullptr);
    ASSERT_NE(f.prefab->Pipes, nullptr);
    const nlohmann::ordered_json dump = TrackDump::Describe(*f.prefab);
    // The whole dump is compared, so a group written with zero members would fail. ordered_json
    // also compares the order of keys: pipes must come before moneyCollected, which is present
    // even at 0.
    EXPECT_EQ(dump, (nlohmann::ordered_json{{"pipes", TrackDump::Group(1, 0)}, {"moneyCollected", 0}}));
}
