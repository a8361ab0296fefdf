// bench-links: platform_storage
// What saving the player's record costs: a ~1.1 KB JSON string set under a key and flushed, next to a
// bare SQLite commit of the same bytes (raw sqlite3 API, same file layout and pragmas).
// Argument 0: synchronous=NORMAL (the store's default); 1: synchronous=FULL (SyncEveryFlush).
// Run: storage_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/JsonRecord.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "support/SqliteBench.h"

namespace {

using platform::JsonField;

// Shaped like the game's player record, with a roster long enough for ~1.1 KB of text.
struct Purchase {
    int Id = 0;
    int PurchaseState = 2;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("Id", &Purchase::Id),
                               JsonField("PurchaseState", &Purchase::PurchaseState));
    }
};

struct Player {
    std::string Name = "Benchmark Doll";
    int LevelNumber = 37;
    int CoinCount = 100000;
    int SelectedPlayerId = 0;
    int SelectedLevelNumber = 4;
    std::vector<Purchase> PlayerPurchaseData;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("Name", &Player::Name),
                               JsonField("LevelNumber", &Player::LevelNumber),
                               JsonField("CoinCount", &Player::CoinCount),
                               JsonField("SelectedPlayerId", &Player::SelectedPlayerId),
                               JsonField("SelectedLevelNumber", &Player::SelectedLevelNumber),
                               JsonField("PlayerPurchaseData", &Player::PlayerPurchaseData));
    }
};

Player MakePlayer() {
    Player player;
    for (int id = 0; id < 34; ++id) player.PlayerPurchaseData.push_back({id, id == 0 ? 0 : 2});
    return player;
}

// Two texts of the same length that differ, so every flush writes a change.
std::vector<std::string> Texts() {
    Player player = MakePlayer();
    std::vector<std::string> texts;
    texts.push_back(platform::ToJson(player));
    player.CoinCount += 1;
    texts.push_back(platform::ToJson(player));
    return texts;
}

std::filesystem::path StoreFile(const bench::TempFolder& folder) { return folder.Path() / "prefs.sqlite3"; }

void BM_StoreSetStringAndFlush(benchmark::State& state) {
    bench::TempFolder folder("dollclub-storage-bench");
    platform::SqlitePreferenceStore store(StoreFile(folder), {.SyncEveryFlush = state.range(0) == 1});
    const std::vector<std::string> texts = Texts();
    std::size_t i = 0;
    for (auto _ : state) {
        store.SetString("PlayerData", texts[i++ & 1]);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.counters["bytes"] = static_cast<double>(texts[0].size());
}

// The whole "coin collected" save: change the record, write it as JSON, store, flush.
void BM_StoreRecordToJsonSetAndFlush(benchmark::State& state) {
    bench::TempFolder folder("dollclub-storage-bench");
    platform::SqlitePreferenceStore store(StoreFile(folder), {.SyncEveryFlush = state.range(0) == 1});
    Player player = MakePlayer();
    for (auto _ : state) {
        player.CoinCount = player.CoinCount == 100000 ? 100001 : 100000;
        store.SetString("PlayerData", platform::ToJson(player));
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}

void BM_BareSqliteCommit(benchmark::State& state) {
    bench::TempFolder folder("dollclub-storage-bench");
    bench::RunBareSqliteCommits(state, StoreFile(folder), state.range(0) == 1, Texts());
}

// Serializing alone, to see what the JSON part of a save costs.
void BM_RecordToJson(benchmark::State& state) {
    Player player = MakePlayer();
    for (auto _ : state) {
        player.CoinCount ^= 1;
        benchmark::DoNotOptimize(platform::ToJson(player));
    }
}

BENCHMARK(BM_StoreSetStringAndFlush)->ArgName("sync_full")->Arg(0)->Arg(1);
BENCHMARK(BM_BareSqliteCommit)->ArgName("sync_full")->Arg(0)->Arg(1);
BENCHMARK(BM_StoreRecordToJsonSetAndFlush)->ArgName("sync_full")->Arg(0)->Arg(1);
BENCHMARK(BM_RecordToJson);

}  // namespace

BENCHMARK_MAIN();
