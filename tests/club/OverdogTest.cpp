/*
 * Covers the overdog that carries dolls through the club: its three places, the record saved after
 * each change, the animation of the carried dolls, the return after a restart and the walk by
 * joystick. The plain tests call StartClub themselves, so that they can first put a saved record
 * in the store. The walk tests add a floor and a capsule and start the club in SetUp. Saved state
 * is judged by what was flushed to the store, not by what the overdog holds in memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "club/ClubFixture.h"
#include "club/OverdogData.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace {

class OverdogTest : public ::testing::Test {
protected:
    // Called by the tests and not by a constructor, because the club reads its saved records while
    // it starts.
    void StartClub() {
        AreaBase& dance = club.AddArea(AreaTypes::Dance);
        club.AddTier({&club.AddUnit(dance, 1)});
        club.Start();
    }
    // Counts the dolls in the flushed record, so a change that was made but not yet written does
    // not show. When nothing has been flushed the record keeps its defaults and the count is 0.
    std::size_t FlushedDolls() const {
        OverdogData record;
        const auto value = club.game.store->FlushedValue("OverdogData");
        if (value) platform::FromJson(std::get<std::string>(*value), record);
        return record.Dolls.size();
    }
    ClubFixture club;
};

TEST_F(OverdogTest, ADollBeyondTheThreePlacesReplacesTheFirst) {
    StartClub();
    Overdog& dog = *club.overdog;
    platform::GameObject& first = club.NewDoll();
    platform::GameObject& second = club.NewDoll();
    platform::GameObject& third = club.NewDoll();
    std::vector<std::size_t> savedAfterEach;
    // The saved count is taken after each doll; a single save at the end would give 0, 0, 3 and
    // fail.
    for (platform::GameObject* doll : {&first, &second, &third}) {
        dog.AddDoll(*doll);
        savedAfterEach.push_back(FlushedDolls());
    }
    EXPECT_EQ(savedAfterEach, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(third.GetTransform().Position(), dog.DollPositions[2]->Position());

    platform::GameObject& fourth = club.NewDoll();
    dog.AddDoll(fourth);
    // With all places taken, the fourth doll gets place 0 and the doll there is destroyed. The
    // second and third stay where they are, so the list is not shifted.
    EXPECT_TRUE(first.IsDestroyed());
    EXPECT_EQ(dog.Dolls, (std::vector<platform::GameObject*>{&fourth, &second, &third}));
    EXPECT_EQ(fourth.GetTransform().Position(), dog.DollPositions[0]->Position());
    EXPECT_EQ(fourth.GetTransform().Parent(), &dog.GetTransform());
    EXPECT_EQ(FlushedDolls(), 3u);

    // Dolls are handed out from the last place down. The list is fourth, second, third, so the
    // order is third, second, fourth: the newest doll comes out last because it took place 0. An
    // empty overdog gives null.
    EXPECT_EQ(dog.GetDoll(), &third);
    EXPECT_EQ(FlushedDolls(), 2u);
    EXPECT_EQ(dog.GetDoll(), &second);
    EXPECT_EQ(dog.GetDoll(), &fourth);
    EXPECT_EQ(dog.GetDoll(), nullptr);
    EXPECT_EQ(FlushedDolls(), 0u);
}

struct AnimationCase {
    const char* name;
    bool legs;
    OverdogStates state;
    const char* expected;
};

class CarriedDollAnimationTest : public OverdogTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(CarriedDollAnimationTest, PlaysTheWalkOrIdleOfTheOverdogOrFliesWithoutLegs) {
    StartClub();
    platform::GameObject& doll = club.NewDoll(GetParam().legs);
    club.overdog->AddDoll(doll);
    // The state is set after the doll is on board, so the doll has to follow a change of state and
    // not only the state it was picked up in.
    club.overdog->SetStateTo(GetParam().state);
    EXPECT_EQ(doll.GetComponent<StandInDoll>()->Animation, GetParam().expected);
}

// The state matters only for a doll with legs; without them both states give "Fly".
INSTANTIATE_TEST_SUITE_P(
    Cases, CarriedDollAnimationTest,
    ::testing::Values(AnimationCase{"WalkWithLegs", true, OverdogStates::Walk, "CatWalk"},
                      AnimationCase{"IdleWithLegs", true, OverdogStates::Idle, "PlayerIdle"},
                      AnimationCase{"WalkWithoutLegs", false, OverdogStates::Walk, "Fly"},
                      AnimationCase{"IdleWithoutLegs", false, OverdogStates::Idle, "Fly"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverdogTest, CarriedDollsComeBackAfterARestart) {
    OverdogData saved;
    // Two different records, so that a mix-up of the order would show: the whole doll belongs on
    // place 0, the default one on place 1.
    saved.Dolls = {StandInDollBridge::WholeDoll(), DollData{}};
    club.game.store->SetString("OverdogData", platform::ToJson(saved));
    StartClub();
    ASSERT_EQ(club.overdog->Dolls.size(), 2u);
    EXPECT_EQ(club.overdog->Dolls[1]->GetTransform().Position(), club.overdog->DollPositions[1]->Position());
    EXPECT_EQ(club.overdog->Dolls[0]->GetComponent<StandInDoll>()->Data, StandInDollBridge::WholeDoll());
}

TEST_F(OverdogTest, EnteringTheIdleClubTwiceCarriesTwoDollsAndLeavingStopsIt) {
    StartClub();
    GameManager& gm = *club.game.gameManager;
    EXPECT_FALSE(club.overdog->CanMove());
    // Each entry into the idle club puts one more doll on the overdog and saves it, so the flushed
    // count goes from 1 to 2.
    gm.IdleEntered();
    EXPECT_EQ(gm.CharacterType, CharacterTypes::Overdog);
    EXPECT_EQ(gm.GameType, GameTypes::Idle);
    EXPECT_TRUE(club.overdog->CanMove());
    EXPECT_EQ(FlushedDolls(), 1u);
    gm.IdleEntered();
    EXPECT_EQ(FlushedDolls(), 2u);

    // Set to Walk first; otherwise the overdog could be in Idle already and the last check would
    // prove nothing about leaving.
    club.overdog->SetStateTo(OverdogStates::Walk);
    gm.IdleExit();
    EXPECT_FALSE(club.overdog->CanMove());
    EXPECT_EQ(club.overdog->State, OverdogStates::Idle);
}

TEST_F(OverdogTest, AnUnreadableSavedEntryIsKeptAsideAndTheOverdogStartsEmpty) {
    // The closing bracket is absent, so the text cannot be parsed as JSON.
    club.game.store->SetString("OverdogData", "[1,2");
    // The capture has to exist before the club starts, since the message is logged while the
    // record is being read.
    platform::DebugLogCapture log;
    StartClub();
    EXPECT_TRUE(club.overdog->Dolls.empty());
    EXPECT_TRUE(log.Contains("OverdogManager"));
    // The text is kept aside in the same flush that first replaces it.
    club.overdog->AddDoll(club.NewDoll());
    EXPECT_EQ(FlushedDolls(), 1u);
    EXPECT_EQ(std::get<std::string>(*club.game.store->FlushedValue("OverdogData.corrupt")), "[1,2");
}

// The overdog on a floor with its capsule, walked by a held joystick.
class OverdogWalkTest : public OverdogTest {
protected:
    void SetUp() override {
        platform::GameObject& floor = club.Child("Floor");
        // The box is 1 high and centred at -0.5, which puts its upper face at height 0.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<platform::BoxCollider>().SetSize({40, 1, 40});
        auto& capsule = club.overdog->GetGameObject().AddComponent<platform::CharacterController>();
        capsule.SetHeight(2.0f);
        capsule.SetRadius(0.5f);
        // A capsule 2 high with its centre 1 above the pivot has its lower end at the pivot, so a
        // standing overdog is at about height 0. It starts 5 cm above the floor and does not
        // overlap it.
        capsule.SetCenter({0, 1.0f, 0});
        club.overdog->GetTransform().SetPosition({0, 0.05f, 0});
        platform::GameObject& model = club.Child("Model", &club.overdog->GetTransform());
        animator = &model.AddComponent<platform::Animator>();
        // The function reads the member on each call, so a test steers just by assigning to stick.
        club.overdog->JoystickInput = [this] { return stick; };
        StartClub();
        // The overdog cannot move before the idle club has been entered.
        club.game.gameManager->IdleEntered();
    }
    platform::Vector2 stick{};
    platform::Animator* animator = nullptr;
};

TEST_F(OverdogWalkTest, TheJoystickWalksItAtItsSpeedAndTurnsItToTheWay) {
    stick = {1, 0};
    club.game.engine.AdvanceSeconds(1);
    const platform::Vector3 at = club.overdog->GetTransform().Position();
    EXPECT_NEAR(at.x, 6.0f, 0.3f);  // "OverdogMovingSpeed" 6 a second
    EXPECT_NEAR(at.z, 0.0f, 0.05f);
    EXPECT_NEAR(at.y, 0.0f, 0.1f);  // standing on the floor, not falling through
    EXPECT_NEAR(club.overdog->GetTransform().EulerAngles().y, 90.0f, 0.5f);

    // Letting go keeps the heading.
    stick = {0, 0};
    // A zero stick has no direction to turn to, so the heading of 90 degrees must stay. The
    // position may differ by no more than 1 cm, which rules out sliding on.
    club.game.engine.StepFrames(5);
    EXPECT_NEAR(club.overdog->GetTransform().EulerAngles().y, 90.0f, 0.5f);
    EXPECT_NEAR(club.overdog->GetTransform().Position().x, at.x, 0.01f);
}

TEST_F(OverdogWalkTest, PressingWalksAndReleasingStandsEvenWithTheStickStillHeld) {
    platform::Input& input = platform::Input::Get(club.game.engine);
    stick = {0.5f, 0.5f};
    input.PushPointerDown({100, 100});
    // The pushed pointer event takes effect while frames run, so the state is read only after
    // stepping.
    club.game.engine.StepFrames(2);
    EXPECT_EQ(club.overdog->State, OverdogStates::Walk);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    // The stick stays at its value throughout, so the change to Idle can come only from the
    // release.
    input.PushPointerUp({100, 100});
    club.game.engine.StepFrames(2);
    EXPECT_EQ(club.overdog->State, OverdogStates::Idle);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

}  // namespace
