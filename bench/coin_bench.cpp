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
#include "platform/scene/Engine.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dollclub-coin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    std::filesystem::path File() const { return mPath / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME; }

private:
    std::filesystem::path mPath;
};

void BM_CoinCountUpdated(benchmark::State& state) {
    platform::DebugLog::SetEchoToStderr(false);
    TempFolder folder;
    platform::Engine engine;
    GameServices::Of(engine).SetPreferenceStore(
        std::make_shared<platform::SqlitePreferenceStore>(folder.File()));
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

void Exec(sqlite3* db, const char* sql, benchmark::State& state) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        state.SkipWithError(sqlite3_errmsg(db));
}

void BM_BareSqliteCommitOfThePlayerRecord(benchmark::State& state) {
    TempFolder folder;
    PlayerData record = PlayerData::FirstRun();
    const std::string texts[2] = {(record.CoinCount = 1, platform::ToJson(record)),
                                  (record.CoinCount = 0, platform::ToJson(record))};
    sqlite3* db = nullptr;
    sqlite3_open_v2(folder.File().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(db, "PRAGMA journal_mode=WAL", state);
    Exec(db, "PRAGMA synchronous=NORMAL", state);
    Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", state);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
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

BENCHMARK(BM_CoinCountUpdated);
BENCHMARK(BM_BareSqliteCommitOfThePlayerRecord);

}  // namespace

BENCHMARK_MAIN();
