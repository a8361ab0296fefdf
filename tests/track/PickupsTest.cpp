/*
 * Checks what happens when a body part reaches a pickup or a prop on the track, and what the stamp
 * arm and the scientists show. Each test fills a LevelData, builds it through TrackFixture, then
 * reads flags, counters, haptics or animator states. Where contact matters, a probe is moved into
 * a trigger and frames are stepped, because the physics has to run before an element notices it.
 * The level data must be complete before the fixture is constructed, since the constructor builds
 * and initialises the level from its own copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TrackFixture.h"
#include "core/Animations.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "track/Box.h"
#include "track/CollectibleBag.h"
#include "track/CollectibleBags.h"
#include "track/CollectibleMoneys.h"
#include "track/PropGroup.h"
#include "track/Scientist.h"
#include "track/StampArm.h"

using platform::HapticKind;
using platform::Vector3;

TEST(CollectibleMoneys, TenPiecesTakenGiveExactlyTenEachWithOneLightHaptic) {
    LevelData level = FlatTrack();
    level.CollectibleMoneys.push_back({{{0, 0.6f, 10}, {}}, 10, 1.5f});
    TrackFixture f(level);
    CollectibleMoneys& money = *f.prefab->CollectibleMoneys;
    ASSERT_EQ(money.Count(), 10);
    platform::GameObject& hand = f.Probe(BodyParts::RightArm);
    // One probe visits the pieces in turn. Touch steps three frames at each stop, so a piece is
    // handled before the probe moves on.
    for (CollectibleMoney* piece : money.CollectibleMoneyList)
        f.Touch(hand, piece->GetTransform().Position());
    // Each piece is worth one, so ten pieces give 10 here and in the two counts below. A piece
    // counted twice would give 11.
    EXPECT_EQ(money.MoneyCollected(), 10);
    EXPECT_EQ(money.FiredCount(), 10);
    EXPECT_EQ(f.CountHaptics(HapticKind::LightImpact), 10);
    for (CollectibleMoney* piece : money.CollectibleMoneyList)
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
}

TEST(CollectibleMoneys, APieceTouchedByTwoPartsInTheSamePassCountsOnce) {
    LevelData level = FlatTrack();
    level.CollectibleMoneys.push_back({{{0, 0.6f, 10}, {}}, 1, 1.5f});
    TrackFixture f(level);
    platform::GameObject& leg = f.Probe(BodyParts::LeftLeg);
    platform::GameObject& hips = f.Probe(BodyParts::Pelvis);
    const Vector3 at = f.prefab->CollectibleMoneys->CollectibleMoneyList.at(0)->GetTransform().Position();
    // Both probes are placed before any frame is stepped, so they arrive in one physics pass; two
    // Touch calls would separate them. A probe is 0.1 wide, so centres at -0.05 and +0.05 cover
    // -0.1 to 0 and 0 to 0.1 around the piece.
    leg.GetTransform().SetPosition(at + Vector3{-0.05f, 0, 0});
    hips.GetTransform().SetPosition(at + Vector3{0.05f, 0, 0});
    f.Frames(3);
    EXPECT_EQ(f.prefab->CollectibleMoneys->MoneyCollected(), 1);
    EXPECT_EQ(f.CountHaptics(HapticKind::LightImpact), 1);
}

TEST(CollectibleBags, ABagRepairsAtTouchThenRisesTurnsOnceAndVanishesOverHalfASecond) {
    LevelData level = FlatTrack();
    level.CollectibleBags.push_back({{{0, 0.4f, 12}, {}}});
    TrackFixture f(level);
    // Counts afresh on each call, so the same lambda serves before and after the repair.
    auto missingChunks = [&] {
        int missing = 0;
        for (const BodyPart* part : f.player->CurrentBodyParts)
            for (const BodyPartChunk* chunk : part->BodyPartChunks) missing += !chunk->isActive;
        return missing;
    };
    // The bag needs something to repair, so the doll loses an arm first.
    f.player->DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Main);
    ASSERT_EQ(f.LostParts(), std::vector<BodyParts>{BodyParts::LeftArm});
    const int missing = missingChunks();
    ASSERT_GT(missing, 0);
    CollectibleBag& bag = *f.prefab->CollectibleSkins->CollectibleSkinList.at(0);
    platform::Transform& mesh = *bag.SkinMesh;
    // Heading of the bag's forward axis, summed frame by frame so a whole turn shows as 360.
    auto heading = [&] {
        const Vector3 forward = mesh.Rotation() * Vector3::Forward();
        // atan2 gives the heading in the range -180 to 180 degrees, so it jumps when the axis
        // passes straight back. addTurn undoes that jump.
        return std::atan2(forward.x, forward.z) * 57.29578;
    };
    double turned = 0, last = heading();
    auto addTurn = [&] {
        double step = heading() - last;
        // A move from 170 to -170 reads as -340 and becomes +20. This holds only while the mesh
        // turns less than 180 degrees between two calls.
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        turned += step;
        last = heading();
    };
    platform::GameObject& probe = f.Probe(BodyParts::RightLeg);
    // Frames are stepped singly below instead of through Touch, so the checks see the very frame
    // in which the bag triggers. The time limit turns a missed trigger into a failed assertion
    // instead of an endless loop.
    probe.GetTransform().SetPosition(bag.GetTransform().Position());
    while (!bag.mTriggered && f.engine.GetTime().GameTime() < 5) f.engine.Step();
    ASSERT_TRUE(bag.mTriggered);
    EXPECT_EQ(missingChunks(), missing - 1) << "a piece given back in the frame of the touch";
    EXPECT_EQ(f.CountHaptics(HapticKind::LightImpact), 1);
    EXPECT_FALSE(bag.GetBoxCollider()->Enabled());
    EXPECT_TRUE(bag.SmokeParticle->IsPlaying());

    float highest = 0;
    const double start = f.engine.GetTime().GameTime();
    // Stopping at 0.45 s leaves a margin before the half second at which the mesh is hidden.
    while (f.engine.GetTime().GameTime() - start < 0.45) {
        f.engine.Step();
        addTurn();
        // The peak is recorded for the check after the loop that the mesh really rose.
        highest = std::max(highest, mesh.LocalPosition().y);
        EXPECT_TRUE(mesh.GetGameObject().ActiveSelf()) << "still shown while it shrinks";
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(mesh.LocalScale().x, 0.3f);
    // This passes the half second. The single addTurn that follows covers all these frames, which
    // works because little of the turn is left.
    f.Run(0.1);
    addTurn();
    EXPECT_NEAR(mesh.LocalPosition().y, 1.25f, 1e-3f);
    EXPECT_NEAR(mesh.LocalScale().x, 0.0f, 1e-3f);
    // The absolute value accepts a turn in either direction.
    EXPECT_NEAR(std::fabs(turned), 360.0, 1.0) << "one whole turn";
    EXPECT_FALSE(mesh.GetGameObject().ActiveSelf()) << "hidden once the half second is over";
    EXPECT_EQ(f.prefab->CollectibleSkins->FiredCount(), 1);
}

TEST(StampArm, ShowsTheLevelNumberAndOpensWhenTheRunStarts) {
    // Several numbers, one of them with two digits, show that the text follows the source and is
    // not fixed.
    for (int number : {7, 12, 1}) {
        LevelData level = FlatTrack();
        level.StampArm = LevelAnchor{{3.6f, 0, 2}, {}};
        TrackFixture f(level);
        // The level number is read when the arm is initialised: set it, then initialise again.
        f.gameManager->SetCurrentLevelNumberSource([number] { return number; });
        StampArm& stamp = *f.prefab->StampArm;
        stamp.Initialize(*f.gameManager);
        ASSERT_NE(stamp.LevelNumberText, nullptr);
        EXPECT_EQ(stamp.LevelNumberText->GetText(), std::to_string(number));
        const platform::Animator* animator = stamp.GetGameObject().GetComponent<platform::Animator>();
        ASSERT_NE(animator, nullptr);
        // Checked before the start as well, so that the open state seen later can only come from
        // StartGame.
        EXPECT_NE(animator->CurrentStateName(), Animations::STAMP_ARM_OPEN);
        EXPECT_FALSE(stamp.Opened());
        f.gameManager->StartGame();
        // No frame is stepped after StartGame, so the state must change within that call. The
        // arm's rotation is played over time, which is why a second is run before the angle is
        // read.
        EXPECT_EQ(animator->CurrentStateName(), Animations::STAMP_ARM_OPEN);
        EXPECT_TRUE(stamp.Opened());
        f.Run(1.0);
        EXPECT_GT(stamp.Arm->Rotation().EulerAngles().z, 200.0f) << "the arm is lifted clear";
    }
}

TEST(Props, ABoxTouchedDuringTheLevelFinishIsNotMarked) {
    // The false pass is the control: it proves that this same touch does mark the box when the
    // finish is not under way.
    for (bool finishing : {false, true}) {
        LevelData level = FlatTrack();
        level.Boxes.push_back({{{0, 0, 20}, {}}, DressType::Maid});
        TrackFixture f(level);
        ASSERT_NE(f.prefab->Props, nullptr);
        Box& box = *f.prefab->Props->Boxes.at(0);
        // The flag has to be set before the touch, because the box is marked when the trigger
        // event arrives.
        f.player->LevelEndSequenceActive = finishing;
        f.Touch(f.Probe(BodyParts::Pelvis), box.GetTransform().Position() + Vector3{0, 0.5f, 0});
        EXPECT_EQ(box.mBoxTriggered, !finishing);
    }
}

TEST(Props, AScientistStartsTheAnimationOfItsState) {
    const struct {
        ScientistState state;
        const std::string& name;
    } cases[] = {{ScientistState::Idle1, Animations::SCIENTIST_IDLE_1},
                 {ScientistState::Idle2, Animations::SCIENTIST_IDLE_2},
                 {ScientistState::InspectNotebook, Animations::SCIENTIST_INSPECT},
                 {ScientistState::WriteNote, Animations::SCIENTIST_WRITE}};
    LevelData level = FlatTrack();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        level.Scientists.push_back({{{3.5f, 0, 5.0f + 3.0f * static_cast<float>(i)}, {}}, cases[i].state});
    TrackFixture f(level);
    const auto& scientists = f.prefab->Props->Scientists;
    // The loop below pairs scientists with cases by index, so the sizes must match before it runs.
    ASSERT_EQ(scientists.size(), std::size(cases));
    for (std::size_t i = 0; i < scientists.size(); ++i)
        EXPECT_EQ(scientists[i]->GetGameObject().GetComponent<platform::Animator>()->CurrentStateName(),
                  cases[i].name);
}
