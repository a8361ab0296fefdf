/*
 * Builds the club from the shipped layout file into a real scene and plays it, checking what the
 * builder wired as well as what a player would meet. The fixture sets up the managers, builds the
 * club, starts the game and steps one frame, so each of its tests begins with the club built but
 * hidden, and calls IdleEntered when it needs to play. Movement mostly comes from swapping the
 * overdog's stick function and letting engine time run, so triggers, payments and saves happen
 * through the game's own frames. The restart test uses its own harness instead, because it must
 * run the whole game twice on one SQLite file.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include "club/AreaBase.h"
#include "club/AreaManager.h"
#include "finish/NextLevelTrigger.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "content/ClubBuilder.h"
#include "content/ClubLayoutReader.h"
#include "content/ClubOverdogBuilder.h"
#include "content/ClubUnitBuilder.h"
#include "core/GameFixture.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

namespace {

// The game's club, built into a small game scene.
class ClubBuilderTest : public ::testing::Test {
protected:
    // The managers are assigned before the build, and the game starts only after the build, so the
    // start-up finds a complete club. The layout is kept as the reference that later tests compare
    // the built units with.
    void SetUp() override {
        GameManager& gm = *game.gameManager;
        gm.RemoteConfigManager = &game.Add<Brevan::RemoteConfig::RemoteConfigManager>();
        gm.JsonConverter = &game.Add<JsonConverter>();
        gm.PlayerManager = &game.Add<PlayerManager>();
        gm.CustomEventManager = &game.Add<Brevan::Events::CustomEventManager>();
        layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
        club = ClubBuilder::Build(game.engine.MainScene(), gm, layout);
        game.Start();
        game.engine.StepFrames(1);
        overdog = club.OverdogManager->Overdog;
    }
    UnitBase& Unit(int id) {
        for (UnitBase* unit : club.AreaManager->AllUnits())
            if (unit->ID == id) return *unit;
        // A helper that returns a reference cannot use ASSERT, so an unknown id records a failure
        // and hands back the first unit to let the test finish. This needs a club with at least
        // one unit.
        ADD_FAILURE() << "no unit " << id;
        return *club.AreaManager->AllUnits().front();
    }
    // Holds the stick for a time, then lets go and waits.
    void Walk(platform::Vector2 stick, double seconds, double thenWait) {
        // The lambda refers to this call's own parameter, so it has to be replaced before the
        // method returns; the empty stick below does that and also stops the walk.
        overdog->JoystickInput = [&stick] { return stick; };
        game.engine.AdvanceSeconds(seconds);
        overdog->JoystickInput = [] { return platform::Vector2{}; };
        game.engine.AdvanceSeconds(thenWait);
    }

    GameFixture game;
    ClubLayout layout;
    ClubBuilder::Result club;
    Overdog* overdog = nullptr;
};

TEST_F(ClubBuilderTest, EveryUnitOfTheLayoutIsThereWithItsLooksAnchorsAndTrigger) {
    GameManager& gm = *game.gameManager;
    EXPECT_EQ(gm.AreaManager, club.AreaManager);
    EXPECT_EQ(gm.OverdogManager, club.OverdogManager);
    ASSERT_EQ(club.AreaManager->AreaList.size(), 4u);
    EXPECT_EQ(static_cast<int>(club.AreaManager->AllUnits().size()), layout.UnitCount());
    for (UnitBase* unit : club.AreaManager->AllUnits()) {
        SCOPED_TRACE(unit->ID);
        ASSERT_EQ(unit->StateObjects.size(), 4u);
        // The state's numeric value is the index into the list, so the order of the state objects
        // has to match the order of the enum.
        EXPECT_TRUE(unit->StateObjects[static_cast<std::size_t>(unit->GetState())]->ActiveSelf());
        EXPECT_EQ(unit->CustomerPositionList.size(), layout.FindUnit(unit->ID)->Seats.size());
        ASSERT_NE(unit->PriceText, nullptr);
        // Nothing has been paid in a fresh store, so the label shows the full price, even on unit
        // 1, which starts out unlocked.
        EXPECT_EQ(unit->PriceText->GetText(), "$" + std::to_string(unit->TotalPrice));
        platform::Transform* trigger = unit->GetTransform().Find(ClubUnitBuilder::TRIGGER);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->GetGameObject().Tag(), "Unit");
        EXPECT_TRUE(trigger->GetGameObject().GetComponent<platform::BoxCollider>()->IsTrigger());
    }
    EXPECT_EQ(Unit(1).GetState(), IdleUnitUnlockState::Unlocked);
    EXPECT_EQ(Unit(2).GetState(), IdleUnitUnlockState::Locked);
    EXPECT_EQ(Unit(3).GetState(), IdleUnitUnlockState::PlayToUnlock);
    EXPECT_EQ(overdog->DollPositions.size(), 3u);
    EXPECT_EQ(overdog->GetGameObject().Tag(), "Overdog");
}

TEST_F(ClubBuilderTest, TheClubIsHiddenUntilTheIdleClubIsEnteredAndAfterItIsLeft) {
    EXPECT_FALSE(club.Root->ActiveSelf());
    EXPECT_FALSE(club.Overlay->GetGameObject().ActiveSelf());
    game.gameManager->IdleEntered();
    EXPECT_TRUE(club.Root->ActiveSelf());
    EXPECT_TRUE(club.Overlay->GetGameObject().ActiveSelf());
    game.gameManager->ResetToMainMenu();
    EXPECT_FALSE(club.Root->ActiveSelf());
}

TEST_F(ClubBuilderTest, WalkingOntoAUnitOnOfferBuysItAndOntoABoughtOneDropsTheDoll) {
    GameManager& gm = *game.gameManager;
    gm.JsonConverter->PlayerData.CoinCount = 1000;
    gm.IdleEntered();
    ASSERT_EQ(overdog->Dolls.size(), 1u);

    // Unit 4 (stage, 250) stands 2.8 m right and 3.7 m ahead of the overdog.
    const platform::Vector3 from = overdog->GetTransform().Position();
    // The stick points straight at the unit: 0.6 / 0.8 is 0.75, and 2.8 / 3.7 is about 0.76. The
    // wait covers the payment. At about 30 steps a second, one second of ones and one of twos pay
    // 30 + 60 = 90, and the remaining 160 takes 40 steps of four, so some 3.4 of the 6 seconds are
    // used.
    Walk({0.6f, 0.8f}, 0.7, 6.0);
    EXPECT_GT(overdog->GetTransform().Position().z, from.z + 3);
    UnitBase& stage = Unit(4);
    EXPECT_EQ(stage.GetState(), IdleUnitUnlockState::Unlocked);
    EXPECT_EQ(gm.PlayerManager->GetTotalCoinCount(), 750);
    // The first check reads the money in memory, this one the stored copy; both must show 1000 -
    // 250.
    EXPECT_EQ(game.FlushedPlayerData().CoinCount, 750);
    // The drop: the bought unit takes the doll as soon as the overdog comes back onto it.
    Walk({0, -1}, 0.5, 0.1);
    // A doll is placed on entering a bought unit, and this one was still on offer when the overdog
    // first came onto it. It therefore has to step off and enter again.
    Walk({0, 1}, 0.5, 0.2);
    EXPECT_TRUE(stage.UnitData.HasDoll);
    EXPECT_TRUE(overdog->Dolls.empty());
    // She performs to the stage's seats, not with her back to them.
    ASSERT_EQ(stage.DollPosition->ChildCount(), 1);
    const platform::Vector3 facing = stage.DollPosition->GetChild(0)->Forward();
    const platform::Vector3 toSeats =
        stage.CustomerPositionList[0]->Position() - stage.DollPosition->Position();
    // A positive dot product means less than 90 degrees between her facing and the direction to
    // the first seat.
    EXPECT_GT(platform::Vector3::Dot(facing, toSeats), 0.0f);
}

TEST_F(ClubBuilderTest, EveryUnitsDollFacesItsSeatsAndTheClubsCamera) {
    for (UnitBase* unit : club.AreaManager->AllUnits()) {
        SCOPED_TRACE(unit->ID);
        const platform::Vector3 facing = unit->DollPosition->Forward();
        // The idle camera looks at the club from its -z side.
        EXPECT_LT(facing.z, -0.9f);
        platform::Vector3 seats{};
        for (const platform::Transform* seat : unit->CustomerPositionList) seats = seats + seat->Position();
        // The mean of the seat positions stands for the whole group, so each unit needs at least
        // one seat.
        seats = seats * (1.0f / static_cast<float>(unit->CustomerPositionList.size()));
        const platform::Vector3 toSeats = seats - unit->DollPosition->Position();
        // A hot tub's seats are beside her: only seats in front or behind tell a way.
        if (std::fabs(toSeats.z) > 0.5f) {
            // With a facing of (0, 0, -1) and seats 2 m towards -z the product is 2; seats behind
            // her would make it negative.
            EXPECT_GT(platform::Vector3::Dot(facing, toSeats), 0.0f);
        }
    }
}

TEST_F(ClubBuilderTest, TheOverdogsModelHopsWhileItWalksAndStandsStillOtherwise) {
    game.gameManager->IdleEntered();
    platform::Transform& model = *overdog->GetTransform().Find(ClubOverdogBuilder::MODEL);
    platform::Input& input = platform::Input::Get(game.engine);
    // The stick function is left alone here, so the walk comes from a held pointer through the
    // overdog's own input.
    input.PushPointerDown({500, 400});
    float highest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        game.engine.Step();
        // A hop goes up and down, so the last frame could catch the model on the ground; the peak
        // over all 30 frames shows that it moved.
        highest = std::max(highest, model.LocalPosition().y);
    }
    EXPECT_EQ(overdog->State, OverdogStates::Walk);
    EXPECT_GT(highest, 0.05f);
    input.PushPointerUp({500, 400});
    game.engine.StepFrames(2);
    EXPECT_EQ(overdog->State, OverdogStates::Idle);
    // Exact equality is meant: the model goes back to its origin and does not stop in the middle
    // of a hop.
    EXPECT_EQ(model.LocalPosition(), platform::Vector3{});
}

TEST_F(ClubBuilderTest, TheExitTakesTheOverdogOutToTheNextRunOnce) {
    GameManager& gm = *game.gameManager;
    gm.IdleEntered();
    ASSERT_EQ(gm.GameType, GameTypes::Idle);
    Walk({0, -1}, 0.6, 0.1);  // 2 m back, through the entrance
    NextLevelTrigger* exit = club.Exit;
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->GetTransform().Parent(), club.Root->GetTransform().Find(ClubBuilder::EXIT));
    EXPECT_TRUE(exit->IsTriggered());
    EXPECT_FALSE(overdog->CanMove());
    ASSERT_TRUE(club.AreaManager->AllUnits().size() > 0);
    EXPECT_TRUE(game.store->FlushedValue("Dance").has_value());  // leaving saved the club
    // Gives the change to the next run time to finish before its results are checked.
    game.engine.AdvanceSeconds(1.2);
    EXPECT_EQ(gm.GameType, GameTypes::InGame);
    EXPECT_FALSE(club.Root->ActiveSelf());
    EXPECT_FALSE(exit->IsTriggered());  // the next run re-armed it
    // The overdog is back at the layout's start, away from the exit it had walked into.
    EXPECT_EQ(overdog->GetTransform().LocalPosition(), layout.OverdogStart);
}

// One run of the game's club on a store file: a restart is a second one on the same file.
struct ClubRun {
    explicit ClubRun(const std::filesystem::path& file) {
        platform::DebugLog::SetEchoToStderr(false);
        // The store is set before any manager exists, so whatever they load at start-up comes from
        // this file.
        GameServices::Of(engine).SetPreferenceStore(std::make_shared<platform::SqlitePreferenceStore>(file));
        platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
        // The root stays inactive until the managers are assigned and the club is built; switching
        // it on afterwards starts them with everything in place.
        root.SetActive(false);
        gm = &root.AddComponent<GameManager>();
        gm->RemoteConfigManager = &root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
        gm->JsonConverter = &root.AddComponent<JsonConverter>();
        gm->PlayerManager = &root.AddComponent<PlayerManager>();
        gm->CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
        club = ClubBuilder::Build(engine.MainScene(), *gm,
                                  ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile()));
        root.SetActive(true);
        engine.StepFrames(1);
    }
    // Unlike the fixture's walk this one does not wait afterwards, so the caller advances the time
    // itself.
    void Walk(platform::Vector2 stick, double seconds) {
        Overdog& dog = *club.OverdogManager->Overdog;
        dog.JoystickInput = [stick] { return stick; };
        engine.AdvanceSeconds(seconds);
        dog.JoystickInput = [] { return platform::Vector2{}; };
    }
    UnitBase& Unit(int id) {
        for (UnitBase* unit : club.AreaManager->AllUnits())
            if (unit->ID == id) return *unit;
        // Throwing needs no substitute unit to return, and GoogleTest reports the exception as a
        // failure of the test.
        throw std::runtime_error("no unit");
    }
    platform::Engine engine;
    GameManager* gm = nullptr;
    ClubBuilder::Result club;
};

TEST(ClubRestartTest, TheClubTheCarriedDollsAndTheMoneyAreAsTheyWereAfterARestart) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("dollclub_club_restart_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.sqlite3";
    {
        // The inner block destroys the first engine before the second run is created, so the two
        // share nothing but the file.
        ClubRun run(file);
        run.gm->PlayerManager->CoinCountUpdated(1000);
        run.gm->IdleEntered();
        run.gm->IdleEntered();  // two finished runs: two dolls on board
        run.Walk({0.6f, 0.8f}, 0.7);
        run.engine.AdvanceSeconds(6);  // unit 4 (stage, 250) is bought
        run.Walk({0, -1}, 0.5);
        run.Walk({0, 1}, 0.5);  // back onto it: a doll goes in
        run.engine.AdvanceSeconds(0.2);
        ASSERT_TRUE(run.Unit(4).UnitData.HasDoll);
        ASSERT_EQ(run.club.OverdogManager->Overdog->Dolls.size(), 1u);
        // The process ends here without leaving the club: everything was stored as it happened.
    }
    ClubRun again(file);
    EXPECT_EQ(again.gm->PlayerManager->GetTotalCoinCount(), 750);
    EXPECT_EQ(again.Unit(4).GetState(), IdleUnitUnlockState::Unlocked);
    EXPECT_TRUE(again.Unit(4).UnitData.HasDoll);
    // 10 is the full life of a whole doll, so it came back undamaged.
    EXPECT_EQ(again.Unit(4).UnitData.RemainingHp, 10);
    ASSERT_NE(again.Unit(4).CurrentDoll(), nullptr);
    EXPECT_EQ(again.Unit(2).GetState(), IdleUnitUnlockState::Locked);
    EXPECT_EQ(again.Unit(3).GetState(), IdleUnitUnlockState::PlayToUnlock);
    // Two dolls were on board and one went into the stage, so one is still carried.
    EXPECT_EQ(again.club.OverdogManager->Overdog->Dolls.size(), 1u);
    std::error_code ignored;
    // With an error code passed in, a failed clean-up does not throw and cannot fail the test.
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
