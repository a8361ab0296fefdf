/*
 * Drives the doll through a run and checks her rules: cutting, mending and inserting parts, hit
 * points, steering, skill poses, the level end, the skin count and the slide under a gate. Each
 * test builds a fresh DollFixture, calls Player or the GameManager directly, and lets simulated
 * time pass with Run, Step or Frame. Timed rules are probed just before and just after their
 * moment, so the lengths of those runs add up and cannot be changed one at a time. Expected values
 * are mostly worked out from the doll's own IDs and speeds, so tuning the template need not break
 * them.
 */
#include <gtest/gtest.h>

#include "DollFixture.h"
#include "core/Animations.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"

namespace {

struct Outcomes {
    int completed = 0;
    int failed = 0;
};

// The handlers keep a reference to outcomes, so it must stay alive for as long as the test lets
// the game raise these events.
void Count(GameManager& gm, Outcomes& outcomes) {
    gm.OnLevelCompleted.Subscribe([&outcomes] { ++outcomes.completed; });
    gm.OnLevelFailed.Subscribe([&outcomes] { ++outcomes.failed; });
}

// Hits the five parts that count for hit points, which leaves her at 0 with the pelvis still on.
void CutAllButThePelvis(Player& player) {
    for (BodyParts part :
         {BodyParts::Head, BodyParts::LeftArm, BodyParts::RightArm, BodyParts::LeftLeg, BodyParts::RightLeg})
        player.DestroyBodyPart(part, BodyPartArea::Main);
}

}  // namespace

// Five parts at two points each make 10. Cutting an arm leaves 8, and mending one of its pieces
// adds nothing, because a part counts only when whole. The pelvis is left out, so she reaches 0
// while it is still on.
TEST(PlayerTest, HitPointsCountTwoForEveryWholePartButThePelvis) {
    DollFixture f;
    Player& p = *f.player;
    EXPECT_EQ(p.GetHPofDoll(), 10);
    p.DestroyBodyPart(BodyParts::RightArm, BodyPartArea::Forearm);
    EXPECT_EQ(p.GetHPofDoll(), 8);
    p.RepairBodyPart();  // one of the arm's three pieces
    EXPECT_EQ(p.GetHPofDoll(), 8);
    CutAllButThePelvis(p);
    EXPECT_EQ(p.GetHPofDoll(), 0);
    // The game manager reads the same number once the player manager is set up.
    EXPECT_FALSE(p.IsHaveLegs());
}

// The expected order is built here by sorting the parts by falling ID, and each hit on the pelvis
// must then take the next part in it. After the second hit, for example, i is 1: entries 0 and 1
// are off and the rest are on, which is what k > i says.
TEST(PlayerTest, ASawOnThePelvisTakesTheHighestIdPartStillOn) {
    DollFixture f;
    Player& p = *f.player;
    std::vector<BodyPart*> order = p.CurrentBodyParts;
    std::stable_sort(order.begin(), order.end(),
                     [](const BodyPart* a, const BodyPart* b) { return a->ID > b->ID; });
    // The loop stops one short of the end and relies on the pelvis being there, so the test cannot
    // go on otherwise.
    ASSERT_EQ(order.back()->CurrentBodyPart, BodyParts::Pelvis) << "the pelvis is scanned last";
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        p.DestroyBodyPart(BodyParts::Pelvis, BodyPartArea::Main);
        for (std::size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(order[k]->isActive, k > i)
                << "after hit " << i << ": " << platform::EnumName(order[k]->CurrentBodyPart);
    }
    p.DestroyBodyPart(BodyParts::Pelvis, BodyPartArea::Main);  // only the pelvis is left: nothing happens
    EXPECT_TRUE(f.Part(BodyParts::Pelvis).isActive);
    EXPECT_EQ(f.Part(BodyParts::Pelvis).BodyPartChunks[0]->isActive, true);
}

// The wait is bracketed: at 0.95 s she still stands and ignores input, and at 1.05 s moving and
// swiping are both on.
TEST(PlayerTest, TheDollStandsAndIgnoresSteeringForOneSecondAfterTheStart) {
    DollFixture f;
    Player& p = *f.player;
    f.gameManager->StartGame();
    EXPECT_EQ(p.PlayerState, PlayerState::Run);
    EXPECT_FALSE(p.PelvisBody()->IsKinematic()) << "the rag-doll is let go at once";
    f.Run(0.95);
    EXPECT_FALSE(p.MovingEnabled);
    p.UpdateHorizontalInput(1.0f);
    EXPECT_NEAR(p.PelvisBody()->Velocity().x, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(f.doll->GetTransform().Position().z, 0.0f);
    f.Run(0.1);
    EXPECT_TRUE(p.MovingEnabled);
    EXPECT_TRUE(p.SwipeEnabled);
    // Measured from here because she may already have moved a little since the wait ended. Half a
    // second must then add half of DefaultMoveSpeed.
    const float z = f.doll->GetTransform().Position().z;
    f.Run(0.5);
    EXPECT_NEAR(f.doll->GetTransform().Position().z - z, p.DefaultMoveSpeed * 0.5f, 0.05f);
}

TEST(PlayerTest, SteeringSetsTheSidewaysVelocityAndTurnsThePelvis) {
    DollFixture f;
    Player& p = *f.player;
    f.gameManager->StartGame();
    f.Run(1.05);
    platform::Rigidbody& body = *p.PelvisBody();
    body.SetAngularVelocity({0, 0, 0});
    // The upward and forward speeds are there to be wiped: steering must replace the whole
    // velocity with a sideways one, not add to it.
    body.SetVelocity({0, 1, 3});
    const float inertiaY = body.InertiaTensor().y;
    p.UpdateHorizontalInput(2.0f);
    EXPECT_NEAR(body.Velocity().x, 2 * p.SwipeSpeed, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 0.0f, 1e-4f);
    // Angular velocity times inertia gives back the turning impulse, here 2 * RotSpeed with five
    // percent of slack. The body was stopped turning first, so nothing else is in the figure.
    EXPECT_NEAR(body.AngularVelocity().y * inertiaY, 2 * p.RotSpeed, 0.05f * 2 * p.RotSpeed);

    p.SwipeEnabled = false;
    // Clears the speed left by the first input, so a zero afterwards means that the second one was
    // ignored.
    body.SetVelocity({0, 0, 0});
    p.UpdateHorizontalInput(2.0f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 0.0f);
}

// A doll steered off the middle keeps her place when a skill door puts her in its pose (some poses
// turn her model side-on), and a drag then moves her on the way it goes.
TEST(PlayerTest, SteeringMovesHerTheWayOfTheDragInEverySkillPose) {
    // Counts from 0 up to MAX, which serves as the end mark, so a skill added before it is tested
    // without a change here.
    for (int s = 0; s < static_cast<int>(PlayerSkills::MAX); ++s) {
        for (float drag : {1.0f, -1.0f}) {
            const auto skill = static_cast<PlayerSkills>(s);
            SCOPED_TRACE(testing::Message() << platform::EnumName(skill) << " drag " << drag);
            DollFixture f;
            Player& p = *f.player;
            f.gameManager->StartGame();
            f.Run(1.05);
            // Ten steps of the same drag, giving the world x of the anchor point afterwards.
            auto steer = [&] {
                for (int i = 0; i < 10; ++i) {
                    p.UpdateHorizontalInput(drag);
                    f.engine.Step();
                }
                return p.GetAnchorPoint()->Position().x;
            };
            const float steered = steer();
            // Multiplying by drag folds both directions into one check: at drag -1 an x of -0.5
            // becomes 0.5. She must be clearly off the middle first, or a pose that put her back
            // there would go unnoticed.
            ASSERT_GT(steered * drag, 0.2f);
            p.SetSkill(skill);
            f.engine.Step();
            const float posed = p.GetAnchorPoint()->Position().x;
            // Taking the pose may cost at most 0.05 of the distance she was steered.
            EXPECT_GT(posed * drag, steered * drag - 0.05f)
                << "the pose kept her at " << steered << ", not " << posed;
            const float after = steer();
            EXPECT_GT((after - posed) * drag, 0.2f) << "from " << posed << " to " << after;
        }
    }
}

// The pelvis knows only two facings. Yaws of 0, 45 and 89 give 0, while 90, 180 and 300 give 180,
// so the switch lies at 90 with 90 itself on the far side.
TEST(PlayerTest, RotatePlayerFacesThePelvisByTheRootsYaw) {
    const struct {
        float rootYaw;
        float pelvisYaw;
    } cases[] = {{0, 0}, {45, 0}, {89, 0}, {90, 180}, {180, 180}, {300, 180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rootYaw);
        DollFixture f;
        f.doll->GetTransform().SetLocalEulerAngles({0, c.rootYaw, 0});
        f.player->RotatePlayer();
        const platform::Quaternion expected = platform::Quaternion::Euler(0, c.pelvisYaw, 0);
        // Compares rotations by the angle between them, since one rotation can be written as
        // different Euler angles.
        EXPECT_LT(platform::Quaternion::Angle(f.player->Pelvis->LocalRotation(), expected), 0.01f);
    }
}

TEST(PlayerTest, LevelEndFailsAtOnceWithOnlyThePelvisLeft) {
    DollFixture f;
    Outcomes outcomes;
    Count(*f.gameManager, outcomes);
    CutAllButThePelvis(*f.player);
    f.player->CheckLevelEnd(PlayerSkills::Guitar);
    EXPECT_EQ(outcomes.failed, 1);
    EXPECT_TRUE(f.player->KnownSkills.empty()) << "no skill is performed";
    EXPECT_FALSE(f.player->Guitar->ActiveSelf());
    // Runs past the 1.5 s after which a completion would come, to show that the failure is final
    // and raised once.
    f.Run(2.0);
    EXPECT_EQ(outcomes.completed, 0);
    EXPECT_EQ(outcomes.failed, 1);
}

// A lost leg does not stop her from finishing. The skill shows at once through the prop and the
// animator state, while the completion is bracketed: none at 1.45 s, one at 1.55 s.
TEST(PlayerTest, LevelEndPerformsTheSkillAtOnceAndCompletesOneAndAHalfSecondsLater) {
    DollFixture f;
    Outcomes outcomes;
    Count(*f.gameManager, outcomes);
    f.player->DestroyBodyPart(BodyParts::LeftLeg, BodyPartArea::Foot);
    f.player->CheckLevelEnd(PlayerSkills::Guitar);
    EXPECT_TRUE(f.player->Guitar->ActiveSelf());
    EXPECT_EQ(f.player->CurrentPlayerModel->GetComponent<platform::Animator>()->CurrentStateName(),
              Animations::GUITAR);
    f.Run(1.45);
    EXPECT_EQ(outcomes.completed, 0);
    f.Run(0.1);
    EXPECT_EQ(outcomes.completed, 1);
    EXPECT_EQ(outcomes.failed, 0);
    // Completing the level stops the doll and holds it.
    EXPECT_FALSE(f.player->MovingEnabled);
    EXPECT_TRUE(f.player->PelvisBody()->IsKinematic());
}

// A part can be missing in two ways: cut, with isActive false, or with its game object switched
// off. InsertBodyPart has to notice both, and must do nothing when neither applies.
TEST(PlayerTest, InsertGivesBackACutPartOrOneWhoseObjectIsOff) {
    DollFixture f;
    Player& p = *f.player;
    p.SetHair(HairType::sac);
    p.DestroyBodyPart(BodyParts::LeftArm, BodyPartArea::Main);  // cut: its object stays on
    p.InsertBodyPart();
    BodyPart& arm = f.Part(BodyParts::LeftArm);
    EXPECT_TRUE(arm.isActive) << "the cut arm comes back";
    EXPECT_FALSE(arm.HasAnyDeactivatedPart());
    EXPECT_EQ(p.GetHPofDoll(), 10);
    p.InsertBodyPart();
    EXPECT_EQ(p.GetHPofDoll(), 10) << "a whole doll gets nothing";
    BodyPart& head = f.Part(BodyParts::Head);
    // Switches the objects off directly instead of cutting, because a cut head would also clear
    // SelectedHair and leave no worn hair to bring back.
    head.GetGameObject().SetActive(false);
    platform::GameObject* hair = p.SelectedHair;
    hair->SetActive(false);
    p.InsertBodyPart();
    EXPECT_TRUE(head.GetGameObject().ActiveSelf());
    EXPECT_TRUE(hair->ActiveSelf()) << "the worn hair comes back with the head";
}

TEST(PlayerTest, CuttingTheHeadTakesTheHairWithIt) {
    DollFixture f;
    Player& p = *f.player;
    p.SetHair(HairType::topuz_sac);
    // Kept before the cut, which sets SelectedHair to null; the hair object itself stays and can
    // still be asked whether it is on.
    platform::GameObject* hair = p.SelectedHair;
    p.DestroyBodyPart(BodyParts::Head, BodyPartArea::Face);
    EXPECT_FALSE(hair->ActiveSelf());
    EXPECT_EQ(p.SelectedHair, nullptr);
    const HairColors before = p.HairColor;
    p.SetHairColor(HairColors::Cyan);
    EXPECT_EQ(p.HairColor, before);
}

// Repairs go to the damaged part with the higher ID until it is whole, and only then to the next,
// filling its pieces in list order. Three calls finish the first limb, and the fourth mends piece
// 0 of the other but not piece 1.
TEST(PlayerTest, RepairMendsTheHighestIdDamagedPartOnePieceAtATime) {
    DollFixture f;
    Player& p = *f.player;
    p.DestroyBodyPart(BodyParts::LeftLeg, BodyPartArea::Main);
    p.DestroyBodyPart(BodyParts::RightArm, BodyPartArea::Main);
    // Chosen by ID at run time, so the test does not depend on which limb the template numbers
    // higher.
    BodyPart& higher = f.Part(BodyParts::RightArm).ID > f.Part(BodyParts::LeftLeg).ID
                           ? f.Part(BodyParts::RightArm)
                           : f.Part(BodyParts::LeftLeg);
    BodyPart& lower =
        &higher == &f.Part(BodyParts::RightArm) ? f.Part(BodyParts::LeftLeg) : f.Part(BodyParts::RightArm);
    for (int i = 0; i < 3; ++i) p.RepairBodyPart();
    EXPECT_TRUE(higher.isActive);
    EXPECT_FALSE(lower.BodyPartChunks[0]->isActive);
    p.RepairBodyPart();
    EXPECT_TRUE(lower.BodyPartChunks[0]->isActive);
    EXPECT_FALSE(lower.BodyPartChunks[1]->isActive);
}

// Starting at 9, two increases change nothing and the third makes it 10 and plays a spark. Three
// more would make 11, but the count is held at 10.
TEST(PlayerTest, EveryThirdSkinIncreaseRaisesTheScoreAndPlaysASpark) {
    DollFixture f;
    Player& p = *f.player;
    p.SkinCount = 9;
    p.UpdateSkin(SkinUpdate::Increase);
    p.UpdateSkin(SkinUpdate::Increase);
    EXPECT_EQ(p.SkinCount, 9);
    for (auto* spark : p.SparkParticles) EXPECT_FALSE(spark->IsPlaying());
    p.UpdateSkin(SkinUpdate::Increase);
    EXPECT_EQ(p.SkinCount, 10);
    ASSERT_LT(Player::mRandomParticleSelector, static_cast<int>(p.SparkParticles.size()) - 1)
        << "the last spark never plays";
    // The spark is picked at random and its index left in a static member, so the test reads the
    // index back instead of expecting a fixed one.
    EXPECT_TRUE(p.SparkParticles[static_cast<std::size_t>(Player::mRandomParticleSelector)]->IsPlaying());
    for (int i = 0; i < 3; ++i) p.UpdateSkin(SkinUpdate::Increase);
    EXPECT_EQ(p.SkinCount, 10) << "it stays at ten";
    p.SkinCount = 4;
    p.EraseAllSkin();
    EXPECT_EQ(p.SkinCount, 0);
}

// AlignPlayer holds the whole rag-doll and LockPelvis only the pelvis, and the thigh's body tells
// them apart. Both slide the pelvis to x = 1.5; with letGoAfter it is released at the end,
// otherwise it stays held.
TEST(PlayerTest, GatesSlideTheHeldPelvisUnderTheirDoorInTheFixedStep) {
    struct Case {
        bool wholeBody;
        bool letGoAfter;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.wholeBody) + std::to_string(c.letGoAfter));
        DollFixture f;
        Player& p = *f.player;
        f.gameManager->StartGame();
        // Gets past the one-second stand, so the gate catches a doll that is already running.
        f.Run(1.1);
        platform::Rigidbody* thigh = f.Part(BodyParts::LeftLeg)
                                         .RelatedBodyRigs.front()
                                         ->GetGameObject()
                                         .GetComponent<platform::Rigidbody>();
        if (c.wholeBody)
            p.AlignPlayer(1.5f, c.letGoAfter);
        else
            p.LockPelvis(1.5f, c.letGoAfter);
        f.engine.Frame(0.02);  // the hold, in the first fixed step
        EXPECT_EQ(p.PelvisBody()->IsKinematic(), true);
        EXPECT_EQ(thigh->IsKinematic(), c.wholeBody);
        f.Run(0.15);
        // A held pelvis must be exactly in place, but a released one is moved by physics again,
        // hence the wider margin.
        EXPECT_NEAR(p.Pelvis->Position().x, 1.5f, c.letGoAfter ? 0.2f : 1e-3f)
            << "slid in 0.1 s (a let-go doll settles a little)";
        EXPECT_EQ(p.PelvisBody()->IsKinematic(), !c.letGoAfter);
    }
}
