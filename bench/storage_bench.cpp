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

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dollclub-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    std::filesystem::path File() const { return mPath / "prefs.sqlite3"; }

private:
    std::filesystem::path mPath;
};

void BM_StoreSetStringAndFlush(benchmark::State& state) {
    TempFolder folder;
    platform::SqlitePreferenceStore store(folder.File(), {.SyncEveryFlush = state.range(0) == 1});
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
    TempFolder folder;
    platform::SqlitePreferenceStore store(folder.File(), {.SyncEveryFlush = state.range(0) == 1});
    Player player = MakePlayer();
    for (auto _ : state) {
        player.CoinCount = player.CoinCount == 100000 ? 100001 : 100000;
        store.SetString("PlayerData", platform::ToJson(player));
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}

void Exec(sqlite3* db, const char* sql, benchmark::State& state) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
}

void BM_BareSqliteCommit(benchmark::State& state) {
    TempFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.File().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(db, "PRAGMA journal_mode=WAL", state);
    Exec(db, state.range(0) == 1 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", state);
    Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", state);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    const std::vector<std::string> texts = Texts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ & 1];
        Exec(db, "BEGIN IMMEDIATE", state);
        sqlite3_bind_text(upsert, 1, "PlayerData", -1, SQLITE_STATIC);
        sqlite3_bind_text64(upsert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        Exec(db, "COMMIT", state);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.counters["bytes"] = static_cast<double>(texts[0].size());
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
