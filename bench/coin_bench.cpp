// bench-links: dollclub_game
// What one coin costs the game: PlayerManager::CoinCountUpdated (record to JSON, set in the store,
// flush one SQLite transaction) on the real preference store in a temporary folder, next to a bare
// SQLite commit of the same bytes (raw sqlite3 API, the store's table layout and journal settings).
// BM_CoinCountUpdatedAgainstABareCommit runs the two in turn in one loop and reports their ratio.
// Run: coin_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "core/PlayerData.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"
#include "support/SqliteBench.h"

namespace {

std::filesystem::path StoreFile(const bench::TempFolder& folder) {
    return folder.Path() / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME;
}

// The game manager with its record converter and player manager, saving into the real store in
// `folder`; set up and started (the first-run record is stored).
struct CoinGame {
    platform::Engine engine;
    GameManager* gameManager = nullptr;
    PlayerManager* players = nullptr;

    explicit CoinGame(const bench::TempFolder& folder) {
        GameServices::Of(engine).SetPreferenceStore(
            std::make_shared<platform::SqlitePreferenceStore>(StoreFile(folder)));
        platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
        root.SetActive(false);
        gameManager = &root.AddComponent<GameManager>();
        gameManager->JsonConverter = &root.AddComponent<JsonConverter>();
        players = &root.AddComponent<PlayerManager>();
        gameManager->PlayerManager = players;
        root.SetActive(true);
    }
};

void BM_CoinCountUpdated(benchmark::State& state) {
    platform::DebugLog::SetEchoToStderr(false);
    bench::TempFolder folder("dollclub-coin-bench");
    CoinGame game(folder);
    PlayerManager& players = *game.players;

    int amount = 1;
    for (auto _ : state) {
        players.CoinCountUpdated(amount);
        amount = -amount;  // the total goes 1, 0, 1, ...: every save is a real change
    }
    state.counters["bytes"] =
        static_cast<double>(platform::ToJson(game.gameManager->JsonConverter->PlayerData).size());
}

void BM_BareSqliteCommitOfThePlayerRecord(benchmark::State& state) {
    bench::TempFolder folder("dollclub-coin-bench");
    PlayerData record = PlayerData::FirstRun();
    record.CoinCount = 1;
    const std::string one = platform::ToJson(record);
    record.CoinCount = 0;
    bench::RunBareSqliteCommits(state, StoreFile(folder), false, {one, platform::ToJson(record)});
}

// The two above in one loop, in turn: their ratio as the counter "save_over_commit".
void BM_CoinCountUpdatedAgainstABareCommit(benchmark::State& state) {
    platform::DebugLog::SetEchoToStderr(false);
    bench::TempFolder folder("dollclub-coin-bench");
    bench::TempFolder bareFolder("dollclub-coin-bench");
    CoinGame game(folder);
    PlayerManager& players = *game.players;

    PlayerData record = PlayerData::FirstRun();
    record.CoinCount = 1;
    const std::vector<std::pair<std::string, std::string>> one = {{"PlayerData", platform::ToJson(record)}};
    record.CoinCount = 0;
    const std::vector<std::pair<std::string, std::string>> zero = {{"PlayerData", platform::ToJson(record)}};
    bench::BareSqliteFile bare(StoreFile(bareFolder), state);
    int amount = 1;
    bool bareOne = true;
    bench::RunSaveAgainstBareCommit(
        state,
        [&] {
            players.CoinCountUpdated(amount);
            amount = -amount;
        },
        [&] {
            bare.Commit(bareOne ? one : zero);
            bareOne = !bareOne;
        });
}

BENCHMARK(BM_CoinCountUpdated);
BENCHMARK(BM_BareSqliteCommitOfThePlayerRecord);
BENCHMARK(BM_CoinCountUpdatedAgainstABareCommit)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
