/*
 * Checks the pools and roads the doll crosses: where selection lanes are built, which of them
 * fire, and what skin pools and full water pools do to the doll. Placement is tested by comparing
 * each built lane with its anchor, and behaviour by moving probes into the triggers. Selection
 * pools and full water pools share SelectionPoolList, whose entries are handled as Pools, while
 * skin pools have their own list and fired count.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "track/SelectionPool.h"
#include "track/SelectionPools.h"
#include "track/SelectorRoad.h"
#include "track/SkinPool.h"
#include "track/WaterFullPool.h"
#include "track/WaterPool.h"

using platform::Vector3;

namespace {

bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b) < 1e-4f;
}

// The skin tone of every shown chunk, or MAX when they differ.
SkinTone ShownTone(const Player& player) {
    // MAX is also the result when no chunk is shown, so a test that expects a real tone fails in
    // that case too.
    SkinTone tone = SkinTone::MAX;
    bool first = true;
    for (const BodyPart* part : player.CurrentBodyParts)
        for (const BodyPartChunk* chunk : part->BodyPartChunks) {
            if (!chunk->GetGameObject().ActiveInHierarchy()) continue;
            // The first shown chunk sets the tone that the rest are compared with.
            if (first) tone = chunk->SkinTone;
            if (chunk->SkinTone != tone) return SkinTone::MAX;
            first = false;
        }
    return tone;
}

}  // namespace

TEST(SelectionPools, EachLaneIsBuiltAtItsAnchorsExactPlaceAndOrientation) {
    struct Case {
        SelectorType right, left;
    };
    // Both lane types appear on both sides, so a builder that swapped left and right would be
    // caught.
    const Case cases[] = {{SelectorType::WaterPool, SelectorType::Road},
                          {SelectorType::Road, SelectorType::WaterPool},
                          {SelectorType::WaterPool, SelectorType::WaterPool}};
    for (const Case& c : cases) {
        LevelData level = FlatTrack();
        SelectionPoolData pool;
        // The pool and both anchors have offsets and turns of their own. A lane placed without one
        // of them would end up visibly elsewhere.
        pool.At = {{0.3f, 0, 24}, {0, 10, 0}};
        pool.LeftAnchor = {{-1.75f, 0.05f, 0.5f}, {0, -15, 0}};
        pool.RightAnchor = {{1.75f, 0, -0.5f}, {0, 20, 3}};
        pool.RightSelectorType = c.right;
        pool.LeftSelectorType = c.left;
        level.SelectionPools.push_back(pool);
        TrackFixture f(level);
        ASSERT_NE(f.prefab->SelectionPools, nullptr);
        ASSERT_EQ(f.prefab->SelectionPools->Count(), 1);
        // The list holds base pointers, so the cast also proves that a SelectionPool was built.
        auto* built = dynamic_cast<SelectionPool*>(f.prefab->SelectionPools->SelectionPoolList[0]);
        ASSERT_NE(built, nullptr);
        const struct {
            SelectorPart* lane;
            platform::Transform* anchor;
            SelectorType type;
        } lanes[] = {{built->RightSelector, built->RightAnchor, c.right},
                     {built->LeftSelector, built->LeftAnchor, c.left}};
        for (const auto& lane : lanes) {
            ASSERT_NE(lane.lane, nullptr);
            EXPECT_EQ(lane.lane->SelectorType, lane.type);
            // Comparing the cast with the expected type checks both directions: a water lane is a
            // WaterPool, and a road lane is not.
            EXPECT_EQ(dynamic_cast<WaterPool*>(lane.lane) != nullptr, lane.type == SelectorType::WaterPool);
            EXPECT_EQ(dynamic_cast<SelectorRoad*>(lane.lane) != nullptr, lane.type == SelectorType::Road);
            EXPECT_EQ(lane.lane->GetTransform().Parent(), lane.anchor);
            EXPECT_TRUE(Near(lane.lane->GetTransform().Position(), lane.anchor->Position()));
            EXPECT_TRUE(Near(lane.lane->GetTransform().Forward(), lane.anchor->Forward()));
            // Forward alone would miss a roll about that axis, such as the 3 degrees on the right
            // anchor. Forward and up together fix the orientation.
            EXPECT_TRUE(Near(lane.lane->GetTransform().Rotation() * Vector3::Up(),
                             lane.anchor->Rotation() * Vector3::Up()));
        }
    }
}

TEST(SelectionPools, AWaterLaneOnlyMarksItselfAndARoadLaneNeverFires) {
    LevelData level = FlatTrack();
    // The lane types are not set here, so the test relies on the defaults: road on the left, water
    // on the right.
    SelectionPoolData pool;
    pool.At = {{0, 0, 24}, {}};
    pool.LeftAnchor = {{-1.5f, 0, 0}, {}};
    pool.RightAnchor = {{1.5f, 0, 0}, {}};
    level.SelectionPools.push_back(pool);
    TrackFixture f(level);
    auto* built = dynamic_cast<SelectionPool*>(f.prefab->SelectionPools->SelectionPoolList.at(0));
    ASSERT_NE(built, nullptr);
    // The road goes first, so that the count is seen to stay at 0 and the later 1 can only come
    // from the water lane.
    f.Touch(f.Probe(BodyParts::LeftLeg), built->LeftAnchor->Position() + Vector3{0, 0.2f, 0});
    EXPECT_FALSE(built->LeftSelector->mPoolTriggered) << "road";
    EXPECT_EQ(f.prefab->SelectionPools->FiredCount(), 0);
    f.Touch(f.Probe(BodyParts::RightLeg), built->RightAnchor->Position() + Vector3{0, 0.2f, 0});
    EXPECT_TRUE(built->RightSelector->mPoolTriggered) << "water";
    EXPECT_EQ(f.prefab->SelectionPools->FiredCount(), 1);
    EXPECT_EQ(ShownTone(*f.player), SkinTone::Default) << "water changes nothing on the doll";
}

TEST(SelectionPools, ASkinPoolDyesTheDollAtOnce) {
    for (SkinTone tone : {SkinTone::Light, SkinTone::Mid, SkinTone::Dark}) {
        LevelData level = FlatTrack();
        level.SkinPools.push_back({{{0, 0, 30}, {}}, tone});
        TrackFixture f(level);
        ASSERT_EQ(f.prefab->SelectionPools->SkinPoolCount(), 1);
        platform::GameObject& probe = f.Probe(BodyParts::LeftLeg);
        probe.GetTransform().SetPosition({0, 0.2f, 30});
        const SkinPool& pool = *f.prefab->SelectionPools->SkinPoolList[0];
        while (!pool.mPoolTriggered && f.engine.GetTime().GameTime() < 5) f.engine.Step();
        ASSERT_TRUE(pool.mPoolTriggered);
        EXPECT_EQ(ShownTone(*f.player), tone) << "in the frame the pool was entered";
        // A second part entering the same pool must not fire it again, so the count stays at 1.
        f.Touch(f.Probe(BodyParts::Head), {0, 0.2f, 30});
        EXPECT_EQ(f.prefab->SelectionPools->SkinPoolFiredCount(), 1);
    }
}

TEST(SelectionPools, AFullWaterPoolGivesABubbleBathThatWashesTheDollThreeQuartersOfASecondLater) {
    LevelData level = FlatTrack();
    level.WaterFullPools.push_back({{{0, 0, 30}, {}}});
    TrackFixture f(level);
    // Each call raises the dirt by one level, giving the 2 asserted below.
    f.player->SetDirt();
    f.player->SetDirt();
    // Takes the maximum over all chunks, hidden ones included, so 0 means that every chunk is
    // clean.
    auto dirtiest = [&] {
        int worst = 0;
        for (const BodyPart* part : f.player->CurrentBodyParts)
            for (const BodyPartChunk* chunk : part->BodyPartChunks)
                worst = std::max(worst, static_cast<int>(chunk->DirtType));
        return worst;
    };
    ASSERT_EQ(dirtiest(), 2);
    platform::GameObject& probe = f.Probe(BodyParts::RightLeg);
    probe.GetTransform().SetPosition({0.5f, 0.2f, 30});
    const Pools& pool = *f.prefab->SelectionPools->SelectionPoolList.at(0);
    while (!pool.Fired() && f.engine.GetTime().GameTime() < 5) f.engine.Step();
    ASSERT_TRUE(pool.Fired());
    ASSERT_NE(f.player->PoolParticle, nullptr);
    EXPECT_TRUE(f.player->PoolParticle->ActiveSelf()) << "bubbles show at once";
    // The checks after 0.7 s and 0.8 s bracket the wash at 0.75 s: still dirty at the first, clean
    // at the second.
    f.Run(0.7);
    EXPECT_EQ(dirtiest(), 2);
    f.Run(0.1);
    EXPECT_EQ(dirtiest(), 0);
    // About 1.6 s after entry the bubbles must be gone; the exact moment is not pinned.
    f.Run(0.8);
    EXPECT_FALSE(f.player->PoolParticle->ActiveSelf());
}
