/*
 * Checks which body parts set off a pipe, what mud and water do to the doll's dirt, and how long
 * the splash stays large. WithPipes lays out a row of pipes, UnderPipe gives the point where a
 * probe meets a pipe's trigger, and DirtOf sums up the doll's overlays so that a test can compare
 * them with the number of chunks. Dirt builds up on the player from one pipe to the next, so the
 * order in which the pipes are touched matters.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "track/MudPipe.h"
#include "track/Pipes.h"
#include "track/WaterPipe.h"

using platform::HapticKind;
using platform::Vector3;

namespace {

LevelData WithPipes(std::initializer_list<PipeType> kinds) {
    LevelData level = FlatTrack();
    float z = 10;
    for (PipeType kind : kinds) {
        level.Pipes.push_back({{{0, 3.2f, z}, {}}, kind});
        // Pipes stand at z 10, 16, 22 and so on, far enough apart for a probe to touch one at a
        // time.
        z += 6;
    }
    return level;
}

// The pipe's trigger under its mouth, at the doll's hip height.
Vector3 UnderPipe(const Pipe& pipe) {
    // With the pipe at height 3.2 this gives 1.1.
    return pipe.GetTransform().Position() + Vector3{0, -2.1f, 0};
}

// Every shown chunk with a dirt overlay, with its level and overlay weight.
struct Dirt {
    // The total that the other two counts are compared with: equality means that every counted
    // chunk is at the level.
    int chunks = 0;
    int atLevel = 0;
    int atWeight = 0;
};
Dirt DirtOf(const Player& player, DirtType level) {
    Dirt dirt;
    for (const BodyPart* part : player.CurrentBodyParts)
        for (const BodyPartChunk* chunk : part->BodyPartChunks) {
            // Chunks without an overlay or not shown are left out of all three counts, so a hidden
            // chunk cannot spoil an equality.
            if (!chunk->Dirt || !chunk->GetGameObject().ActiveInHierarchy()) continue;
            ++dirt.chunks;
            dirt.atLevel += chunk->DirtType == level;
            // The expected weight is ten times the enum value, so a value of 2 needs 20. It is
            // counted apart from the chunk's own level, so a level that changes without its
            // overlay is noticed.
            dirt.atWeight +=
                std::abs(chunk->Dirt->GetBlendShapeWeight(0) - 10.0f * static_cast<float>(level)) < 0.01f;
        }
    return dirt;
}

}  // namespace

TEST(Pipes, OnlyTheHeadOrThePelvisUnderAPipeSetsItOff) {
    struct Case {
        BodyParts part;
        bool fires;
    };
    const Case cases[] = {{BodyParts::Head, true},     {BodyParts::Pelvis, true},
                          {BodyParts::LeftArm, false}, {BodyParts::RightArm, false},
                          {BodyParts::LeftLeg, false}, {BodyParts::RightLeg, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << static_cast<int>(c.part));
        // A new level for each case, because a pipe that has fired stays triggered.
        TrackFixture f(WithPipes({PipeType::Mud}));
        Pipe& pipe = *f.prefab->Pipes->PipeList.at(0);
        f.Touch(f.Probe(c.part), UnderPipe(pipe));
        EXPECT_EQ(pipe.mPipeTriggered, c.fires);
        EXPECT_EQ(DirtOf(*f.player, DirtType::Level1).atLevel > 0, c.fires);
        EXPECT_EQ(f.CountHaptics(HapticKind::LightImpact), c.fires ? 1 : 0);
        // An arm or leg must not use the pipe up. Without this second touch, a pipe that was
        // silently spent by the wrong part would still pass.
        if (!c.fires) {
            // Still armed: the pelvis that follows sets it off.
            f.Touch(f.Probe(BodyParts::Pelvis), UnderPipe(pipe));
            EXPECT_TRUE(pipe.mPipeTriggered);
        }
    }
}

TEST(Pipes, ThreeMudPipesMakeTheDollDirtLevelThreeAndAWaterPipeWashesHerClean) {
    TrackFixture f(WithPipes({PipeType::Mud, PipeType::Mud, PipeType::Mud, PipeType::Water}));
    ASSERT_EQ(f.prefab->Pipes->Count(), 4);
    const int chunks = DirtOf(*f.player, DirtType::Clean).chunks;
    // With no chunks the equalities below would hold as 0 == 0 and prove nothing.
    ASSERT_GT(chunks, 0);
    const DirtType levels[] = {DirtType::Level1, DirtType::Level2, DirtType::Level3};
    for (int i = 0; i < 3; ++i) {
        f.Touch(f.Probe(BodyParts::Pelvis),
                UnderPipe(*f.prefab->Pipes->PipeList[static_cast<std::size_t>(i)]));
        const Dirt dirt = DirtOf(*f.player, levels[i]);
        EXPECT_EQ(dirt.atLevel, chunks) << "after mud pipe " << i + 1;
        EXPECT_EQ(dirt.atWeight, chunks) << "overlay weight ten per level after mud pipe " << i + 1;
    }
    EXPECT_EQ(f.CountHaptics(HapticKind::LightImpact), 3);
    f.Touch(f.Probe(BodyParts::Head), UnderPipe(*f.prefab->Pipes->PipeList[3]));
    const Dirt clean = DirtOf(*f.player, DirtType::Clean);
    EXPECT_EQ(clean.atLevel, chunks);
    EXPECT_EQ(clean.atWeight, chunks);
    // The list holds haptics of every kind, so a size still at 3 after the fourth pipe rules out a
    // different kind too.
    EXPECT_EQ(f.Haptics().size(), 3u) << "water plays no haptic";
    EXPECT_EQ(f.prefab->Pipes->FiredCount(), 4);
}

TEST(Pipes, TheSplashGrowsToItsActiveSizeForExactlyOneSecond) {
    struct Case {
        PipeType kind;
        Vector3 active;
        Vector3 rest;
    };
    const Case cases[] = {{PipeType::Mud, {1.75f, 1.25f, 1.75f}, {0.75f, 0.2f, 0.75f}},
                          {PipeType::Water, {1.25f, 1.0f, 1.25f}, {0.2f, 0.01f, 0.2f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TrackFixture f(WithPipes({c.kind}));
        Pipe& pipe = *f.prefab->Pipes->PipeList.at(0);
        ASSERT_NE(pipe.InteractionSplash, nullptr);
        const platform::ParticleSystem& splash = *pipe.InteractionSplash;
        EXPECT_EQ(splash.StartSize3D, c.rest);
        platform::GameObject& probe = f.Probe(BodyParts::Head);
        probe.GetTransform().SetPosition(UnderPipe(pipe));
        // A negative value means not entered yet. Stepping frame by frame keeps the start of the
        // second to within a frame, where Touch would blur it by three.
        double entered = -1;
        while (entered < 0 && f.engine.GetTime().GameTime() < 5) {
            f.engine.Step();
            if (pipe.mPipeTriggered) entered = f.engine.GetTime().GameTime();
        }
        ASSERT_GE(entered, 0);
        EXPECT_EQ(splash.StartSize3D, c.active);
        // The second counts from the physics step that saw the entry, up to a frame before the
        // frame that reported it.
        f.Run(0.95);
        EXPECT_EQ(splash.StartSize3D, c.active) << "still large just before the second is up";
        EXPECT_TRUE(splash.IsPlaying()) << "the splash pours all the while";
        EXPECT_GT(splash.ParticleCount(), 0);
        // The two runs add up to a full second after the reporting frame. Run allows a tiny slack,
        // so rounding does not add a frame.
        f.Run(0.05);
        EXPECT_EQ(splash.StartSize3D, c.rest) << "back to rest on all three axes";
        EXPECT_FALSE(pipe.GetBoxCollider()->Enabled()) << "a spent pipe's trigger is off";
    }
}
