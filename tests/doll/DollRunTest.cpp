/*
 * Runs the whole doll through the engine step by step and judges her only by where her body parts
 * end up: pelvis height and tilt, thigh swing, hand against head, distance of each bone from the
 * hips. Each scenario builds its own fixture, so no pose or speed carries over from one to the
 * next. Those that need her running start the game and let time pass before they hold, steer or
 * lift her; the held poses are set through the animator without starting the game. Extremes are
 * gathered frame by frame, since a fault in mid-run could be gone by the last frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DollFixture.h"
#include "core/Animations.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace {

// The angle between her own up axis and the world's, from 0 to 180 degrees whichever way she
// leans. The clamp matters because rounding can leave up.y a hair over 1, and acos would then give
// NaN.
float TiltFromUpright(const platform::Transform& t) {
    const platform::Vector3 up = t.Rotation() * platform::Vector3::Up();
    return std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 57.29578f;
}

// The thigh's swing forwards (+) and backwards (-) from hanging straight down, in degrees.
float ThighSwing(const BodyPart& leg) {
    const platform::Vector3 down =
        leg.RelatedBodyRigs.front()->GetTransform().Rotation() * platform::Vector3::Down();
    // With the thigh's down axis at (0, -0.94, 0.34) this is atan2(0.34, 0.94), about 20 degrees
    // forwards. Sideways lean in x is left out.
    return std::atan2(down.z, -down.y) * 57.29578f;
}

}  // namespace

TEST(DollRunTest, TheRagDollRunsDownTheTrackAndArrivesUprightWithEveryPartOn) {
    DollFixture f(60.0f);
    Player& p = *f.player;
    f.gameManager->StartGame();
    float lowestSwing = 0, highestSwing = 0, worstTilt = 0;
    // The time limit ends the loop for a doll who is stuck; the assertion on z after it then tells
    // a timeout from an arrival.
    while (f.doll->GetTransform().Position().z < 50.0f && f.engine.GetTime().GameTime() < 20.0) {
        f.engine.Step();
        // The first two seconds are stepped but not measured, so the start of the run does not
        // count towards the extremes.
        if (f.engine.GetTime().GameTime() < 2.0) continue;
        const float swing = ThighSwing(f.Part(BodyParts::LeftLeg));
        lowestSwing = std::min(lowestSwing, swing);
        highestSwing = std::max(highestSwing, swing);
        worstTilt = std::max(worstTilt, TiltFromUpright(*p.Pelvis));
    }
    ASSERT_GE(f.doll->GetTransform().Position().z, 50.0f) << "the doll reached the end of the track";
    const platform::Vector3 hips = p.Pelvis->Position();
    EXPECT_NEAR(hips.y, f.layout.Bone(DollBone::Hips).Joint.y, 0.15f) << "standing at her height";
    EXPECT_NEAR(hips.z, f.doll->GetTransform().Position().z, 0.5f) << "carried along with the root";
    EXPECT_LT(std::fabs(hips.x), 0.5f);
    EXPECT_LT(worstTilt, 15.0f) << "upright all the way";
    EXPECT_LT(TiltFromUpright(*p.Pelvis), 10.0f);
    EXPECT_EQ(p.GetHPofDoll(), 10);
    for (const BodyPart* part : p.CurrentBodyParts) EXPECT_TRUE(part->isActive);
    // A running doll swings her legs: forwards of straight down and well behind it.
    EXPECT_GT(highestSwing, 20.0f);
    // Both extremes start at 0, so a leg that swung only forwards would leave this one at 0 and
    // fail.
    EXPECT_LT(lowestSwing, -20.0f);
    // Her feet stay under her: every bone is within reach of the hips.
    for (const BodyPart* part : p.CurrentBodyParts)
        for (const BodyRig* rig : part->RelatedBodyRigs)
            EXPECT_LT(platform::Vector3::Distance(rig->GetTransform().Position(), hips), 1.2f)
                << rig->GetGameObject().Name();
}

TEST(DollRunTest, HeldPosesFollowTheAnimatorsState) {
    struct Case {
        const std::string* state;
        bool rightHandAboveHead;
        bool hipsLowered;
    };
    // Each row states both outcomes, and the checks compare booleans, so a hand raised in a pose
    // that should keep it down fails as well.
    const Case cases[] = {{&Animations::LEVEL_END_POSE, true, false},
                          {&Animations::PLAYER_SIT, false, true},
                          {&Animations::PLAYER_IDLE, false, false},
                          {&Animations::PLAYER_DROP, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.state);
        DollFixture f;
        Player& p = *f.player;
        p.ChangeRagdollStateTo(true);
        auto* animator = p.CurrentPlayerModel->GetComponent<platform::Animator>();
        animator->SetEnabled(true);
        animator->SetTrigger(*c.state);
        f.Run(1.0);
        const float handY = f.Part(BodyParts::RightArm).RelatedBodyRigs[2]->GetTransform().Position().y;
        const float headY = f.Part(BodyParts::Head).RelatedBodyRigs[0]->GetTransform().Position().y;
        EXPECT_EQ(handY > headY, c.rightHandAboveHead) << handY << " / " << headY;
        EXPECT_EQ(p.Pelvis->Position().y < f.layout.Bone(DollBone::Hips).Joint.y - 0.2f, c.hipsLowered);
    }
}

TEST(DollRunTest, AHeldPelvisCarriesTheLooseLimbsAlongAsTheDollRuns) {
    for (const bool wholeBody : {false, true}) {
        SCOPED_TRACE(wholeBody ? "whole body held" : "pelvis held");
        DollFixture f;
        Player& p = *f.player;
        f.gameManager->StartGame();
        f.Run(1.5);
        if (wholeBody)
            p.AlignPlayer(0.3f, false);
        else
            p.LockPelvis(0.3f, false);
        // The largest distance over all 60 samples, two seconds in total, so a limb that trails
        // briefly and catches up is still caught.
        float farthest = 0;
        for (int step = 0; step < 60; ++step) {
            f.Run(1.0 / 30);
            for (const BodyPart* part : p.CurrentBodyParts)
                for (const BodyRig* rig : part->RelatedBodyRigs)
                    farthest = std::max(farthest, platform::Vector3::Distance(rig->GetTransform().Position(),
                                                                              p.Pelvis->Position()));
        }
        EXPECT_LT(farthest, 1.15f) << "no limb is left behind or flung ahead";
        EXPECT_NEAR(p.Pelvis->Position().z, f.doll->GetTransform().Position().z, 0.05f);
        EXPECT_NEAR(p.Pelvis->Position().x, 0.3f, 1e-3f);
    }
}

TEST(DollRunTest, ALongDragTurnsTheDollIntoItNeverRoundAndSheFacesTheRunAgainAfter) {
    DollFixture f;
    Player& p = *f.player;
    f.gameManager->StartGame();
    f.Run(1.5);
    // Zero when she faces down the track (+z), positive towards +x: a forward of (0.5, 0, 0.87)
    // gives about 30 degrees. It wraps at 180, so turning right round would show up in one of the
    // two extremes.
    auto yaw = [&p] {
        const platform::Vector3 forward = p.Pelvis->Rotation() * platform::Vector3::Forward();
        return std::atan2(forward.x, forward.z) * 57.29578f;
    };
    float most = 0, least = 0;
    for (int frame = 0; frame < 30; ++frame) {  // half a second of dragging right
        p.UpdateHorizontalInput(0.5f);
        f.engine.Step();
        most = std::max(most, yaw());
        least = std::min(least, yaw());
    }
    EXPECT_GT(p.Pelvis->Position().x, 0.8f) << "she moved right";
    EXPECT_GT(most, 15.0f) << "and turned into the drag";
    EXPECT_LT(most, f.layout.Poser.MaxTwist + 12.0f);
    // `least` starts at 0 and can only fall, so this bounds any turn away from the drag.
    EXPECT_GT(least, -5.0f);
    f.Run(1.5);
    EXPECT_LT(std::fabs(yaw()), 5.0f);
}

// Steered into a rail she stops against it and stays there, and a drag back takes her as far as
// the same drag does on open track: the balancer neither walks her off the rail by herself nor keeps
// her leaning on it against the drag.
TEST(DollRunTest, SteeredIntoARailSheStaysThereAndADragBackTakesHerAsFarAsOnOpenTrack) {
    constexpr int BACK_FRAMES = 10;
    constexpr float BACK = -0.5f;
    // Returns the signed change in x, negative to the left, including whatever she still moves in
    // the 1.5 seconds after the last input.
    auto dragBack = [](DollFixture& f) {
        const float from = f.player->Pelvis->Position().x;
        for (int frame = 0; frame < BACK_FRAMES; ++frame) {
            f.player->UpdateHorizontalInput(BACK);
            f.engine.Step();
        }
        f.Run(1.5);
        return f.player->Pelvis->Position().x - from;
    };
    // Measured on a doll with no rail instead of written as a fixed number, so the comparison
    // follows the steering's tuning.
    float openTrack = 0.0f;
    {
        DollFixture f;
        f.gameManager->StartGame();
        f.Run(1.5);
        openTrack = dragBack(f);
    }
    EXPECT_LT(openTrack, -0.4f) << "the drag moved her";

    DollFixture f;
    platform::GameObject& rail = f.engine.MainScene().CreateObject("Rail");
    rail.GetTransform().SetPosition({1.5f, 0.5f, 25});
    // Centred at x 1.5 and 0.2 wide, the rail has its near face at x 1.4, the limit her pelvis
    // must stay under below. It spans z from -5 to 55.
    rail.AddComponent<platform::BoxCollider>().SetSize({0.2f, 3, 60});
    f.gameManager->StartGame();
    f.Run(1.5);
    for (int frame = 0; frame < 60; ++frame) {  // a second against the rail
        f.player->UpdateHorizontalInput(0.5f);
        f.engine.Step();
    }
    f.Run(0.3);
    const float atRail = f.player->Pelvis->Position().x;
    EXPECT_GT(atRail, 1.0f) << "she reached the rail";
    EXPECT_LT(atRail, 1.4f) << "and did not pass it";
    f.Run(1.5);
    EXPECT_NEAR(f.player->Pelvis->Position().x, atRail, 0.05f) << "she stays where the rail stopped her";
    // The tolerance is a tenth of the open-track distance: for -0.8 m, within 0.08 m. The earlier
    // check that the open drag moved her keeps this from comparing two dolls who both stood still.
    EXPECT_NEAR(dragBack(f), openTrack, 0.1f * std::fabs(openTrack));
}

TEST(DollRunTest, AfterASkillStandTheDollDropsBackToTheTrackAndRunsOnUpright) {
    DollFixture f;
    Player& p = *f.player;
    f.gameManager->StartGame();
    f.Run(1.2);
    platform::GameObject& stand = f.engine.MainScene().CreateObject("PlayerPos");
    platform::GameObject& lift = f.engine.MainScene().CreateObject("Lift");
    // Placed from her position at this moment, one metre ahead of her.
    stand.GetTransform().SetPosition({0, 0, f.doll->GetTransform().Position().z + 1.0f});
    p.AlignPlayer(0.0f, false);
    p.StartSkillSequence(PlayerSkills::Twerk, {&stand.GetTransform(), &lift.GetTransform()});
    f.Run(5.5);
    ASSERT_FALSE(p.SkillSequenceActive);
    // Taken once the sequence is over, so the 8 m below must all be run in the following 2.5
    // seconds, an average above 3.2 m/s.
    const float releasedAt = f.doll->GetTransform().Position().z;
    f.Run(2.5);
    EXPECT_GT(f.doll->GetTransform().Position().z, releasedAt + 8.0f) << "running on at full speed";
    EXPECT_NEAR(p.Pelvis->Position().y, f.layout.Bone(DollBone::Hips).Joint.y, 0.15f)
        << "back down on the track";
    EXPECT_LT(TiltFromUpright(*p.Pelvis), 15.0f);
    EXPECT_EQ(p.GetHPofDoll(), 10);
}
