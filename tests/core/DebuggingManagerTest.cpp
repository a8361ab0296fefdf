/*
 * Runs the start-up once with the console switched on in the remote config and once with an empty
 * config, which must leave it off.
 */
#include <gtest/gtest.h>

#include "core/DebuggingManager.h"
#include "core/GameFixture.h"
#include "services/RemoteConfigManager.h"

namespace {

class DebuggingManagerTest : public ::testing::TestWithParam<bool> {};

TEST_P(DebuggingManagerTest, TheRemoteSwitchDecidesTheConsoleAtStart) {
    GameFixture game;
    // Config, references and subscription all come before Start, since the switch is read and the
    // event raised during the start-up.
    game.SetRemoteConfig(GetParam() ? R"({"IsVorpexOn":true})" : "{}");
    game.gameManager->RemoteConfigManager = &game.Add<Brevan::RemoteConfig::RemoteConfigManager>();
    DebuggingManager& debugging = game.Add<DebuggingManager>();
    game.gameManager->DebuggingManager = &debugging;
    int enabled = 0;
    debugging.OnDebugConsoleEnabled.Subscribe([&] { ++enabled; });
    game.Start();
    EXPECT_EQ(debugging.IsDebugConsoleOn(), GetParam());
    EXPECT_EQ(enabled, GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switch, DebuggingManagerTest, ::testing::Bool());

}  // namespace
