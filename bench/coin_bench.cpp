// bench-links: dollclub_game
// What one coin costs the game: PlayerManager::CoinCountUpdated (record to JSON, set in the store,
// flush one SQLite transaction) on the real preference store in a temporary folder, next to a bare
// SQLite commit of the same bytes (raw sqlite3 API, the store's table layout and journal settings).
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


void BM_CoinCountUpdated(benchmark::State& state) {
    platform::DebugLog::SetEchoToStderr(false);
    bench::TempFolder folder("dollclub-coin-bench");
    platform::Engine engine;
    GameServices::Of(engine).SetPreferenceStore(
        std::make_shared<platform::SqlitePreferenceStore>(StoreFile(folder)));
    platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
    root.SetActive(false);
    GameManager& gameManager = root.AddComponent<GameManager>();
    gameManager.JsonConverter = &root.AddComponent<JsonConverter>();
    PlayerManager& players = root.AddComponent<PlayerManager>();
    gameManager.PlayerManager = &players;
    root.SetActive(true);  // start-up: the first-run record is stored

    int amount = 1;
    for (auto _ : state) {
        players.CoinCountUpdated(amount);
        amount = -amount;  // the total goes 1, 0, 1, ...: every save is a real change
    }
    state.counters["bytes"] =
        static_cast<double>(platform::ToJson(gameManager.JsonConverter->PlayerData).size());
}

void BM_BareSqliteCommitOfThePlayerRecord(benchmark::State& state) {
    bench::TempFolder folder("dollclub-coin-bench");
    PlayerData record = PlayerData::FirstRun();
    record.CoinCount = 1;
    const std::string one = platform::ToJson(record);
    record.CoinCount = 0;
    bench::RunBareSqliteCommits(state, StoreFile(folder), false, {one, platform::ToJson(record)});
}

BENCHMARK(BM_CoinCountUpdated);
BENCHMARK(BM_BareSqliteCommitOfThePlayerRecord);

}  // namespace

BENCHMARK_MAIN();
