/*
 * Runs the game on real files in temporary folders and checks what is read, what is written and
 * what is reported when progress cannot be saved. RunGameOn builds an engine, opens the data
 * folder, plays the start of a game and lets everything go on return, so that a test can open the
 * files afresh. The other tests ask GameServices directly, without a game, for its store, its
 * problem and the text meant for the player.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "platform/engine/Engine.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/util/DebugLog.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

namespace {

using platform::testing::ReadLines;
using platform::testing::TempFolder;
using platform::testing::WriteFile;

// One game run on the program's services in `folder`; returns the tip per level it was configured with.
int RunGameOn(const TempFolder& folder, const std::filesystem::path& remoteConfigFile) {
    // Local on purpose: the engine is gone when the function returns, and the caller can then
    // reopen the files the run left behind.
    platform::Engine engine;
    // The folder is opened before any component exists, so whatever the components read or write
    // on starting already goes there.
    GameServices::Of(engine).OpenDataFolder(folder.Path(), remoteConfigFile);
    platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
    // The root stays inactive while components are added and linked, so that they do not start
    // with links still null; it is switched on once all are set.
    root.SetActive(false);
    GameManager& gm = root.AddComponent<GameManager>();
    auto& config = root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
    gm.RemoteConfigManager = &config;
    gm.JsonConverter = &root.AddComponent<JsonConverter>();
    gm.CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
    root.SetActive(true);
    gm.StartGame();
    return config.GetTipMoneyPerLevel();
}

TEST(GameServices, TheDataFolderHoldsTheStoreTheAnalyticsLogAndTheRemoteValues) {
    platform::DebugLog::SetEchoToStderr(false);
    TempFolder folder;
    WriteFile(folder / "remote-config.json", R"({"TipMoneyPerLevel":50})");

    // The empty path names no separate file, so the value 50 has to come from the
    // remote-config.json in the folder.
    EXPECT_EQ(RunGameOn(folder, {}), 50);

    // A second store on the same file shows that the values reached the disk and were not merely
    // held in memory by the run.
    platform::SqlitePreferenceStore reopened(folder / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME);
    EXPECT_EQ(reopened.GetString("TipBoxData"), "{\"CurrentTipValue\":0}");
    EXPECT_NE(reopened.GetString("PlayerData").find("\"LevelNumber\":1"), std::string::npos);
    const auto lines = ReadLines(folder / "analytics.jsonl");
    // Fatal, because the next line reads the first element; one started level must give exactly
    // one event.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"kind\":\"level_start\""), std::string::npos);
}

TEST(GameServices, AGivenRemoteConfigFileIsReadInsteadOfTheFolders) {
    platform::DebugLog::SetEchoToStderr(false);
    TempFolder folder;
    WriteFile(folder / "remote-config.json", R"({"TipMoneyPerLevel":50})");
    WriteFile(folder / "other.json", R"({"TipMoneyPerLevel":70})");
    // Both files exist with different values, so 70 can only come from the file that was passed
    // in.
    EXPECT_EQ(RunGameOn(folder, folder / "other.json"), 70);
}

TEST(GameServices, WithoutAStoreTheRunIsKeptInMemoryAndSaysSo) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    platform::DebugLogCapture log;
    platform::PreferenceStore& store = GameServices::Of(engine).Preferences();
    store.SetInt("SoundState", 0);
    // The fallback here is 1, so reading 0 proves that the second lookup found the value written
    // through the first.
    EXPECT_EQ(GameServices::Of(engine).Preferences().GetInt("SoundState", 1), 0) << "one store per engine";
    EXPECT_TRUE(log.Contains("not saved"));
    EXPECT_EQ(GameServices::Of(engine).Analytics(), nullptr);
    EXPECT_EQ(GameServices::Of(engine).RemoteConfig().Count(), 0u);
}

}  // namespace

namespace {

TEST(GameServices, SaysWhyProgressIsNotSavedAndWhenThePlayerIsToBeTold) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::DebugLogCapture log;
    using Problem = std::optional<std::string>;
    // Saved and Shown are separate because a run may be unsaved without bothering the player: with
    // no store by design there is a problem, but nothing to show.
    struct Case {
        const char* Name;
        std::function<void(GameServices&, const TempFolder&)> SetUp;
        bool Saved;     // no problem at all
        Problem Shown;  // what the overlay says
    };
    const Case cases[] = {
        {"a data folder that works", [](GameServices& s, const TempFolder& f) { s.OpenDataFolder(f.Path()); },
         true, std::nullopt},
        {"a blocked -wal beside the saved game",
         [](GameServices& s, const TempFolder& f) {
             { platform::SqlitePreferenceStore create(f / "prefs.sqlite3"); }
             // The block above has closed its store, so the database file already exists. SQLite
             // keeps its write-ahead log under this name, and a directory in that place stops it
             // from opening the log.
             std::filesystem::create_directory(f / "prefs.sqlite3-wal");
             s.OpenDataFolder(f.Path());
         },
         false, Problem("the data folder is read-only")},
        {"no store by design", [](GameServices&, const TempFolder&) {}, false, std::nullopt},
        {"a data folder that could not be used",
         [](GameServices& s, const TempFolder&) { s.SetUnsavedReason("the data folder cannot be used"); },
         false, Problem("the data folder cannot be used")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        platform::Engine engine;
        GameServices& services = GameServices::Of(engine);
        c.SetUp(services, folder);
        // Called for its effect and not its result: the store is requested, as a game would do,
        // before the problem is read.
        services.Preferences();
        EXPECT_EQ(!services.SaveProblem().has_value(), c.Saved);
        EXPECT_EQ(services.SaveProblemToShow(), c.Shown);
    }
}

}  // namespace
