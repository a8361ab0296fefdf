/*
 * Exercises the game manager in four areas: the start-up, the events, the analytics and the pause.
 * Start-up tests wrap real managers so that each writes its name to a shared log when initialised,
 * and then compare the log with the expected order. Event tests subscribe recorders, call one
 * operation and look at what was raised. Analytics tests count what the sink holds at the moment a
 * subscriber runs, which shows that reporting comes first. References are set before Start,
 * because the start-up works with those it finds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "club/AreaManager.h"
#include "club/OverdogManager.h"
#include "club/PoolManager.h"
#include "core/DebuggingManager.h"
#include "core/GameFixture.h"
#include "finish/Confetti.h"
#include "core/GameOptions.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "levels/LevelManager.h"
#include "input/CameraManager.h"
#include "input/InputManager.h"
#include "services/AdsManager.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardManager.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"
#include "ui/UIManager.h"

namespace {

using StartUpLog = std::vector<std::string>;

// A real manager that also writes its name to the log when it is initialised.
template <typename Manager>
class Logged : public Manager {
public:
    // Must run before Initialize, which writes to the log without checking that there is one.
    void Setup(StartUpLog& log, std::string name) {
        mLog = &log;
        mName = std::move(name);
    }
    // The name is written before the real initialisation, so the log shows the order in which
    // managers were entered, even if one of them were to reach another.
    void Initialize(::GameManager& gameManager) override {
        mLog->push_back(mName);
        Manager::Initialize(gameManager);
    }

private:
    StartUpLog* mLog = nullptr;
    std::string mName;
};

// Stands in for a manager whose class is built later.
using ManagerDouble = Logged<CustomBehaviour>;

// T has to be a Logged type, as Setup is called on it. The game object is still inactive at this
// point, so the log is in place before the start-up can reach the manager.
template <typename T>
T& AddLogged(GameFixture& game, StartUpLog& log, const std::string& name) {
    T& manager = game.Add<T>();
    manager.Setup(log, name);
    return manager;
}

TEST(GameManagerStartUp, InitialisesEveryManagerInTheFixedOrder) {
    GameFixture game;
    StartUpLog log;
    GameManager& gm = *game.gameManager;
    // Added in a scrambled order, so the start-up order cannot come from the component order.
    gm.Confetti = &AddLogged<Logged<Confetti>>(game, log, "Confetti");
    gm.UIManager = &AddLogged<Logged<UIManager>>(game, log, "UIManager");
    gm.CustomEventManager =
        &AddLogged<Logged<Brevan::Events::CustomEventManager>>(game, log, "CustomEventManager");
    gm.PlayerManager = &AddLogged<Logged<PlayerManager>>(game, log, "PlayerManager");
    gm.AdsManager = &AddLogged<Logged<Brevan::Ads::AdsManager>>(game, log, "AdsManager");
    gm.DebuggingManager = &AddLogged<Logged<DebuggingManager>>(game, log, "DebuggingManager");
    gm.LevelManager = &AddLogged<Logged<LevelManager>>(game, log, "LevelManager");
    gm.JsonConverter = &AddLogged<Logged<JsonConverter>>(game, log, "JsonConverter");
    gm.CameraManager = &AddLogged<Logged<CameraManager>>(game, log, "CameraManager");
    gm.RewardManager = &AddLogged<Logged<RewardManager>>(game, log, "RewardManager");
    gm.InputManager = &AddLogged<Logged<InputManager>>(game, log, "InputManager");
    gm.VibrationsManager = &AddLogged<Logged<VibrationsManager>>(game, log, "VibrationsManager");
    gm.OverdogManager = &AddLogged<Logged<OverdogManager>>(game, log, "OverdogManager");
    gm.SoundManager = &AddLogged<Logged<SoundManager>>(game, log, "SoundManager");
    gm.AreaManager = &AddLogged<Logged<AreaManager>>(game, log, "AreaManager");
    gm.GameOptions = &AddLogged<Logged<GameOptions>>(game, log, "GameOptions");
    gm.PoolManager = &AddLogged<Logged<PoolManager>>(game, log, "PoolManager");
    gm.RemoteConfigManager =
        &AddLogged<Logged<Brevan::RemoteConfig::RemoteConfigManager>>(game, log, "RemoteConfigManager");
    // Character, mode and frame rate are set to values the start-up should replace, so the checks
    // for Player, InGame and 60 cannot pass just because nothing was touched.
    gm.CharacterType = CharacterTypes::Overdog;
    gm.GameType = GameTypes::Idle;
    game.engine.GetTime().SetTargetFrameRate(30);

    game.Start();

    const StartUpLog expected{"RemoteConfigManager", "AdsManager",    "GameOptions",   "JsonConverter",
                              "InputManager",        "SoundManager",  "PlayerManager", "OverdogManager",
                              "PoolManager",         "LevelManager",  "AreaManager",   "VibrationsManager",
                              "RewardManager",       "CameraManager", "UIManager",     "CustomEventManager",
                              "DebuggingManager",    "Confetti"};
    // Comparing whole lists covers more than the order: a manager left out or initialised twice
    // would fail as well.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(game.engine.GetTime().TargetFrameRate(), 60);
    EXPECT_TRUE(game.engine.Screen().NeverSleep);
    EXPECT_EQ(gm.CharacterType, CharacterTypes::Player);
    EXPECT_EQ(gm.GameType, GameTypes::InGame);
    EXPECT_EQ(gm.PlayerManager->GetGameManager(), &gm);
}

TEST(GameManagerStartUp, SkipsManagersThatAreNotThereAndRunsOnce) {
    GameFixture game;
    StartUpLog log;
    GameManager& gm = *game.gameManager;
    // Set in the reverse of the expected order, so the result shows that the fixed order also
    // holds when most references are null.
    gm.LevelManager = &AddLogged<Logged<LevelManager>>(game, log, "LevelManager");
    gm.JsonConverter = &AddLogged<Logged<JsonConverter>>(game, log, "JsonConverter");

    game.Start();
    gm.RunStartUp();  // a second call does not initialise anything twice

    EXPECT_EQ(log, (StartUpLog{"JsonConverter", "LevelManager"}));
}

TEST(GameManagerStartUp, RunsWhenTheGameSceneIsLoaded) {
    GameFixture game;
    StartUpLog log;
    // The fixture's own game manager stays asleep in this test, as Start is not called; the log
    // can be filled just by the one this builder creates.
    game.engine.RegisterSceneBuilder("scnGame", [&log](platform::Scene& scene) {
        platform::GameObject& object = scene.CreateObject("GameManager");
        GameManager& gm = object.AddComponent<GameManager>();
        // References are set after the components exist, as a scene builder does.
        Logged<LevelManager>& level = object.AddComponent<Logged<LevelManager>>();
        level.Setup(log, "LevelManager");
        gm.LevelManager = &level;
    });
    game.engine.LoadSceneAdditiveAsync("scnGame");
    // Asking for the scene initialises nothing yet. The next frame does, by which time the builder
    // has set the reference to the level manager; a start-up run as soon as the game manager was
    // added would have missed it.
    EXPECT_TRUE(log.empty());
    game.engine.StepFrames(1);
    EXPECT_EQ(log, (StartUpLog{"LevelManager"}));
}

// Operation is also the text the recorder is expected to write, so it must match the name given to
// record() in the test below.
struct RaiseCase {
    const char* Operation;
    std::function<void(GameManager&)> Raise;
};

// Every raising operation raises its own event once and no other.
TEST(GameManagerEvents, EachOperationRaisesItsOwnEvent) {
    const std::vector<RaiseCase> cases{
        {"StartGame", [](GameManager& gm) { gm.StartGame(); }},
        {"CountdownFinished", [](GameManager& gm) { gm.CountdownFinished(); }},
        {"GameFinished", [](GameManager& gm) { gm.GameFinished(); }},
        {"RestartGame", [](GameManager& gm) { gm.RestartGame(); }},
        {"ResumeGame", [](GameManager& gm) { gm.ResumeGame(); }},
        {"ResetToMainMenu", [](GameManager& gm) { gm.ResetToMainMenu(); }},
        {"LevelCompleted", [](GameManager& gm) { gm.LevelCompleted(); }},
        {"LevelFailed", [](GameManager& gm) { gm.LevelFailed(); }},
        {"TargetPressed", [](GameManager& gm) { gm.TargetPressed(2.5f); }},
        {"IdleEntered", [](GameManager& gm) { gm.IdleEntered(); }},
        {"IdleExit", [](GameManager& gm) { gm.IdleExit(); }},
        {"CharacterChanged", [](GameManager& gm) { gm.CharacterChanged(CharacterTypes::Overdog); }},
    };
    // A new game for each case, so that a mode or character changed by one operation does not
    // carry over to the next.
    for (const RaiseCase& c : cases) {
        GameFixture game;
        game.Start();
        GameManager& gm = *game.gameManager;
        std::vector<std::string> raised;
        // Builds a subscriber for events without arguments: the inner function copies the name and
        // adds it to the shared list. The two events with an argument are subscribed separately,
        // to check the value too.
        auto record = [&raised](const char* name) { return [&raised, name] { raised.push_back(name); }; };
        gm.OnStartGame.Subscribe(record("StartGame"));
        gm.OnCountdownFinished.Subscribe(record("CountdownFinished"));
        gm.OnGameFinished.Subscribe(record("GameFinished"));
        gm.OnRestartGame.Subscribe(record("RestartGame"));
        gm.OnResumeGame.Subscribe(record("ResumeGame"));
        gm.OnResetToMainMenu.Subscribe(record("ResetToMainMenu"));
        gm.OnLevelCompleted.Subscribe(record("LevelCompleted"));
        gm.OnLevelFailed.Subscribe(record("LevelFailed"));
        gm.OnTargetPressed.Subscribe([&raised](float multiplier) {
            EXPECT_FLOAT_EQ(multiplier, 2.5f);
            raised.push_back("TargetPressed");
        });
        gm.OnIdleEntered.Subscribe(record("IdleEntered"));
        gm.OnIdleExit.Subscribe(record("IdleExit"));
        gm.OnCharacterChanged.Subscribe([&raised](CharacterTypes type) {
            EXPECT_EQ(type, CharacterTypes::Overdog);
            raised.push_back("CharacterChanged");
        });

        c.Raise(gm);

        // A list of exactly one name fails on a missing event, a repeated one and a foreign one.
        // For CharacterChanged this means that switching to Overdog, which also sets the mode to
        // Idle, does not raise OnIdleEntered.
        EXPECT_EQ(raised, (std::vector<std::string>{c.Operation})) << c.Operation;
    }
}

TEST(GameManagerEvents, RaisingWithoutSubscribersDoesNothing) {
    GameFixture game;
    game.Start();
    GameManager& gm = *game.gameManager;
    gm.StartGame();
    gm.TargetPressed(1.0f);
    gm.IdleEntered();
    gm.IdleExit();
    gm.CharacterChanged(CharacterTypes::Overdog);
    // The state changes without listeners too: the last call switched to Overdog, whose mode is
    // Idle, although IdleExit came just before it.
    EXPECT_EQ(gm.GameType, GameTypes::Idle);
}

TEST(GameManagerEvents, CharacterChangedKeepsCharacterAndModeTogether) {
    GameFixture game;
    game.Start();
    GameManager& gm = *game.gameManager;
    // Goes there and back, since Player and InGame are also the values after the start-up;
    // checking just the way back would prove nothing.
    gm.CharacterChanged(CharacterTypes::Overdog);
    EXPECT_EQ(gm.CharacterType, CharacterTypes::Overdog);
    EXPECT_EQ(gm.GameType, GameTypes::Idle);
    gm.CharacterChanged(CharacterTypes::Player);
    EXPECT_EQ(gm.CharacterType, CharacterTypes::Player);
    EXPECT_EQ(gm.GameType, GameTypes::InGame);
}

class GameManagerAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        // The analytics path needs these three: the event manager that reports, the converter, and
        // the player manager with the record that supplies the level number.
        game.gameManager->CustomEventManager = &game.Add<Brevan::Events::CustomEventManager>();
        game.gameManager->JsonConverter = &game.Add<JsonConverter>();
        game.gameManager->PlayerManager = &game.Add<PlayerManager>();
        game.Start();
    }
    // How many events the sink had when the subscriber ran.
    std::size_t SentWhenRaised(platform::Event<>& event, const std::function<void()>& raise) {
        std::size_t seen = 0;
        // The count is taken inside the subscriber, during the raise. An event sent after the
        // subscribers had run would be missing from it, although the sink would hold it once
        // raise() returned.
        const platform::SubscriptionId id = event.Subscribe([&] { seen = game.analytics->Events().size(); });
        raise();
        // The subscriber refers to the local variable seen, so leaving it subscribed would let a
        // later raise write to a variable that no longer exists.
        event.Unsubscribe(id);
        return seen;
    }
    GameFixture game;
};

TEST_F(GameManagerAnalytics, IdleEventsAreSentBeforeAnySubscriberRuns) {
    GameManager& gm = *game.gameManager;
    // Two different numbers, so that a mix-up of doll_hp and money_to_collect would show in the
    // parameters.
    gm.SetDollHitPointsSource([] { return 8; });
    gm.SetClubMoneySource([] { return 120; });

    EXPECT_EQ(SentWhenRaised(gm.OnIdleEntered, [&] { gm.IdleEntered(); }), 1u);
    // The sink is not cleared in between, so the count includes the idle_entered event: 1 before,
    // 2 now.
    EXPECT_EQ(SentWhenRaised(gm.OnIdleExit, [&] { gm.IdleExit(); }), 2u);

    const auto& events = game.analytics->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "idle_entered");
    EXPECT_EQ(events[0].Params,
              (platform::AnalyticsEvent::Parameters{{"doll_hp", 8}, {"money_to_collect", 120}}));
    EXPECT_EQ(events[1].Name, "idle_exited");
    // Leaving idle reports the money but not the hit points.
    EXPECT_EQ(events[1].Params, (platform::AnalyticsEvent::Parameters{{"money_to_collect", 120}}));
}

TEST_F(GameManagerAnalytics, StartGameReportsTheLevelBeingPlayedBeforeSubscribersRun) {
    GameManager& gm = *game.gameManager;
    // Before a level manager is there, the level number comes from the player record.
    EXPECT_EQ(SentWhenRaised(gm.OnStartGame, [&] { gm.StartGame(); }), 1u);
    // The time is taken from the recorded event itself, so the comparison comes down to the kind
    // of event and level number 1.
    EXPECT_EQ(game.analytics->Events()[0],
              platform::AnalyticsEvent::LevelStart(1, game.analytics->Events()[0].Time));

    // After a completion the record is one ahead; the level manager's number is what is reported.
    gm.PlayerManager->UpdateLevelData();
    // The record has moved on from 1 to 2, so a report that still used it would say 2. The source
    // says 1 and has to win.
    gm.SetCurrentLevelNumberSource([] { return 1; });
    gm.StartGame();
    EXPECT_EQ(game.analytics->Events()[1].Kind, platform::AnalyticsEventKind::LevelStart);
    EXPECT_EQ(game.analytics->Events()[1].LevelNumber, 1);
}

TEST(GameManagerPause, PauseStopsGameTimeAndUnpauseResumesIt) {
    GameFixture game;
    game.Start();
    platform::Time& time = game.engine.GetTime();
    game.engine.StepFrames(6);
    const double before = time.GameTime();
    game.gameManager->PauseGame();
    // Half a second of frames at 60 per second, none of which may reach the game time.
    game.engine.StepFrames(30);
    EXPECT_DOUBLE_EQ(time.GameTime(), before);
    game.gameManager->UnpauseGame();
    game.engine.StepFrames(6);
    // Six frames are 0.1 s. A clock that caught up on the pause would be ahead by another 0.5 s.
    EXPECT_NEAR(time.GameTime(), before + 0.1, 1e-6);
}

}  // namespace
