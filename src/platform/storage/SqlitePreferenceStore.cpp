// The SQLite preference store.
//   Helpers ............ error classes, one-row queries, moved-aside names
//   Inspect ............ the read-only check of a file: identity, schema, pages, rows
//   Opening ............ constructor, read-only probe
//   Read-only .......... a file that can be read but not written: its rows, and why nothing is saved
//   Salvage ............ a damaged file: its readable rows go into the fresh store; odd values aside
//   Read-write open .... the store's own connection with the journal settings
//   Moving aside ....... renaming a bad file and its side files
//   Flush .............. WriteChanges: one transaction per flush
#include "platform/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <sys/statvfs.h>

#include <csignal>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/storage/BrowserStorage.h"
#include "platform/storage/SqliteRowReader.h"
#include "platform/util/DebugLog.h"

namespace platform {
namespace {

constexpr int APPLICATION_ID = 0x446F6C6C;  // "Doll": tells our files from other SQLite files
constexpr int SCHEMA_VERSION = 1;
constexpr int BUSY_TIMEOUT_MS = 3000;
constexpr const char* SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};
#ifdef __EMSCRIPTEN__
constexpr const char* JOURNAL_MODE_PRAGMA = "PRAGMA journal_mode=DELETE";
constexpr const char* JOURNAL_MODE = "delete";
#else
constexpr const char* JOURNAL_MODE_PRAGMA = "PRAGMA journal_mode=WAL";
constexpr const char* JOURNAL_MODE = "wal";
#endif

// The codes that mean "what is in the file is not a store": only these move the file aside. Any other
// failure (permissions, locks, I/O) says nothing about the content, so the file must stay put.
bool IsBadContent(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Quote(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " [code " + std::to_string(rc) + "]";
}

// Runs a statement that returns at most one interesting first column of its first row.
int QueryFirst(sqlite3* db, const char* sql, std::string* text, std::int64_t* number) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (text != nullptr) {
            const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *text = chars != nullptr ? chars : "";
        }
        if (number != nullptr) *number = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Bytes as stored, embedded NULs included.
std::string ColumnString(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

bool AnyExists(const std::filesystem::path& base) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return true;
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        std::filesystem::path side = base;
        side += suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(side, ec))) return true;
    }
    return false;
}

// ---- Inspect -------------------------------------------------------------------------------------

enum class Verdict { Store, Fresh, Bad, Failed };

struct Inspection {
    Verdict Result = Verdict::Failed;
    std::string Error;
    int Rc = SQLITE_OK;
    // Bad because the file is damaged (not because it is another program's or another version's):
    // its rows are worth salvaging.
    bool Damaged = false;
    std::vector<SqliteRowReader::Row> Rows;
};

// Reads the file's identity, schema, every page and every row. Only reads.
Inspection Inspect(sqlite3* db) {
    Inspection result;
    auto failed = [&](int rc, const std::string& what) {
        result.Rc = rc;
        result.Error = what + ": " + ErrorText(db, rc);
        // A header whose schema format SQLite does not know comes back as a plain error, but says as
        // surely as a malformed page that the file is damaged: no SQLite ever wrote such a store.
        const bool unknownFormat =
            (rc & 0xff) == SQLITE_ERROR && db != nullptr &&
            std::string(sqlite3_errmsg(db)).find("unsupported file format") != std::string::npos;
        result.Damaged = IsBadContent(rc) || unknownFormat;
        result.Result = result.Damaged ? Verdict::Bad : Verdict::Failed;
        return result;
    };
    auto bad = [&](const std::string& what) {
        result.Error = what;
        result.Result = Verdict::Bad;
        return result;
    };

    std::int64_t objects = 0, applicationId = 0, version = 0;
    int rc;
    if ((rc = QueryFirst(db, "SELECT count(*) FROM sqlite_master", nullptr, &objects)) != SQLITE_OK ||
        (rc = QueryFirst(db, "PRAGMA application_id", nullptr, &applicationId)) != SQLITE_OK ||
        (rc = QueryFirst(db, "PRAGMA user_version", nullptr, &version)) != SQLITE_OK) {
        return failed(rc, "reading the schema");
    }
    if (objects == 0 && applicationId == 0 && version == 0) {
        result.Result = Verdict::Fresh;  // a new or empty file
        return result;
    }
    if (applicationId != APPLICATION_ID) {
        return bad("an SQLite file of another program (application id " + std::to_string(applicationId) +
                   ")");
    }
    if (version != SCHEMA_VERSION) return bad("unknown store version " + std::to_string(version));

    std::vector<std::string> columns;
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "reading the schema");
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) columns.push_back(ColumnString(info, 1));
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return failed(rc, "reading the schema");
    if (columns != std::vector<std::string>{"key", "value"})
        return bad("wrong schema: no table prefs(key, value)");

    // A damaged page may sit where no query of ours would read it until a later write trips on it.
    // The store is a few pages, so checking it all at open is cheap.
    std::string check;
    rc = QueryFirst(db, "PRAGMA quick_check", &check, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "checking the file");
    if (check != "ok") {
        result.Damaged = true;
        // The first problems are enough for the log line; the check may list hundreds.
        std::string first = check.substr(0, 200);
        for (char& c : first) c = c == '\n' ? ' ' : c;
        return bad("damaged: " + first);
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return failed(rc, "reading the values");
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        result.Rows.push_back({ColumnString(select, 0), SqliteRowReader::Read(select, 1)});
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return failed(rc, "reading the values");
    result.Result = Verdict::Store;
    return result;
}

}  // namespace

// ---- Opening -------------------------------------------------------------------------------------

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file)
    : SqlitePreferenceStore(std::move(file), {}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Options options)
    // Absolute, so that SQLite never reads the name as ":memory:" or a "file:" URI.
    : mFile(std::filesystem::absolute(std::move(file)).lexically_normal()), mOptions(options) {
    std::string error;
    if (const auto link = LinkInPlace()) {
        mOpenProblem = "the saved game is a link to another place";
        DebugLog::Log("Preferences: " + Quote(*link) +
                      " is a symbolic link; the game does not follow links out of its data folder, so "
                      "nothing of this session will be saved and the link is left as it is");
        return;
    }
    if (mOptions.ReadOnlyBecause) {
        OpenOnPurposeReadOnly(*mOptions.ReadOnlyBecause);
        return;
    }
    // An existing file is judged first through a read-only connection, which changes nothing: a
    // read-write connection would already clean up side files (it deletes the -wal when it closes,
    // and an invalid -journal when it reads), and a bad file must be moved aside as it was found.
    std::error_code ec;
    const bool exists = std::filesystem::exists(mFile, ec);
    ProbeResult probe;
    OpenOutcome outcome = exists ? Probe(error, probe) : OpenOutcome::Ok;
    if (outcome != OpenOutcome::BadContent) outcome = TryOpen(error);
    if (outcome == OpenOutcome::BadContent) {
        RecoverBadFile(error);
    } else if (outcome == OpenOutcome::Unreachable) {
        OpenReadOnly(error, exists, probe);
    }
}

std::optional<std::filesystem::path> SqlitePreferenceStore::LinkInPlace() const {
    std::error_code ec;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(mFile, ec))) return mFile;
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        std::filesystem::path side = mFile;
        side += suffix;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(side, ec))) return side;
    }
    return std::nullopt;
}

void SqlitePreferenceStore::OpenOnPurposeReadOnly(const std::string& why) {
    mOpenProblem = why;
    std::error_code ec;
    ProbeResult probe;
    std::string error;
    if (std::filesystem::exists(mFile, ec) && Probe(error, probe) == OpenOutcome::Ok && probe.Readable) {
        AdoptRows(std::move(probe.Rows), false);
        DebugLog::Log("Preferences: " + why + ": showing the progress in " + Quote(mFile) +
                      ", read-only; nothing of this session will be saved");
        return;
    }
    DebugLog::Log("Preferences: " + why + "; " + Quote(mFile) +
                  " could not be read either, so this session starts afresh in memory; nothing will be saved");
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (mDb != nullptr && HasUnflushedChanges()) Flush();
    CloseDb();
}

void SqlitePreferenceStore::CloseDb() {
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    mUpsert = nullptr;
    mDelete = nullptr;
    if (mDb != nullptr) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

std::optional<std::string> SqlitePreferenceStore::SaveProblem() const {
    if (mOpenProblem) return mOpenProblem;
    if (mFlushProblem) return mFlushProblem;
    return BrowserStorage::Refusal();
}

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::Probe(std::string& error, ProbeResult& probe) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(mFile.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, mOptions.VfsName);
    OpenOutcome outcome = OpenOutcome::Unreachable;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        Inspection inspection = Inspect(db);
        // Anything but bad content (a hot journal to roll back, a lock) is the read-write open's to judge.
        outcome = inspection.Result == Verdict::Bad ? OpenOutcome::BadContent : OpenOutcome::Ok;
        error = inspection.Error;
        mFoundDamage = inspection.Damaged;
        probe.Readable = inspection.Result == Verdict::Store || inspection.Result == Verdict::Fresh;
        probe.Rows = std::move(inspection.Rows);
    }
    sqlite3_close_v2(db);
    return outcome;
}

// ---- Read-only ---------------------------------------------------------------------------------------

namespace {

// Why saving cannot work, in words for the player; the log line has SQLite's own.
std::string ProblemFor(int rc, const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "the data folder does not exist";
    if (std::filesystem::is_directory(file, ec)) return "a folder stands where the saved game belongs";
    struct statvfs space {};
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || (statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0))
        return "the disk is full";
    switch (primary) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return "the data folder is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is holding the saved game";
        case SQLITE_IOERR:
            return "the data folder cannot be written (disk I/O error)";
        default:
            return "the saved game cannot be opened for writing";
    }
}

// Key names for a log line; a long list is cut short with a count of the rest.
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr std::size_t SHOWN = 20;
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < SHOWN; ++i)
        list += (i == 0 ? "\"" : ", \"") + keys[i] + "\"";
    if (keys.size() > SHOWN) list += " and " + std::to_string(keys.size() - SHOWN) + " more";
    return list;
}

}  // namespace

void SqlitePreferenceStore::OpenReadOnly(const std::string& error, bool exists, const ProbeResult& probe) {
    CloseDb();
    mOpenProblem = ProblemFor(mOpenRc, mFile);
    std::vector<SqliteRowReader::Row> rows;
    bool readable = probe.Readable;
    if (readable) {
        rows = probe.Rows;
    } else if (exists) {
        // The read-only connection needs the -wal and -shm beside the file; when those cannot be
        // made either, a private copy of the file and its -wal shows the same rows.
        std::string copyError;
        std::unique_ptr<SqliteRowReader::Copy> copy = SqliteRowReader::MakeCopy(mFile, false, copyError);
        if (sqlite3* db = copy ? copy->Open() : nullptr) {
            Inspection inspection = Inspect(db);
            readable = inspection.Result == Verdict::Store || inspection.Result == Verdict::Fresh;
            rows = std::move(inspection.Rows);
        }
    }
    if (!readable) {
        DebugLog::Log("Preferences: cannot open " + Quote(mFile) + " (" + error + "; " + *mOpenProblem +
                      "); the file is left untouched and this session keeps preferences in memory only, "
                      "nothing will be saved");
        return;
    }
    DebugLog::Log("Preferences: cannot open " + Quote(mFile) + " for writing (" + error + "); " +
                  *mOpenProblem +
                  ": showing the progress it holds, read-only; nothing of this session "
                  "will be saved and the file is never written");
    AdoptRows(std::move(rows), false);
}

// ---- Salvage -----------------------------------------------------------------------------------------

void SqlitePreferenceStore::RecoverBadFile(const std::string& why) {
    CloseDb();
    SqliteRowReader::Salvage salvage;
    // Only a damaged store is salvaged: another program's file or another version's store is kept
    // aside whole, its rows are not ours to read.
    if (mFoundDamage) {
        std::string copyError;
        // From a copy with its header set right: the damaged file itself is moved aside as it was found.
        std::unique_ptr<SqliteRowReader::Copy> copy = SqliteRowReader::MakeCopy(mFile, true, copyError);
        if (sqlite3* db = copy ? copy->Open() : nullptr) salvage = SqliteRowReader::SalvageRows(db);
    }

    std::vector<std::string> saved;
    for (const SqliteRowReader::Row& row : salvage.Rows) saved.push_back(row.Key);
    std::string summary;
    if (!mFoundDamage) {
        summary = "its rows were left in it";
    } else if (saved.empty() && salvage.LostKeys.empty()) {
        summary = "nothing in it could be read";
    } else {
        summary = "salvaged " + std::to_string(saved.size()) + " key(s) from it";
        if (!saved.empty()) summary += " (" + KeyList(saved) + ")";
        if (!salvage.LostKeys.empty()) {
            summary += "; lost " + std::to_string(salvage.LostKeys.size()) +
                       " whose value could not be read (" + KeyList(salvage.LostKeys) + ")";
        }
    }
    if (salvage.UnreadablePart) summary += "; part of its table could not be read at all";
    if (salvage.SkippedCells > 0)
        summary += "; skipped " + std::to_string(salvage.SkippedCells) + " damaged cell(s) that hold no key";

    if (!MoveAside()) {
        mOpenProblem = "the saved game is damaged and cannot be moved aside";
        DebugLog::Log("Preferences: " + Quote(mFile) + " is not a valid preference store (" + why +
                      ") and could not be moved aside; " + summary +
                      ", shown read-only: nothing of this session will be saved");
        AdoptRows(std::move(salvage.Rows), false);
        return;
    }
    DebugLog::Log("Preferences: " + Quote(mFile) + " is not a valid preference store (" + why +
                  "); moved it aside to " + Quote(*mMovedAsideTo) + " and started a fresh store; " + summary);
    std::string error;
    if (TryOpen(error) != OpenOutcome::Ok) {
        CloseDb();
        mOpenProblem = ProblemFor(mOpenRc, mFile);
        DebugLog::Log("Preferences: cannot open " + Quote(mFile) + " (" + error + "; " + *mOpenProblem +
                      "); this session keeps preferences in memory only, nothing will be saved");
    }
    AdoptRows(std::move(salvage.Rows), true);
    if (mDb != nullptr) Flush();
}

// Takes rows read from a file into memory: as stored values (changed=false: they are in the file
// already) or as changes to write (a fresh file). A value that is no preference is kept aside as text
// under "<key>.corrupt" and the key itself goes, so that nothing replaces it unkept and the next
// start does not keep it aside again.
void SqlitePreferenceStore::AdoptRows(std::vector<SqliteRowReader::Row> rows, bool changed) {
    std::vector<SqliteRowReader::Row> odd;
    for (SqliteRowReader::Row& row : rows) {
        if (!row.Content.Stored) {
            odd.push_back(std::move(row));
        } else if (!changed) {
            LoadStoredValue(std::move(row.Key), std::move(*row.Content.Stored));
        } else if (const int* number = std::get_if<int>(&*row.Content.Stored)) {
            SetInt(row.Key, *number);
        } else {
            SetString(row.Key, std::get<std::string>(*row.Content.Stored));
        }
    }
    for (SqliteRowReader::Row& row : odd) {
        LoadStoredValue(row.Key, row.Content.Aside.value_or(std::string()));
        if (row.Content.Aside) {
            KeepAside(row.Key, "holds " + row.Content.Kind + ", neither a 32-bit integer nor text");
        } else {
            DebugLog::Log("Preferences: key \"" + row.Key + "\" in " + Quote(mFile) +
                          " holds NULL, nothing to keep; dropped it");
        }
        DeleteKey(row.Key);
    }
    if (!odd.empty() && mDb != nullptr && !changed) Flush();
}

// ---- Read-write open ---------------------------------------------------------------------------------

SqlitePreferenceStore::OpenOutcome SqlitePreferenceStore::TryOpen(std::string& error) {
    auto fail = [&](int rc, const std::string& what) {
        mOpenRc = rc;
        mFoundDamage = IsBadContent(rc);
        error = what + ": " + ErrorText(mDb, rc);
        const OpenOutcome outcome = IsBadContent(rc) ? OpenOutcome::BadContent : OpenOutcome::Unreachable;
        CloseDb();
        return outcome;
    };

    int rc =
        sqlite3_open_v2(mFile.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        mOptions.VfsName);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, BUSY_TIMEOUT_MS);

    Inspection inspection = Inspect(mDb);
    if (inspection.Result == Verdict::Bad || inspection.Result == Verdict::Failed) {
        mOpenRc = inspection.Rc;
        mFoundDamage = inspection.Damaged;
        error = inspection.Error;
        CloseDb();
        return inspection.Result == Verdict::Bad ? OpenOutcome::BadContent : OpenOutcome::Unreachable;
    }

    // Durability. In WAL mode a commit appends the transaction's pages, checksummed and ending in a
    // commit frame, to the -wal file with write() before COMMIT returns. From then on the bytes sit in
    // the kernel, which writes them out whether or not our process still lives: a SIGKILL right after
    // Flush loses nothing, at any synchronous level. A kill during the append leaves a frame without
    // its commit mark, which the next open ignores: all of a flush or none of it.
    // synchronous=NORMAL skips the fsync per commit. The game flushes on every coin, and an fsync costs
    // milliseconds on phone flash, a hitch on the main thread. NORMAL only gives up power-loss
    // durability of the latest commits (the file itself is never damaged: checkpoints are synced);
    // SyncEveryFlush chooses FULL for callers who want that too.
    // In the browser the rollback journal: WAL keeps its index in memory shared between connections
    // (a mapped -shm file), which the page's in-memory files cannot share; and the journal is gone
    // after each commit, so the write back to the browser's store copies the one store file, where
    // WAL would copy its whole growing -wal file after every coin.
    std::string mode;
    rc = QueryFirst(mDb, JOURNAL_MODE_PRAGMA, &mode, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "choosing the journal");
    if (mode != JOURNAL_MODE) {
        // Some file systems cannot share the WAL index; the rollback journal is just as crash-safe.
        DebugLog::Log("Preferences: " + Quote(mFile) + " cannot use WAL, using journal mode \"" + mode +
                      "\"");
    }
    rc = sqlite3_exec(mDb, mOptions.SyncEveryFlush ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "setting synchronous");

    if (inspection.Result == Verdict::Fresh) {
        // IF NOT EXISTS: another process may be creating the same file at the same moment.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
            "WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(APPLICATION_ID) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(SCHEMA_VERSION) +
            ";"
            "COMMIT;";
        rc = sqlite3_exec(mDb, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "creating the store");
    }
    if (!PrepareStatements(error)) {
        CloseDb();
        return OpenOutcome::Unreachable;
    }

    AdoptRows(std::move(inspection.Rows), false);
    return OpenOutcome::Ok;
}

bool SqlitePreferenceStore::PrepareStatements(std::string& error) {
    int rc = sqlite3_prepare_v3(mDb, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                                SQLITE_PREPARE_PERSISTENT, &mUpsert, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(mDb, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &mDelete, nullptr);
    }
    if (rc != SQLITE_OK) error = "preparing statements: " + ErrorText(mDb, rc);
    return rc == SQLITE_OK;
}

// ---- Moving aside --------------------------------------------------------------------------------

bool SqlitePreferenceStore::MoveAside() {
    const std::filesystem::path stem = mFile.string() + CORRUPT_SUFFIX + UtcStamp();
    std::filesystem::path target = stem;
    for (int n = 2; AnyExists(target); ++n) target = stem.string() + "-" + std::to_string(n);

    std::error_code ec;
    std::filesystem::rename(mFile, target, ec);
    if (ec) {
        DebugLog::Log("Preferences: could not move " + Quote(mFile) + " aside to " + Quote(target) + ": " +
                      ec.message());
        return false;
    }
    // The side files belong to the bad file; left here they would be replayed into the fresh store.
    for (const char* suffix : SIDE_FILE_SUFFIXES) {
        std::filesystem::path side = mFile;
        side += suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::path sideTarget = target;
        sideTarget += suffix;
        std::filesystem::rename(side, sideTarget, ec);
        if (ec) {
            std::filesystem::remove(side, ec);
            DebugLog::Log("Preferences: could not move " + Quote(side) + " aside; removed it");
        }
    }
    mMovedAsideTo = target;
    return true;
}

// ---- Flush ---------------------------------------------------------------------------------------

void SqlitePreferenceStore::LogFlushFailure(const std::string& what) {
    // The game flushes on every coin: one line per run of failures, not one per coin.
    if (mFlushFailureLogged) return;
    mFlushFailureLogged = true;
    DebugLog::Log("Preferences: could not save to " + Quote(mFile) + " (" + what +
                  (mDb != nullptr ? "); the changes stay in memory and the next flush tries again"
                                  : "); the changes stay in memory for this session only"));
}

bool SqlitePreferenceStore::WriteChanges(const ChangeSet& changes) {
    if (mDb == nullptr) {
        // Read-only or in memory: no write is ever tried, so nothing can harm the file.
        LogFlushFailure("the store file is not open for writing: " + mOpenProblem.value_or("unknown reason"));
        return false;
    }
    int rc = sqlite3_exec(mDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        mFlushProblem = ProblemFor(rc, mFile);
        LogFlushFailure("starting the transaction: " + ErrorText(mDb, rc) + "; " + *mFlushProblem);
        return false;
    }
    auto rollback = [&](const char* step, int code) {
        const std::string text = ErrorText(mDb, code);
        if (mUpsert != nullptr) sqlite3_reset(mUpsert);
        if (mDelete != nullptr) sqlite3_reset(mDelete);
        if (sqlite3_get_autocommit(mDb) == 0) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        mFlushProblem = ProblemFor(code, mFile);
        LogFlushFailure(std::string(step) + ": " + text + "; " + *mFlushProblem);
        return false;
    };

    if (changes.ClearAll) {
        rc = sqlite3_exec(mDb, "DELETE FROM prefs", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rollback("clearing", rc);
    }
    for (const auto& [key, value] : changes.Changes) {
        sqlite3_stmt* stmt = value ? mUpsert : mDelete;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (const int* number = std::get_if<int>(&*value)) {
                sqlite3_bind_int(stmt, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text64(stmt, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return rollback("writing", rc);
    }
    rc = sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rollback("committing", rc);

    ++mCommitCount;
    if (mCommitCount == mOptions.KillAfterCommit) std::raise(SIGKILL);
    mFlushProblem.reset();
    BrowserStorage::Persist();
    if (mFlushFailureLogged) {
        mFlushFailureLogged = false;
        DebugLog::Log("Preferences: saving to " + Quote(mFile) + " works again");
    }
    return true;
}

}  // namespace platform
