// The level's doll in the running game: what she asks of the camera and the HUD reaches them.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "core/GameManager.h"
#include "doll/DollCamera.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "input/CameraManager.h"
#include "input/HudPanel.h"
#include "platform/engine/Engine.h"
#include "ui/UIManager.h"

namespace {

class DollWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        run = app::test_support::RunProgram({"--headless", "--seconds", "1"});
        ASSERT_EQ(run.status, 0) << run.err;
        game = run.app->GetEngine()->FindObjectOfType<GameManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->PlayerManager->CurrentPlayer, nullptr);
        player = game->PlayerManager->CurrentPlayer;
        ASSERT_NE(game->CameraManager, nullptr);
    }

    app::test_support::Run run;
    GameManager* game = nullptr;
    Player* player = nullptr;
};

TEST_F(DollWiringTest, TheDollsCameraCallsMoveTheGamesCamera) {
    const struct {
        DollCameraOption option;
        const char* name;
    } cases[] = {{DollCameraOption::BodyResize, "BodyResize"},
                 {DollCameraOption::SkillDoor, "SkillDoor"},
                 {DollCameraOption::InGame, "InGame"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DollCamera::TranslateCamera(game, c.option, 0.5f);
        EXPECT_EQ(game->CameraManager->CurrentOptionName(), c.name);
    }
    DollCamera::SetCanFollowPlayer(game, false);
    EXPECT_FALSE(game->CameraManager->CanFollowPlayer);
    DollCamera::SetCanFollowPlayer(game, true);
    EXPECT_TRUE(game->CameraManager->CanFollowPlayer);
}

TEST_F(DollWiringTest, EveryThirdSkinPickUpRaisesTheHudsScoreSliderAndALossLowersIt) {
    const auto* hud = game->UIManager->GetPanelAs<HudPanel>(Panels::Hud);
    ASSERT_NE(hud, nullptr);
    for (int i = 0; i < 6; ++i) player->UpdateSkin(SkinUpdate::Increase);
    EXPECT_EQ(hud->SliderValue(), 2.0f);
    player->UpdateSkin(SkinUpdate::Decrease);
    EXPECT_EQ(hud->SliderValue(), 1.0f);
}

}  // namespace

namespace {

// Back to the menu after a run (what the level's end will ask for): a fresh doll of the level
// stands at the start again, the camera on its menu set-up, the menu on screen.
TEST_F(DollWiringTest, BackToTheMenuTheLevelsDollStandsAtTheStartAgain) {
    platform::Engine& engine = *run.app->GetEngine();
    game->StartGame();
    engine.StepFrames(6 * 60);
    ASSERT_GT(game->PlayerManager->CurrentPlayer->GetTransform().Position().z, 5.0f);
    game->ResetToMainMenu();
    engine.StepFrames(2);
    app::DollClubHost host;
    nlohmann::ordered_json dump;
    host.DumpState(engine, dump);
    EXPECT_EQ(dump["panels"], (nlohmann::json{"MainMenu"}));
    EXPECT_EQ(dump["camera"]["option"], "Starting");
    ASSERT_TRUE(dump.contains("doll"));
    EXPECT_EQ(dump["doll"]["run"], "waiting");
    EXPECT_EQ(dump["doll"]["position"].dump(), "[0.0,0.0,0.0]");
    EXPECT_EQ(dump["doll"]["hp"], 10);
}

}  // namespace
