// The overlay's notice that progress cannot be saved, over the real SQLite store on a disk that
// fills up mid-run and then has room again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameOverlayBuilder.h"
#include "content/GameSceneBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "core/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FullDiskVfs.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"

namespace {

TEST(SaveProblemNotice, ShowsWhileSavesFailAndGoesWhenTheyWorkAgain) {
    platform::DebugLog::SetEchoToStderr(false);
    // Declared before the engine and so destroyed after it, which keeps the folder with the
    // database file in place while the engine exists.
    platform::testing::TempFolder folder;
    // A reference to the switch itself, so assigning to full below changes what the file system
    // reports to SQLite. It works because the store is opened with this VFS by name.
    bool& full = platform::testing::FullDiskVfs::Full();
    platform::Engine engine;
    GameServices::Of(engine).SetPreferenceStore(std::make_shared<platform::SqlitePreferenceStore>(
        folder / "prefs.sqlite3",
        platform::SqlitePreferenceStore::Options{.VfsName = platform::testing::FullDiskVfs::NAME}));
    engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [](platform::Scene& scene) { GameSceneBuilder::Build(scene); });
    engine.LoadSceneAdditiveAsync(SceneLoader::GAME_SCENE);
    engine.StepFrames(2);
    platform::Scene* scene = engine.GetScene(SceneLoader::GAME_SCENE);
    ASSERT_NE(scene, nullptr);
    GameManager* game = scene->FindObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->JsonConverter, nullptr);
    const platform::GameObject* panel = scene->Find(GameOverlayBuilder::SAVE_PROBLEM_PANEL);
    const platform::GameObject* label = scene->Find(GameOverlayBuilder::SAVE_PROBLEM_LABEL);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy());

    // Switched only after the scene is up, so start-up runs with room on the disk and the panel is
    // checked hidden first.
    full = true;
    game->JsonConverter->PlayerData.CoinCount += 10;  // a change, so the save has something to write
    game->JsonConverter->SavePlayerData();
    // The panel is checked one frame after the save, which gives the overlay a chance to pick up
    // the result.
    engine.StepFrames(1);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), "Progress cannot be saved: the disk is full");

    full = false;
    // The coin count is not changed again: with room on the disk, simply saving once more must be
    // enough to hide the panel.
    game->JsonConverter->SavePlayerData();
    engine.StepFrames(1);
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

}  // namespace
