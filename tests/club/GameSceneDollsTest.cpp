/*
 * Loads the complete game scene through the engine and checks that its managers are connected to
 * each other. An in-memory preference store and a remote config read from text are put in place
 * before the scene is loaded, so the scene starts on them and not on stored settings. Each case
 * pairs one config text with the expected visibility of the debug tool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "club/AreaManager.h"
#include "club/OverdogManager.h"
#include "club/PlayerDollBridge.h"
#include "content/DollBuilder.h"
#include "content/GameSceneBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "doll/DollDataHandler.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "doll/PlayerSerializer.h"
#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

struct ConsoleCase {
    const char* name;
    // Remote config as JSON text; an empty object leaves the console flag unset, which must count
    // as off.
    const char* remote;
    bool toolShown;
};

class GameSceneDollsTest : public ::testing::TestWithParam<ConsoleCase> {};

// The game's scene gives the club real dolls: the serializer under the player manager, the doll
// template, the doll bridge in both club managers; the DollData tool comes on with the console.
TEST_P(GameSceneDollsTest, TheClubReachesRealDollsAndTheDebugToolFollowsTheConsole) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    GameServices& services = GameServices::Of(engine);
    services.SetPreferenceStore(std::make_shared<platform::MemoryPreferenceStore>());
    services.SetRemoteConfigSource(std::make_shared<const platform::RemoteConfigSource>(
        platform::RemoteConfigSource::FromText(GetParam().remote, "test")));
    engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE,
                                [](platform::Scene& scene) { GameSceneBuilder::Build(scene); });
    // The load is asynchronous, so frames have to pass before the scene's objects can be looked
    // up.
    engine.LoadSceneAdditiveAsync(SceneLoader::GAME_SCENE);
    engine.StepFrames(2);
    GameManager* game = engine.FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->PlayerManager->Serializer, nullptr);
    EXPECT_EQ(game->PlayerManager->Serializer->GetGameManager(), game);
    EXPECT_TRUE(engine.Templates().Has(DollBuilder::TEMPLATE));
    // A cast of a pointer gives null for another kind of bridge, so a manager left with a
    // different one fails the check without throwing.
    EXPECT_NE(dynamic_cast<PlayerDollBridge*>(&game->AreaManager->Dolls()), nullptr);
    EXPECT_NE(dynamic_cast<PlayerDollBridge*>(&game->OverdogManager->Dolls()), nullptr);
    // A doll rebuilt by the game's own serializer.
    Player* rebuilt = game->PlayerManager->Serializer->Deserialize(DollData{});
    ASSERT_NE(rebuilt, nullptr);
    // A default record must give a doll with the full 10 hit points.
    EXPECT_EQ(rebuilt->GetHPofDoll(), 10);
    DollDataHandler* tool = nullptr;
    // The argument true includes inactive objects. Without it the search would miss the tool in
    // the "Off" case, where it exists but is switched off.
    for (DollDataHandler* found : engine.FindObjectsOfType<DollDataHandler>(true)) tool = found;
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetGameObject().ActiveInHierarchy(), GetParam().toolShown);
    EXPECT_EQ(tool->PlayerManager, game->PlayerManager);
}

// The last argument names the cases "Off" and "On" in the test output, in place of plain indices.
INSTANTIATE_TEST_SUITE_P(Console, GameSceneDollsTest,
                         ::testing::Values(ConsoleCase{"Off", "{}", false},
                                           ConsoleCase{"On", R"({"IsVorpexOn": true})", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
