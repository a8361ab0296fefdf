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
// A damaged file is salvaged before it goes: every row that can still be read (row by row, skipping
// damaged pages and values) is copied into the fresh store, and one line logs which keys were
// salvaged and which were lost (names and counts, never values).
// A file that can be read but not written (a read-only folder, a -wal path that is blocked, a full
// disk) is opened read-only: its values are there as usual, SaveProblem() says why nothing can be
// saved, and Flush returns false without ever writing. A file that cannot be reached at all (a folder
// in its place, a folder that does not exist) is left as it is: the store then runs in memory only.
// Either way the file is never touched and one line is logged.
// A link in place of the file (or of its -wal, -shm or -journal) is never followed: writing through
// it would change a file outside the data folder. The store then runs in memory only, says so in
// SaveProblem() and one log line, and leaves the link and what it points to alone.
// Options::ReadOnlyBecause opens an existing file read-only on purpose (another game is using the
// folder): its rows are shown, nothing is written.
// A row holding what is no preference (a REAL, an integer past 32 bits, bytes that are not UTF-8;
// a BLOB of UTF-8 text reads as that text) is kept aside as text under "<key>.corrupt" (see
// PreferenceStore::KeepAside) and the key itself is removed, so nothing replaces it unkept.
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

#include <vector>

#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SqliteRowReader.h"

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
        // The SQLite VFS to open the file with; nullptr for the default. Tests register one that
        // fails writes like a full disk.
        const char* VfsName = nullptr;
        // Set: the file is only read, never written, and this is why (in words for the player:
        // another game holds the data folder). Its progress is shown; nothing is saved.
        std::optional<std::string> ReadOnlyBecause;
        // A test hook for the kill soak: the process kills itself (SIGKILL) right after this many
        // commits, the moment a crash finds the most just written; 0 never.
        int KillAfterCommit = 0;
    };

    // Opens the file, creating it when absent; never throws and never fails (see above).
    explicit SqlitePreferenceStore(std::filesystem::path file);
    SqlitePreferenceStore(std::filesystem::path file, Options options);
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& File() const { return mFile; }
    // False when the store cannot write its file: read-only, or in memory only.
    bool IsPersistent() const { return mDb != nullptr; }
    // Why changes cannot be saved, in words for the player ("the disk is full"): set while the file is
    // open read-only or in memory, and while flushes fail (cleared by the next one that succeeds).
    std::optional<std::string> SaveProblem() const override;
    // Where a bad file found at open was moved, if one was.
    const std::optional<std::filesystem::path>& MovedAsideTo() const { return mMovedAsideTo; }
    // Transactions committed by this store since it opened (the schema of a new file is not counted).
    int CommitCount() const { return mCommitCount; }

protected:
    bool WriteChanges(const ChangeSet& changes) override;

private:
    enum class OpenOutcome { Ok, BadContent, Unreachable };
    struct ProbeResult {
        bool Readable = false;
        std::vector<SqliteRowReader::Row> Rows;
    };
    OpenOutcome Probe(std::string& error, ProbeResult& probe);  // read-only look at an existing file
    OpenOutcome TryOpen(std::string& error);                    // the store's own read-write connection
    bool PrepareStatements(std::string& error);
    void CloseDb();
    bool MoveAside();
    void OpenReadOnly(const std::string& error, bool exists, const ProbeResult& probe);
    void RecoverBadFile(const std::string& why);
    void AdoptRows(std::vector<SqliteRowReader::Row> rows, bool changed);
    void LogFlushFailure(const std::string& what);
    // The link in place of the file or one of its side files, if there is one.
    std::optional<std::filesystem::path> LinkInPlace() const;
    void OpenOnPurposeReadOnly(const std::string& why);

    std::filesystem::path mFile;
    Options mOptions;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::optional<std::filesystem::path> mMovedAsideTo;
    int mCommitCount = 0;
    int mOpenRc = 0;                           // SQLite's code for a failed read-write open
    bool mFoundDamage = false;                 // the bad file found at open is a damaged store
    std::optional<std::string> mOpenProblem;   // set for the whole run: read-only or in memory
    std::optional<std::string> mFlushProblem;  // set while flushes fail
    bool mFlushFailureLogged = false;
};

}  // namespace platform
