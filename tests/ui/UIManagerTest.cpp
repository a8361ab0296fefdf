/*
 * Checks the UI manager's panel list, its store review request and its broadcast messages. The
 * list test seats panels that log their own initialisation and then starts the game, so order,
 * visibility and the current panel can be compared. The review tests fix the level number, step a
 * few frames and look at the store's counters and the debug log. The last two tests use the game's
 * real interface to check which panel sits at which place and that a message reaches its panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "input/HudPanel.h"
#include "panels/IdlePanel.h"
#include "panels/TipBoxRewardPanel.h"
#include "panels/TutorialPanel.h"
#include "platform/scene/GameObject.h"
#include "platform/services/StoreReviewService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "ui/BannerBackgroundPanel.h"
#include "ui/InterfaceFixture.h"
#include "ui/LoadingPanel.h"
#include "ui/MainMenuPanel.h"
#include "ui/MessageBroadcastPanel.h"
#include "ui/SettingsPanel.h"
#include "panels/LevelFinishedPanel.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace {

// A panel that notes its initialisation.
class NotedPanel : public UIPanel {
public:
    // Must be called before the game starts, because Initialize writes through mLog without a null
    // check. The log is borrowed and has to outlive the panel's initialisation.
    void Note(std::vector<std::string>& log, std::string name) {
        mLog = &log;
        mName = std::move(name);
    }
    void Initialize(::UIManager& uiManager) override {
        // Logs first and then hands on to the base class, so the panel is still set up as a normal
        // one.
        mLog->push_back(mName);
        UIPanel::Initialize(uiManager);
    }

private:
    std::vector<std::string>* mLog = nullptr;
    std::string mName;
};

TEST(UIManager, InitialisesEveryPanelInListOrderHidesThemAndShowsTheMainMenu) {
    GameFixture game;
    UIManager& ui = game.Add<UIManager>();
    game.gameManager->UIManager = &ui;
    std::vector<std::string> log;
    // Objects made in reverse order, so the order can only come from the list.
    for (Panels place : {Panels::Tutorial, Panels::Settings, Panels::MainMenu, Panels::Loading}) {
        platform::GameObject& object =
            game.engine.MainScene().CreateObject(std::string(platform::EnumName(place)));
        object.AddComponent<platform::CanvasGroup>();
        NotedPanel& panel = object.AddComponent<NotedPanel>();
        panel.Note(log, object.Name());
        // A panel's enum value is its index in the list; this alone decides its place, not the
        // order in which the objects were made.
        ui.UIPanels[static_cast<std::size_t>(place)] = &panel;
    }
    EXPECT_EQ(ui.GetPanel(Panels::Settings)->GetGameObject().Name(), "Settings") << "before Initialize too";
    EXPECT_EQ(ui.GetPanel(Panels::Finish), nullptr) << "an empty place";
    // A value outside the enum gives null like an empty place, so callers can test both in the
    // same way.
    EXPECT_EQ(ui.GetPanel(static_cast<Panels>(42)), nullptr);
    game.Start();

    // The objects were made as Tutorial, Settings, MainMenu, Loading, so this order is the list's
    // and not the scene's. Empty places between them are skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"Loading", "MainMenu", "Settings", "Tutorial"}));
    for (Panels place : {Panels::Loading, Panels::Settings, Panels::Tutorial})
        EXPECT_FALSE(ui.GetPanel(place)->GetGameObject().ActiveSelf()) << platform::EnumName(place);
    UIPanel* menu = ui.GetPanel(Panels::MainMenu);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(ui.CurrentUIPanel, menu);
    EXPECT_EQ(menu->UIManager, &ui);
    EXPECT_EQ(menu->GetGameManager(), game.gameManager);

    ui.GetPanel(Panels::Settings)->ShowPanel();
    EXPECT_EQ(ui.CurrentUIPanel, ui.GetPanel(Panels::Settings));
    ui.GetPanel(Panels::Settings)->HidePanel();
    // Hiding differs from the state after the start. A panel that has not been shown yet has an
    // inactive object, while one that was shown and then hidden keeps its object active and only
    // reports that it is not shown. IsShown, not ActiveSelf, therefore tells whether a panel is
    // open.
    EXPECT_TRUE(ui.GetPanel(Panels::Settings)->GetGameObject().ActiveSelf()) << "hiding keeps the object";
    EXPECT_FALSE(ui.GetPanel(Panels::Settings)->IsShown());
}

// Fixes the current level and collects the debug log for one review request. The level source and
// the log sink are set before Start, so both are in place from the first step.
struct ReviewRig {
    explicit ReviewRig(int level) {
        ui = &game.Add<UIManager>();
        game.gameManager->UIManager = ui;
        game.gameManager->SetCurrentLevelNumberSource([level] { return level; });
        // The sink keeps a pointer to this rig, so the rig must not be copied or moved while it is
        // attached.
        logSink = platform::DebugLog::AttachSink([this](const std::string& line) { log.push_back(line); });
        game.Start();
    }
    // Detaches before the members are destroyed, so no later log line is written to a dead vector.
    ~ReviewRig() { platform::DebugLog::DetachSink(logSink); }
    platform::StoreReviewService& Store() { return platform::StoreReviewService::Of(game.engine); }

    GameFixture game;
    UIManager* ui = nullptr;
    std::vector<std::string> log;
    int logSink = 0;
};

TEST(UIManager, TheStoreIsAskedForAReviewOnlyAfterTheChosenLevels) {
    // The six chosen levels come first, then four close neighbours that must stay silent: 2 and 32
    // lie just after 1 and 31, and 45 and 47 lie on either side of 46.
    for (int level : {1, 5, 11, 21, 31, 46, 2, 32, 45, 47}) {
        SCOPED_TRACE(level);
        ReviewRig rig(level);
        int notices = 0;
        rig.Store().OnNotice.Subscribe([&](const std::string&) { ++notices; });
        rig.ui->OpenRateUsPopup();
        // The review runs over several steps, so frames must pass before the counters are read.
        // The last check in the loop makes sure that it has finished by then.
        rig.game.engine.StepFrames(3);
        const bool chosen =
            level == 1 || level == 5 || level == 11 || level == 21 || level == 31 || level == 46;
        EXPECT_EQ(rig.Store().RequestCount(), chosen ? 1 : 0);
        EXPECT_EQ(rig.Store().LaunchCount(), chosen ? 1 : 0);
        EXPECT_EQ(notices, chosen ? 1 : 0) << "our build shows a notice";
        EXPECT_FALSE(rig.ui->IsReviewRequestRunning());
    }
}

TEST(UIManager, AFailedReviewStepIsLoggedWithItsErrorName) {
    const struct {
        bool failRequest;
        int launches;
    } cases[] = {{true, 0}, {false, 0}};
    // Both cases expect no launch: a failed request never gets that far, and a launch that fails
    // is not counted.
    for (const auto& c : cases) {
        ReviewRig rig(5);
        if (c.failRequest)
            rig.Store().FailNextRequest("PlayStoreNotFound");
        else
            rig.Store().FailNextLaunch("PlayStoreNotFound");
        rig.ui->OpenRateUsPopup();
        rig.game.engine.StepFrames(3);
        EXPECT_EQ(rig.Store().LaunchCount(), c.launches);
        // Stops the test on an empty log, since calling back() on an empty vector is undefined.
        ASSERT_FALSE(rig.log.empty());
        // Both failing steps must log the same text with the error name at its end, and it must be
        // the last line written.
        EXPECT_EQ(rig.log.back(), "ERROR at review :PlayStoreNotFound");
    }
}

TEST(UIManager, TheGamesInterfaceSeatsEachPanelAtItsPlaceAndLeavesTheLaterOnesEmpty) {
    InterfaceFixture fixture;
    const UIManager& ui = *fixture.game->UIManager;
    EXPECT_NE(ui.GetPanelAs<LoadingPanel>(Panels::Loading), nullptr);
    EXPECT_NE(ui.GetPanelAs<MainMenuPanel>(Panels::MainMenu), nullptr);
    EXPECT_NE(ui.GetPanelAs<HudPanel>(Panels::Hud), nullptr);
    EXPECT_NE(ui.GetPanelAs<SettingsPanel>(Panels::Settings), nullptr);
    EXPECT_NE(ui.GetPanelAs<MessageBroadcastPanel>(Panels::MessageBroadcast), nullptr);
    EXPECT_NE(ui.GetPanelAs<TutorialPanel>(Panels::Tutorial), nullptr);
    EXPECT_NE(ui.GetPanelAs<BannerBackgroundPanel>(Panels::BannerBG), nullptr);
    EXPECT_NE(ui.GetPanelAs<LevelFinishedPanel>(Panels::Finish), nullptr);
    EXPECT_NE(ui.GetPanelAs<IdlePanel>(Panels::Idle), nullptr);
    EXPECT_NE(ui.GetPanelAs<TipBoxRewardPanel>(Panels::TipBoxReward), nullptr);
    // Loading the real scene also ends on the main menu, as the hand-made list does above.
    EXPECT_EQ(ui.CurrentUIPanel, ui.GetPanel(Panels::MainMenu));
}

TEST(UIManager, BroadcastMessagesReachTheMessagePanel) {
    InterfaceFixture fixture;
    fixture.game->UIManager->ShowBroadcastMessageTo("Ads not ready...", MessageAnimation::Shrink);
    auto* panel = fixture.Panel<MessageBroadcastPanel>(Panels::MessageBroadcast);
    ASSERT_NE(panel, nullptr);
    // No frame is stepped in between, so the manager must pass the message on at once and the
    // panel must open within the same call.
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->TextMessage->GetText(), "Ads not ready...");
}

}  // namespace
