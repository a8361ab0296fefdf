/*
 * Checks the end of a level, from the doors and the finish line to the lift, the sign and the
 * trigger that leaves the club. Tests build their own FinishFixture, so no run's state reaches the
 * next test. Some play a run: StartGame sets up the platform, then stepped frames carry the doll
 * until a door or the line answers. Others call the platform or the trigger directly and look at
 * the result. Destroyed objects are followed through WeakLife handles, which can be asked after a
 * frame has been stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FinishFixture.h"
#include "content/GateTemplates.h"
#include "finish/FinishDoorLayout.h"
#include "platform/util/DebugLog.h"
#include "core/Tags.h"
#include "finish/FinishLine.h"
#include "finish/NextLevelTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"
#include "track/SkillDoor.h"

namespace {

// The fixture puts this text into the level as its "finish" member. The order matters: Twerk
// becomes SkillDoors()[0] and Guitar SkillDoors()[1].
const char* TWO_DOORS = R"({"isSkillDoorActive": true, "skillType": ["Twerk", "Guitar"]})";

// The height is local to the lift's parent, so it compares directly with LIFT_DOWN_Y and LIFT_UP_Y
// wherever the platform stands along the track.
float LiftY(const FinishFixture& f) {
    return f.finish->Lift->LocalPosition().y;
}

TEST(LevelFinishPlatform, StandsBehindTheTrackWithTheSingleFrameWhenTheLevelHasNoDoors) {
    FinishFixture f;
    // The fixture's ground piece is placed at z = 20, so the expected position is that plus the
    // offset. It is read before StartGame: the platform is already in place once the fixture is
    // built.
    EXPECT_NEAR(f.finish->GetTransform().Position().z, 20.0f + LevelManager::FINISH_PLATFORM_OFFSET, 1e-3f);
    f.gameManager->StartGame();
    EXPECT_TRUE(f.finish->SingleDoor->ActiveSelf());
    EXPECT_FALSE(f.finish->DoubleDoor->ActiveSelf());
    EXPECT_TRUE(f.finish->SkillDoors().empty());
    EXPECT_FLOAT_EQ(LiftY(f), LevelFinishPlatform::LIFT_DOWN_Y);
}

TEST(LevelFinishPlatform, TheDollCrossingTheLineEndsTheRunOnTheRisingLiftAndTheSignShowsTheNextLevel) {
    FinishFixture f;
    int completed = 0, failed = 0;
    // Both counters subscribe before the run starts, so an early failure would be counted too.
    f.gameManager->OnLevelCompleted.Subscribe([&] { ++completed; });
    f.gameManager->OnLevelFailed.Subscribe([&] { ++failed; });
    f.gameManager->StartGame();
    ASSERT_TRUE(f.RunUntil([&] { return f.finish->FinishLine->IsTriggered(); }, 15.0))
        << "the doll reaches the line";
    EXPECT_TRUE(f.finish->FinishStarted());
    EXPECT_EQ(f.finish->LastSkill(), PlayerSkills::MAX) << "no skill chosen";
    EXPECT_FALSE(f.finish->FinishLine->GetBoxCollider()->Enabled()) << "disarmed";
    f.Run(0.8);
    EXPECT_EQ(f.doll->GetTransform().Parent(), f.finish->PlayerPos) << "on the stand after 0.667 s";
    // With the 0.8 s above, 1.9 s have passed since the line. That is enough even if the
    // one-second rise begins only when she reaches the stand: 0.667 + 1 = 1.667 s.
    f.Run(1.1);
    EXPECT_NEAR(LiftY(f), LevelFinishPlatform::LIFT_UP_Y, 1e-3f) << "raised in one second";
    ASSERT_TRUE(f.RunUntil([&] { return completed > 0; }, 3.0));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(f.finish->LevelNumber ? f.finish->LevelNumber->GetText() : std::string("2"), "2");
    EXPECT_EQ(f.confetti->SpawnedConfetti().size(), f.confetti->SpawnPointList.size())
        << "a burst at every point";

    // No frame is stepped between this call and the checks, so StartGame itself has to clear the
    // trigger and switch its collider back on.
    f.gameManager->StartGame();
    EXPECT_FALSE(f.finish->FinishLine->IsTriggered()) << "re-armed for the next run";
    EXPECT_TRUE(f.finish->FinishLine->GetBoxCollider()->Enabled());
}

TEST(LevelFinishPlatform, WithTwoDoorsTheLineStartsNothingAndTheDoorTheDollEntersChoosesTheSkill) {
    FinishFixture f(TWO_DOORS, 0.9f);  // the doll runs into the right-hand door
    f.gameManager->StartGame();
    EXPECT_FALSE(f.finish->SingleDoor->ActiveSelf());
    EXPECT_TRUE(f.finish->DoubleDoor->ActiveSelf());
    ASSERT_EQ(f.finish->SkillDoors().size(), 2u);
    for (SkillDoor* door : f.finish->SkillDoors())
        EXPECT_FLOAT_EQ(door->GetBoxCollider()->Size().x, LevelFinishPlatform::WIDE_DOOR_WIDTH);
    EXPECT_EQ(f.finish->SkillDoors()[0]->SkillType, PlayerSkills::Twerk);
    EXPECT_EQ(f.finish->SkillDoors()[1]->SkillType, PlayerSkills::Guitar);

    // The doors stand before the line: a door starts the finish, and the line she crosses after it
    // changes nothing.
    ASSERT_TRUE(f.RunUntil([&] { return f.finish->FinishStarted(); }, 15.0)) << "a door starts the finish";
    EXPECT_EQ(f.finish->LastSkill(), PlayerSkills::Guitar);
    // She entered door 1, so door 0 has to stop colliding, or touching it as well could replace
    // the choice already made.
    EXPECT_FALSE(f.finish->SkillDoors()[0]->GetBoxCollider()->Enabled()) << "the other door is switched off";
    ASSERT_TRUE(f.RunUntil([&] { return f.finish->FinishLine->IsTriggered(); }, 5.0));
    EXPECT_EQ(f.finish->LastSkill(), PlayerSkills::Guitar) << "the line leaves the choice to the doors";
}

TEST(LevelFinishPlatform, ANewRunRemovesTheLastRunsDoorsBeforeBuildingNewOnes) {
    FinishFixture f(TWO_DOORS);
    f.gameManager->StartGame();
    // Handles are taken instead of keeping the door pointers, which may not be followed once the
    // second StartGame has removed the doors.
    std::vector<platform::WeakLife> first;
    for (SkillDoor* door : f.finish->SkillDoors()) first.push_back(door->GetGameObject().Watch());
    f.gameManager->StartGame();
    f.engine.Step();  // destruction happens at the end of the frame
    for (const auto& life : first) EXPECT_TRUE(life.expired());
    EXPECT_EQ(f.finish->SkillDoors().size(), 2u);
    // Searching the scene also finds doors the platform's own list has dropped but which still
    // exist.
    std::size_t doorsInScene = f.engine.MainScene().FindObjectsOfType<SkillDoor>().size();
    EXPECT_EQ(doorsInScene, 2u);
}

// One door per listed skill, as many as the platform holds, spread evenly over the double frame with
// each door's frame clear of the next and of the frame's posts.
TEST(LevelFinishPlatform, EveryListedSkillGetsADoorUpToThePlatformsThreeSpreadOverTheFrame) {
    // "listed" counts the skills in the level text and "doors" holds those expected to be built,
    // in order. They differ only in the last case, where the fourth skill, Guitar, gets no door.
    const struct {
        const char* skills;
        std::size_t listed;
        std::vector<PlayerSkills> doors;
        float width;
    } cases[] = {
        {R"(["Guitar"])", 1, {PlayerSkills::Guitar}, LevelFinishPlatform::WIDE_DOOR_WIDTH},
        {R"(["Twerk", "Guitar"])", 2, {PlayerSkills::Twerk, PlayerSkills::Guitar},
         LevelFinishPlatform::WIDE_DOOR_WIDTH},
        {R"(["BellyDance", "Guitar", "Saxophone"])", 3,
         {PlayerSkills::BellyDance, PlayerSkills::Guitar, PlayerSkills::Saxophone},
         LevelFinishPlatform::NARROW_DOOR_WIDTH},
        {R"(["BellyDance", "Twerk", "YogaPike", "Guitar"])", 4,
         {PlayerSkills::BellyDance, PlayerSkills::Twerk, PlayerSkills::YogaPike},
         LevelFinishPlatform::NARROW_DOOR_WIDTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skills);
        // The capture is opened before the fixture, so it covers both the building of the level
        // and StartGame.
        platform::DebugLogCapture log;
        FinishFixture f(std::string(R"({"isSkillDoorActive": true, "skillType": )") + c.skills + "}");
        f.gameManager->StartGame();
        const std::vector<SkillDoor*>& doors = f.finish->SkillDoors();
        ASSERT_EQ(doors.size(), c.doors.size());
        const float middle = f.finish->GetTransform().Position().x;
        const float posts = FinishDoorLayout::FRAME_WIDTH / 2;
        for (std::size_t i = 0; i < doors.size(); ++i) {
            EXPECT_EQ(doors[i]->SkillType, c.doors[i]) << "door " << i;
            EXPECT_FLOAT_EQ(doors[i]->GetBoxCollider()->Size().x, c.width);
            const float x = doors[i]->GetTransform().Position().x - middle;
            // Door i must mirror door size - 1 - i about the middle: of three, door 0 pairs with
            // door 2, and door 1 with itself, which forces its offset to zero.
            EXPECT_NEAR(x, -(doors[doors.size() - 1 - i]->GetTransform().Position().x - middle), 1e-4f)
                << "the row is centred on the walkway";
            EXPECT_LE(std::abs(x) + GateTemplates::TEMPLATE_WIDTH / 2, posts) << "inside the frame";
            if (i > 0) {
                // The difference is signed, so this also demands that doors run towards greater x
                // in the order their skills are listed.
                EXPECT_GE(x - (doors[i - 1]->GetTransform().Position().x - middle),
                          GateTemplates::TEMPLATE_WIDTH - 1e-4f)
                    << "door frames side by side, not over each other";
            }
        }
        const bool skillsLeftOut = c.doors.size() < c.listed;
        // The comparison works both ways: four listed skills must produce the message, and three,
        // which just fit, must not.
        EXPECT_EQ(log.Contains("the platform holds 3 doors"), skillsLeftOut);
    }
}

// With three doors the doll running under any one of them performs that door's skill.
TEST(LevelFinishPlatform, OfThreeDoorsTheOneTheDollRunsIntoChoosesTheSkill) {
    const PlayerSkills skills[] = {PlayerSkills::BellyDance, PlayerSkills::Guitar, PlayerSkills::Saxophone};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The doll starts at the x the layout gives door i of three, so running straight ahead
        // takes her to it. The skills array follows the order in the text, letting i index both.
        FinishFixture f(R"({"isSkillDoorActive": true, "skillType": ["BellyDance", "Guitar", "Saxophone"]})",
                        FinishDoorLayout::X(i, 3));
        f.gameManager->StartGame();
        ASSERT_TRUE(f.RunUntil([&] { return f.finish->FinishStarted(); }, 15.0)) << "a door starts the finish";
        EXPECT_EQ(f.finish->LastSkill(), skills[i]);
    }
}

TEST(LevelFinishPlatform, TheSignShowsTheLevelAfterTheOneCompleted) {
    FinishFixture f;
    ASSERT_NE(f.finish->LevelNumber, nullptr);
    for (int level : {1, 5, 12, 99}) {
        // The number is set by hand and the handler called directly, so no run is needed. 99 gives
        // "100", a change in the number of digits.
        f.levels->CurrentLevelNumber = level;
        f.finish->OnLevelCompleted();
        EXPECT_EQ(f.finish->LevelNumber->GetText(), std::to_string(level + 1));
    }
}

TEST(LevelFinishPlatform, ReplayLowersTheLiftAndRemovesTheDoll) {
    FinishFixture f;
    f.finish->LiftPlayerUp();
    f.Run(1.1);
    ASSERT_NEAR(LiftY(f), LevelFinishPlatform::LIFT_UP_Y, 1e-3f);
    // Taken before the replay, since f.doll may not be followed after the doll is destroyed.
    const platform::WeakLife doll = f.doll->Watch();
    f.finish->OnLevelReplayed();
    // No frame has passed since the replay, so the lift must drop at once and not glide down.
    EXPECT_FLOAT_EQ(LiftY(f), LevelFinishPlatform::LIFT_DOWN_Y);
    EXPECT_EQ(f.playerManager->CurrentPlayer, nullptr) << "no one holds on to the doll";
    f.engine.Step();
    EXPECT_TRUE(doll.expired());
}

TEST(NextLevelTrigger, OnlyTheOverdogLeavesTheClubAndOncePerRun) {
    FinishFixture f;
    int exits = 0;
    f.gameManager->OnIdleExit.Subscribe([&] { ++exits; });
    platform::GameObject& part = f.engine.MainScene().CreateObject("Part");
    part.SetTag(TAGS::BODYPART);
    platform::Collider& partCollider = part.AddComponent<platform::BoxCollider>();
    platform::GameObject& dog = f.engine.MainScene().CreateObject("Overdog");
    dog.SetTag(TAGS::OVERDOG);
    platform::Collider& dogCollider = dog.AddComponent<platform::BoxCollider>();
    NextLevelTrigger& trigger = *f.finish->NextLevelTrigger;
    // The trigger is called directly with colliders that differ in their tag, so no physics step
    // is involved. The body part must leave the count at 0, the first Overdog makes it 1 and the
    // repeat changes nothing.
    trigger.OnTriggerEnter(partCollider);
    EXPECT_EQ(exits, 0);
    trigger.OnTriggerEnter(dogCollider);
    trigger.OnTriggerEnter(dogCollider);
    EXPECT_EQ(exits, 1);
    // Starting a run arms the trigger again, so the same collider counts once more.
    f.gameManager->StartGame();
    trigger.OnTriggerEnter(dogCollider);
    EXPECT_EQ(exits, 2);
}

}  // namespace
