// The game's state dump shows the run doll once the player manager has one.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"

using namespace app;

TEST(DollDumpMemberTest, TheDumpCarriesTheLevelsDollOnlyWhileTheGameHasOne) {
    // One second of play is enough for the level to become active and hand over its doll, and the
    // engine stays usable through run.app afterwards.
    auto run = test_support::RunProgram({"--headless", "--seconds", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    platform::Engine& engine = *run.app->GetEngine();
    GameManager* game = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->PlayerManager, nullptr);
    Player* player = game->PlayerManager->CurrentPlayer;
    ASSERT_NE(player, nullptr) << "the active level handed its doll to the player manager";
    // This host was never started: DumpState reads what it needs from the engine it is given, so a
    // new host can describe a game that another one set up.
    DollClubHost host;
    nlohmann::ordered_json standing;
    host.DumpState(engine, standing);
    ASSERT_TRUE(standing.contains("doll"));
    EXPECT_EQ(standing["doll"]["position"].dump(), "[0.0,0.0,0.0]") << "at the level's doll start";
    EXPECT_EQ(standing["doll"]["hp"], 10);
    EXPECT_EQ(standing["doll"]["run"], "waiting");
    // Members already there keep their places: the doll comes last.
    EXPECT_EQ((--standing.end()).key(), "doll");

    // Losing the foot costs 2 hit points, so the next dump shows 10 - 2 = 8.
    player->DestroyBodyPart(BodyParts::RightLeg, BodyPartArea::Foot);
    nlohmann::ordered_json cut;
    host.DumpState(engine, cut);
    EXPECT_EQ(cut["doll"]["hp"], 8);

    // Only the pointer is cleared, while the doll stays in the scene, so the dump must follow
    // CurrentPlayer.
    game->PlayerManager->CurrentPlayer = nullptr;
    nlohmann::ordered_json without;
    host.DumpState(engine, without);
    EXPECT_FALSE(without.contains("doll"));
    EXPECT_EQ(without.items().begin().key(), standing.items().begin().key());
}
