#pragma once
// The preference store kept in one SQLite file (one file per player, under the data folder).
//
// Opening loads every row into memory; after that only Flush touches the file, writing all changes
// as one transaction. Once Flush returns true the values survive the process being killed at any
// moment (see the journal settings in the .cpp); a kill during Flush leaves either all of that flush
// or none of it.
//
// A file that is not a valid store (not an SQLite database, damaged, or another schema) is never
// fatal: it is renamed to "<file>.corrupt-<UTC time>" (with its -wal/-shm/-journal files, so the copy
// still opens in the sqlite3 shell), a line is logged, and a fresh store starts at the same path.
// A file that cannot be reached at all (no permission, a folder in its place, locked by another
// process for too long) is left as it is: the store then runs in memory only, logs why, and every
// Flush returns false — progress of that session is not saved, but nothing stored is touched.
//
// File layout, readable with the sqlite3 shell:
//   PRAGMA application_id = 0x446F6C6C ("Doll"), PRAGMA user_version = 1,
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID
// `value` has no declared type, so SQLite keeps each value's own kind: INTEGER for SetInt, TEXT for
// SetString (SELECT key, typeof(value), value FROM prefs).
//
// The folder must exist (DataFolder::Prepare); the file is created in it when absent.
// Lifetime: the destructor flushes pending changes and closes the file. Not thread-safe; one store
// per file per process. Another process (the prefs tool) may open the same file: a write waits up to
// a few seconds for the other's transaction, neither sees the other's changes before it reopens, and
// each Flush writes only the keys its own store changed.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "prefs.sqlite3";
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt-";

    struct Options {
        // false: a flushed value survives a crash of the process (and power loss never damages the
        // file, but may undo the last flushes). true: also survives power loss, at one fsync per Flush.
        bool SyncEveryFlush = false;
    };

    // Opens the file, creating it when absent; never throws and never fails (see above).
    explicit SqlitePreferenceStore(std::filesystem::path file);
    SqlitePreferenceStore(std::filesystem::path file, Options options);
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& File() const { return mFile; }
    // False when the store runs in memory only because the file could not be opened or created.
    bool IsPersistent() const { return mDb != nullptr; }
    // Where a bad file found at open was moved, if one was.
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return mMovedAsideTo; }
    // Transactions committed by this store since it opened (the schema of a new file is not counted).
    int CommitCount() const { return mCommitCount; }

protected:
    bool WriteChanges(const ChangeSet& changes) override;

private:
    enum class OpenOutcome { Ok, BadContent, Unreachable };
    OpenOutcome Probe(std::string& error);    // read-only look at an existing file
    OpenOutcome TryOpen(std::string& error);  // the store's own read-write connection
    bool PrepareStatements(std::string& error);
    void CloseDb();
    bool MoveAside();
    void LogFlushFailure(const std::string& what);

    std::filesystem::path mFile;
    Options mOptions;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::optional<std::filesystem::path> mMovedAsideTo;
    int mCommitCount = 0;
    bool mFlushFailureLogged = false;
};

}  // namespace platform
