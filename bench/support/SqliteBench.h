#pragma once
// Pieces shared by the save benchmarks: a temporary folder for a store file, and the loop of bare
// SQLite commits (raw sqlite3 API, the store's table layout and journal settings) that a store's
// flush is compared against.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class TempFolder {
public:
    explicit TempFolder(const char* prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

inline void Exec(sqlite3* db, const char* sql, benchmark::State& state) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
}

// Each iteration commits one of the texts (alternating, so every commit is a change) under
// "PlayerData" in its own transaction.
inline void RunBareSqliteCommits(benchmark::State& state, const std::filesystem::path& file, bool fullSync,
                                 const std::vector<std::string>& texts) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(db, "PRAGMA journal_mode=WAL", state);
    Exec(db, fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", state);
    Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", state);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ % texts.size()];
        Exec(db, "BEGIN IMMEDIATE", state);
        sqlite3_bind_text(upsert, 1, "PlayerData", -1, SQLITE_STATIC);
        sqlite3_bind_text64(upsert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        Exec(db, "COMMIT", state);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.counters["bytes"] = static_cast<double>(texts.front().size());
}

// A store file written with the raw sqlite3 API, the store's table layout and journal settings: the
// bare commit a save is measured against.
class BareSqliteFile {
public:
    BareSqliteFile(const std::filesystem::path& file, benchmark::State& state) : mState(state) {
        sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Exec(mDb, "PRAGMA journal_mode=WAL", state);
        Exec(mDb, "PRAGMA synchronous=NORMAL", state);
        Exec(mDb, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID", state);
        sqlite3_prepare_v3(mDb, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                           SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr);
    }
    ~BareSqliteFile() {
        sqlite3_finalize(mUpsert);
        sqlite3_close(mDb);
    }
    BareSqliteFile(const BareSqliteFile&) = delete;
    BareSqliteFile& operator=(const BareSqliteFile&) = delete;

    // The texts under their keys in one transaction.
    void Commit(const std::vector<std::pair<std::string, std::string>>& records) {
        Exec(mDb, "BEGIN IMMEDIATE", mState);
        for (const auto& [key, text] : records) {
            sqlite3_bind_text(mUpsert, 1, key.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text64(mUpsert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (sqlite3_step(mUpsert) != SQLITE_DONE) mState.SkipWithError(sqlite3_errmsg(mDb));
            sqlite3_reset(mUpsert);
        }
        Exec(mDb, "COMMIT", mState);
    }

private:
    benchmark::State& mState;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
};

// Each iteration runs the game's save and a bare commit of the same bytes, in turn (which goes first
// alternates), so both see the same machine at the same moment. The benchmark's time is the save's
// (use UseManualTime); the counters are the medians of each, in microseconds, and the ratio
// "save_over_commit" of the medians.
template <typename Save, typename BareCommit>
void RunSaveAgainstBareCommit(benchmark::State& state, Save&& save, BareCommit&& bareCommit) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> saves, commits;
    bool saveFirst = true;
    for (auto _ : state) {
        const auto timed = [](auto&& call) {
            const auto start = Clock::now();
            call();
            return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        };
        double saveUs = 0.0, commitUs = 0.0;
        if (saveFirst) {
            saveUs = timed(save);
            commitUs = timed(bareCommit);
        } else {
            commitUs = timed(bareCommit);
            saveUs = timed(save);
        }
        saveFirst = !saveFirst;
        saves.push_back(saveUs);
        commits.push_back(commitUs);
        state.SetIterationTime(saveUs * 1e-6);
    }
    const auto median = [](std::vector<double>& values) {
        if (values.empty()) return 0.0;
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        return values[values.size() / 2];
    };
    const double saveMedian = median(saves), commitMedian = median(commits);
    state.counters["save_us"] = saveMedian;
    state.counters["bare_commit_us"] = commitMedian;
    state.counters["save_over_commit"] = commitMedian > 0.0 ? saveMedian / commitMedian : 0.0;
}

}  // namespace bench
