// The game's state dump shows the run doll once the player manager has one.
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "content/DollBuilder.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

using namespace app;

TEST(DollDumpMemberTest, TheDumpCarriesTheDollOnlyWhileTheGameHasOne) {
    auto run = test_support::RunProgram({"--headless", "--seconds", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    platform::Engine& engine = *run.app->GetEngine();
    GameManager* game = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->PlayerManager, nullptr);
    DollClubHost host;
    nlohmann::ordered_json before;
    host.DumpState(engine, before);
    EXPECT_FALSE(before.contains("doll"));

    DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
    platform::GameObject* doll =
        game->GetScene().Instantiate(DollBuilder::TEMPLATE, platform::Vector3{0.5f, 0, 2});
    Player* player = doll->GetComponent<Player>();
    player->Initialize(*game);
    game->PlayerManager->CurrentPlayer = player;
    player->DestroyBodyPart(BodyParts::RightLeg, BodyPartArea::Foot);
    nlohmann::ordered_json after;
    host.DumpState(engine, after);
    ASSERT_TRUE(after.contains("doll"));
    EXPECT_EQ(after["doll"]["position"].dump(), "[0.5,0.0,2.0]");
    EXPECT_EQ(after["doll"]["hp"], 8);
    EXPECT_EQ(after["doll"]["run"], "waiting");
    // Members already there keep their places: the doll comes last.
    EXPECT_EQ(after.items().begin().key(), before.items().begin().key());
    EXPECT_EQ((--after.end()).key(), "doll");
}
