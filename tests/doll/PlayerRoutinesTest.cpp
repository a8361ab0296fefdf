/*
 * Steps through the timed sequences that doors, the pool and the finish start on a doll, checking
 * her state just before and just after each expected moment. Most tests first bring her past the
 * start delay, start a sequence, then advance the game in short runs whose lengths add up. A
 * kinematic pelvis shows that she is held and a non-kinematic one that physics has her again.
 * Other checks watch the move speed, the swipe flag, the animator state and the props shown.
 * Starting a second sequence while one is active must leave the first one undisturbed.
 */
#include <gtest/gtest.h>

#include "DollFixture.h"
#include "core/Animations.h"
#include "doll/DollPalette.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

const std::string& StateOf(const Player& p) {
    return p.CurrentPlayerModel->GetComponent<platform::Animator>()->CurrentStateName();
}

// A running doll, past its start delay.
void StartRunning(DollFixture& f) {
    f.gameManager->StartGame();
    f.Run(1.05);
}

}  // namespace

TEST(PlayerRoutinesTest, HairDoorChangesTheStyleAndLetsGoAfterAnInstantOrWithoutAHeadHalfASecond) {
    struct Case {
        bool head;
        // Seconds until the pelvis is released, checked from both sides: for 0.11 it is still held
        // after 0.08 s and free after 0.13 s.
        float letGo;
    };
    for (const Case c : {Case{true, 0.11f}, Case{false, 0.5f}}) {
        SCOPED_TRACE(c.head);
        DollFixture f;
        Player& p = *f.player;
        StartRunning(f);
        // The head has to go before the door is used, since the sequence decides by it whether the
        // style changes at all.
        if (!c.head) p.DestroyBodyPart(BodyParts::Head, BodyPartArea::Main);
        p.ChangeRagdollStateTo(true);  // the door holds the doll under it
        p.StartHairChangingSequence(HairType::kisa_sac);
        EXPECT_EQ(p.HairType, c.head ? HairType::kisa_sac : HairType::Default);
        // Without a head the sequence doesn't count as active, yet the doll is still released
        // later.
        EXPECT_EQ(p.HairSequenceActive, c.head);
        f.Run(c.letGo - 0.03);
        EXPECT_TRUE(p.PelvisBody()->IsKinematic());
        f.Run(0.05);
        EXPECT_FALSE(p.PelvisBody()->IsKinematic());
        EXPECT_FALSE(p.HairSequenceActive);
    }
}

TEST(PlayerRoutinesTest, ASecondHairDoorWhileTheFirstRunsDoesNothing) {
    DollFixture f;
    Player& p = *f.player;
    StartRunning(f);
    p.StartHairChangingSequence(HairType::sac);
    p.StartHairChangingSequence(HairType::topuz_sac);
    // The colour door is blocked by the running style change too, so the hair stays black.
    p.StartHairColorChangingSequence(HairColors::Pink);
    EXPECT_EQ(p.HairType, HairType::sac);
    EXPECT_EQ(p.HairColor, HairColors::Black);
}

TEST(PlayerRoutinesTest, SetHairShowsItsModelInBlackAndAColourTintsIt) {
    DollFixture f;
    Player& p = *f.player;
    p.SetHair(HairType::kisa_sac);
    ASSERT_EQ(p.SelectedHair, p.Hairs[4]);
    // Exactly one model may be visible. The style kisa_sac belongs to index 4, so the order of the
    // list matters here.
    for (std::size_t i = 0; i < p.Hairs.size(); ++i) EXPECT_EQ(p.Hairs[i]->ActiveSelf(), i == 4);
    const DollPalette& palette = *DollPalette::Of(p);
    // Looks up the selected hair on each call, so it follows a change of style.
    auto colourOf = [&] {
        return p.SelectedHair->GetComponent<platform::Renderer>()->GetMaterial().BaseColor();
    };
    EXPECT_EQ(colourOf(), palette.GetHairColor(HairColors::Black));
    p.SetHairColor(HairColors::Pink);
    EXPECT_EQ(colourOf(), palette.GetHairColor(HairColors::Pink));
    EXPECT_NE(palette.GetHairColor(HairColors::Pink), palette.GetHairColor(HairColors::Black));
    // If the models shared one material, tinting index 4 would have turned this one pink as well.
    EXPECT_EQ(p.Hairs[5]->GetComponent<platform::Renderer>()->GetMaterial().BaseColor(),
              palette.GetHairColor(HairColors::Black))
        << "other styles keep their own material";
    p.SetHair(HairType::Default);
    EXPECT_FALSE(p.Hairs[4]->ActiveSelf());
}

TEST(PlayerRoutinesTest, HairColourDoorWithoutHairChangesNothingAndLetsGoLater) {
    DollFixture f;
    Player& p = *f.player;
    StartRunning(f);
    p.ChangeRagdollStateTo(true);
    p.StartHairColorChangingSequence(HairColors::Cyan);
    EXPECT_EQ(p.HairColor, HairColors::Black);
    // The release is due after half a second: still held at 0.45 s, free at 0.55 s.
    f.Run(0.45);
    EXPECT_TRUE(p.PelvisBody()->IsKinematic());
    f.Run(0.1);
    EXPECT_FALSE(p.PelvisBody()->IsKinematic());
}

TEST(PlayerRoutinesTest, ResizeStartsWithinOnePointEightOfTheMiddleAndHalvesTheSpeedForASecond) {
    DollFixture f;
    Player& p = *f.player;
    StartRunning(f);
    platform::GameObject& mid = f.engine.MainScene().CreateObject("MidGroup");
    const float startZ = f.doll->GetTransform().Position().z;
    mid.GetTransform().SetPosition({0, 0, startZ + 4.0f});
    p.LockPelvis(0.0f, false);
    p.StartBodyResizeSequence({SizableArea::Hips, BodyPartSize::Large, &mid.GetTransform()});
    EXPECT_FALSE(p.SwipeEnabled);
    BodyPartChunk& hips = *f.Part(BodyParts::Pelvis).BodyPartChunks[0];
    // The doll covers 2.2 units at full speed (0.55 s) before the resize begins.
    f.Run(0.5);
    // After 0.5 s she is still about 2 units away, outside the 1.8 at which the resize starts.
    EXPECT_FLOAT_EQ(hips.BlendShapeValue, 0);
    EXPECT_FLOAT_EQ(p.mCurrentMoveSpeed, p.DefaultMoveSpeed);
    f.Run(0.1);
    // The chunk's value jumps to its target at once, while the weight on the mesh is only checked
    // further on, when it has had time to follow.
    EXPECT_FLOAT_EQ(hips.BlendShapeValue, 40);
    EXPECT_FLOAT_EQ(p.mCurrentMoveSpeed, p.DefaultMoveSpeed * 0.5f);
    EXPECT_LT(mid.GetTransform().Position().z - f.doll->GetTransform().Position().z, 1.8f);
    EXPECT_FLOAT_EQ(f.Part(BodyParts::LeftLeg).BodyPartChunks[0]->BlendShapeValue, 40)
        << "thighs grow with the hips";
    f.Run(0.7);
    EXPECT_NEAR(hips.GetSkinnedMeshRenderer()->GetBlendShapeWeight(0), 40, 1e-3f);
    // Now 1.55 s after the door and one second after the resize began: the speed is back, but
    // swiping is still off.
    f.Run(0.25);
    EXPECT_FLOAT_EQ(p.mCurrentMoveSpeed, p.DefaultMoveSpeed);
    EXPECT_FALSE(p.SwipeEnabled);
    // By 1.9 s the swipe is on again and the pelvis released, so control returns later than speed.
    f.Run(0.35);
    EXPECT_TRUE(p.SwipeEnabled);
    EXPECT_FALSE(p.PelvisBody()->IsKinematic());
}

TEST(PlayerRoutinesTest, SkillDoorShowsTheGuitarWhilePerformingAndLearnsTheSkillOnce) {
    DollFixture f;
    Player& p = *f.player;
    StartRunning(f);
    platform::GameObject& stand = f.engine.MainScene().CreateObject("PlayerPos");
    platform::GameObject& lift = f.engine.MainScene().CreateObject("Lift");
    // The same skill is performed twice, so that the list of known skills can show a repeat isn't
    // added.
    for (int door = 0; door < 2; ++door) {
        SCOPED_TRACE(door);
        // She has run on since the last door, so the stand is moved to one unit ahead of where she
        // is now.
        stand.GetTransform().SetPosition({0.5f, 0, f.doll->GetTransform().Position().z + 1.0f});
        p.AlignPlayer(0.5f, false);
        p.StartSkillSequence(PlayerSkills::Guitar, {&stand.GetTransform(), &lift.GetTransform()});
        EXPECT_TRUE(p.SkillSequenceActive);
        p.StartSkillSequence(PlayerSkills::Twerk, {&stand.GetTransform(), &lift.GetTransform()});  // ignored
        f.Run(0.5);
        EXPECT_FLOAT_EQ(p.mCurrentMoveSpeed, 0.0f) << "stopped on the stand";
        EXPECT_TRUE(p.Guitar->ActiveSelf());
        EXPECT_EQ(StateOf(p), Animations::GUITAR);
        // Counted from the door, the lift is up by 1.5 s, she is in the drop by 4 s and running
        // again by 5.2 s.
        f.Run(1.0);
        EXPECT_NEAR(lift.GetTransform().LocalPosition().y, 1.15f, 1e-3f);
        f.Run(2.5);
        EXPECT_EQ(StateOf(p), Animations::PLAYER_DROP);
        f.Run(1.2);
        EXPECT_FALSE(p.Guitar->ActiveSelf()) << "put away at the release";
        EXPECT_FALSE(p.SkillSequenceActive);
        EXPECT_TRUE(p.SwipeEnabled);
        EXPECT_FALSE(p.PelvisBody()->IsKinematic());
        EXPECT_FLOAT_EQ(p.mCurrentMoveSpeed, p.DefaultMoveSpeed);
    }
    EXPECT_EQ(p.KnownSkills, std::vector<PlayerSkills>{PlayerSkills::Guitar});
}

TEST(PlayerRoutinesTest, LevelFinishWithoutEndDoorsPosesTheDollAndASecondTriggerDoesNothing) {
    DollFixture f;
    Player& p = *f.player;
    int completed = 0, lifts = 0;
    f.gameManager->OnLevelCompleted.Subscribe([&completed] { ++completed; });
    StartRunning(f);
    platform::GameObject& platformPos = f.engine.MainScene().CreateObject("FinishPlayerPos");
    platformPos.GetTransform().SetPosition({0, 0.3f, 12});
    DollFinishStage stage{nullptr, [&lifts] { ++lifts; }};
    p.StartLevelFinishSequence(platformPos.GetTransform(), PlayerSkills::MAX, stage);
    // This call must be ignored. Otherwise Guitar would join the known skills or the guitar would
    // be shown.
    p.StartLevelFinishSequence(platformPos.GetTransform(), PlayerSkills::Guitar, stage);
    // She is still moving at 0.6 s and placed on the platform by 0.7 s, which is also when the
    // lift callback runs, once.
    f.Run(0.6);
    EXPECT_EQ(lifts, 0);
    EXPECT_GT(p.mCurrentMoveSpeed, 0.0f);
    f.Run(0.1);
    EXPECT_FLOAT_EQ(p.mCurrentMoveSpeed, 0.0f);
    // She becomes a child of the platform's transform, so she moves along with it from here on.
    EXPECT_EQ(p.GetTransform().Parent(), &platformPos.GetTransform());
    EXPECT_LT(platform::Vector3::Distance(p.GetTransform().Position(), platformPos.GetTransform().Position()),
              1e-4f);
    EXPECT_TRUE(p.PelvisBody()->IsKinematic());
    EXPECT_EQ(StateOf(p), Animations::LEVEL_END_POSE);
    EXPECT_EQ(lifts, 1);
    EXPECT_EQ(p.KnownSkills, std::vector<PlayerSkills>{PlayerSkills::MAX});
    EXPECT_FALSE(p.Guitar->ActiveSelf());
    f.Run(1.6);
    // Completion is reported once by 2.3 s, even though the finish was triggered twice.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(p.LevelEndSequenceActive);
}

TEST(PlayerRoutinesTest, PoolBubblesCleanTheDollAfterThreeQuartersOfASecondAndStopAfterOneAndAHalf) {
    DollFixture f;
    Player& p = *f.player;
    p.SetDirt();
    BodyPartChunk& chunk = *f.Part(BodyParts::Head).BodyPartChunks[0];
    ASSERT_EQ(chunk.DirtType, DirtType::Level1);
    p.CleanInPool();
    EXPECT_TRUE(p.PoolParticle->ActiveSelf());
    // Checks sit on both sides of each moment: 0.7 and 0.8 s for the cleaning, 1.45 and 1.55 s for
    // the end of the bubbles.
    f.Run(0.7);
    EXPECT_EQ(chunk.DirtType, DirtType::Level1);
    f.Run(0.1);
    EXPECT_EQ(chunk.DirtType, DirtType::Clean);
    EXPECT_TRUE(p.PoolParticle->ActiveSelf());
    f.Run(0.65);
    EXPECT_TRUE(p.PoolParticle->ActiveSelf());
    f.Run(0.1);
    EXPECT_FALSE(p.PoolParticle->ActiveSelf());
}

TEST(PlayerRoutinesTest, SkillAndDollPosesShowTheirPropAndTurnTheModelWhereTheyShould) {
    struct Case {
        PlayerSkills skill;
        const std::string* state;
        bool turned;
    };
    const Case cases[] = {{PlayerSkills::BellyDance, &Animations::BELLY_DANCE, false},
                          {PlayerSkills::Twerk, &Animations::TWERK, true},
                          {PlayerSkills::Saxophone, &Animations::SAXOPHONE, false},
                          {PlayerSkills::Cleaning, &Animations::CLEANING, false},
                          {PlayerSkills::YogaPike, &Animations::YOGA_PIKE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.state);
        DollFixture f;
        Player& p = *f.player;
        p.SetSkill(c.skill);
        // No frame is run in between, so setting the skill must change the animator's state at
        // once.
        EXPECT_EQ(StateOf(p), *c.state);
        const float yaw = p.CurrentPlayerModel->GetTransform().LocalEulerAngles().y;
        EXPECT_NEAR(yaw, c.turned ? 90.0f : 0.0f, 0.01f);
        // Comparing with the skill tests both ways: the prop must show for its own skill and stay
        // hidden for the others.
        EXPECT_EQ(p.Saxophone->ActiveSelf(), c.skill == PlayerSkills::Saxophone);
        EXPECT_EQ(p.Mop->ActiveSelf(), c.skill == PlayerSkills::Cleaning);
        // Called for skills without a prop too, where it has nothing to hide and must leave all
        // three hidden.
        p.CloseSkillObjects();
        EXPECT_FALSE(p.Saxophone->ActiveSelf() || p.Mop->ActiveSelf() || p.Guitar->ActiveSelf());
    }
}
