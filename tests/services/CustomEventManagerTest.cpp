/*
 * Drives a CustomEventManager inside a game fixture and reads back what reached the recording
 * analytics sink. Each test sends through the manager, then inspects the recorded kind, name,
 * level number, parameters or time. The fixture class registers the manager and a level source
 * before the game starts; the last test builds its own game because it has to remove the sink
 * before that point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AttributionEventTokens.h"
#include "core/GameFixture.h"
#include "services/CustomEventManager.h"

namespace {

using Brevan::Events::CustomEventManager;
using Params = platform::AnalyticsEvent::Parameters;

class CustomEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        events = &game.Add<CustomEventManager>();
        game.gameManager->CustomEventManager = events;
        // The lambda reads the member when it is called, so a test could change the level after
        // start-up and later sends would see the new value.
        game.gameManager->SetCurrentLevelNumberSource([this] { return level; });
        game.Start();
    }
    GameFixture game;
    CustomEventManager* events = nullptr;
    int level = 7;
};

// Pairs one send call with the event name and the parameter list it must produce.
struct SendCase {
    std::function<void(CustomEventManager&)> Send;
    const char* Name;
    Params Expected;
};

TEST_F(CustomEventManagerTest, EveryEventCarriesItsNameTheCurrentLevelAndItsParametersInOrder) {
    // Arguments differ within each multi-parameter call, so swapped values show up:
    // SendUnitActivated(1, 4, 8) must give type 1, sorting id 4 and hp 8.
    const std::vector<SendCase> cases{
        {[](auto& e) { e.SendClaimMultiplierRwdButtonTapped(3, 50); },
         "claim_multiplier_rwd_button_tapped",
         {{"multiplier_value", 3}, {"base_earned_value", 50}}},
        {[](auto& e) { e.SendClaimMultiplierRwdWatched(5, 50); },
         "claim_multiplier_rwd_watched",
         {{"multiplier_value", 5}, {"base_earned_value", 50}}},
        {[](auto& e) { e.SendClaimMultiplierNoThanksButtonTapped(50); },
         "claim_multiplier_no_thanks_button_tapped",
         {{"earned_value", 50}}},
        {[](auto& e) { e.SendIdleEntered(6, 40); },
         "idle_entered",
         {{"doll_hp", 6}, {"money_to_collect", 40}}},
        {[](auto& e) { e.SendIdleExited(40); }, "idle_exited", {{"money_to_collect", 40}}},
        {[](auto& e) { e.SendUnitOpened(2, 11); },
         "unit_opened",
         {{"unit_type", 2}, {"unit_sorting_id", 11}}},
        {[](auto& e) { e.SendUnitActivated(1, 4, 8); },
         "unit_activated",
         {{"unit_type", 1}, {"unit_sorting_id", 4}, {"doll_hp", 8}}},
        {[](auto& e) { e.SendUnitDeactivated(3, 9); },
         "unit_deactivated",
         {{"unit_type", 3}, {"unit_sorting_id", 9}}},
        {[](auto& e) { e.SendTipBoxPopUpOpened(300); }, "tipbox_popup_opened", {{"money_to_collect", 300}}},
        {[](auto& e) { e.SendTipBoxPopUpClosed(300); }, "tipbox_popup_closed", {{"money_to_collect", 300}}},
        {[](auto& e) { e.SendTipBoxClaimRwdButtonTapped(300); },
         "tipbox_claim_rwd_button_tapped",
         {{"money_to_collect", 300}}},
        {[](auto& e) { e.SendTipBoxClaimRwdWatched(300); },
         "tipbox_claim_rwd_watched",
         {{"money_to_collect", 300}}},
    };
    for (const SendCase& c : cases) {
        // Clearing makes index 0 below the event of this case; the fatal size check then stops the
        // test before an empty list could be indexed.
        game.analytics->Clear();
        c.Send(*events);
        ASSERT_EQ(game.analytics->Events().size(), 1u) << c.Name;
        const platform::AnalyticsEvent& sent = game.analytics->Events()[0];
        EXPECT_EQ(sent.Kind, platform::AnalyticsEventKind::Custom) << c.Name;
        EXPECT_EQ(sent.Name, c.Name);
        // 7 is the fixture's starting level, which no send call receives as an argument, so it can
        // only come from the level source.
        EXPECT_EQ(sent.LevelNumber, 7) << c.Name;
        EXPECT_EQ(sent.Params, c.Expected) << c.Name;
    }
}

TEST_F(CustomEventManagerTest, EventsAreStampedWithTheEngineClock) {
    game.engine.AdvanceSeconds(2.0);
    game.gameManager->PauseGame();  // real time goes on while paused
    game.engine.AdvanceSeconds(1.0);
    events->SendIdleExited(0);
    EXPECT_NEAR(game.analytics->Events().back().Time, game.engine.GetTime().RealTime(), 1e-9);
    // 2 seconds running plus 1 second paused gives 3.0. The tolerance is wider here than in the
    // check above, which compares with the engine's own clock.
    EXPECT_NEAR(game.analytics->Events().back().Time, 3.0, 0.02);
}

// Five calls leave four records: the attribution call for level 20 adds one between the two
// completions, while the one for level 21 adds none.
TEST_F(CustomEventManagerTest, LevelReportsAndAttributionEvents) {
    events->SendLevelCompleted(20);
    events->SendAttributionEvents(20);
    events->SendLevelCompleted(21);
    events->SendAttributionEvents(21);
    events->SendLevelFailed(21);

    const auto& sent = game.analytics->Events();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].Kind, platform::AnalyticsEventKind::LevelComplete);
    EXPECT_EQ(sent[0].LevelNumber, 20);
    EXPECT_EQ(sent[1].Kind, platform::AnalyticsEventKind::Attribution);
    EXPECT_EQ(sent[1].Name, "h2kw7n");
    EXPECT_EQ(sent[2].Kind, platform::AnalyticsEventKind::LevelComplete);
    EXPECT_EQ(sent[2].LevelNumber, 21);
    EXPECT_EQ(sent[3].Kind, platform::AnalyticsEventKind::LevelFail);
}

TEST(CustomEventManagerWithoutSink, DropsReportsQuietly) {
    GameFixture game;
    // The sink is taken away before the manager is added and started. The fixture's recorder still
    // exists, so its empty list can show that nothing arrived.
    GameServices::Of(game.engine).SetAnalyticsSink(nullptr);
    auto& events = game.Add<CustomEventManager>();
    game.gameManager->CustomEventManager = &events;
    game.Start();
    game.gameManager->StartGame();
    events.SendIdleExited(5);
    EXPECT_TRUE(game.analytics->Events().empty());
}

}  // namespace
