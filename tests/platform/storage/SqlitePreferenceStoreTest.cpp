// SqlitePreferenceStore on real files.
//   Storing ............ reopen, kinds, deletions, one transaction per flush, file layout, sharing
//   Bad files .......... a table of files that are not stores; moved aside, never overwritten, side files
//   Unreachable files .. left alone; the store runs in memory
#include "platform/storage/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "StorageTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::SqlitePreferenceStore;
using platform::testing::ReadFile;
using platform::testing::TempFolder;
using platform::testing::WriteFile;

// A plain SQLite connection to look at the file the way another program would.
class RawDb {
public:
    // sqlite3_open creates a file that is missing, which MakeRawDb relies on to build its
    // databases.
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &mDb); }
    ~RawDb() { sqlite3_close(mDb); }
    // A copy would close the same handle a second time in its destructor.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs every statement in the string in order, stops at the first error and returns its code.
    // Result rows are dropped; use Text to look at one.
    int Exec(const std::string& sql) { return sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr); }
    // First column of the first row as text; "<none>" without a row.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        // A statement that does not compile, for example on a missing table, leaves stmt null, so
        // there is nothing to finalize on this path.
        if (sqlite3_prepare_v2(mDb, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<error>";
        std::string result = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The text belongs to the statement and dies with it, so it is copied into result
            // before sqlite3_finalize. An SQL NULL comes back as a null pointer, which std::string
            // cannot take.
            result = text != nullptr ? text : "<null>";
        }
        // Finalizing also ends the read, so a later call on this connection sees what others have
        // committed in between.
        sqlite3_finalize(stmt);
        return result;
    }

private:
    sqlite3* mDb = nullptr;
};

// Gives each test its own folder and log capture. The stores are locals or temporaries of the test
// body, so they are closed before the folder is removed.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return mFolder / "prefs.sqlite3"; }
    // Each call makes a new store on the same path. Used as a temporary, as in
    // Open()->GetInt(...), the store lives to the end of that full expression and is then closed.
    std::unique_ptr<SqlitePreferenceStore> Open() { return std::make_unique<SqlitePreferenceStore>(File()); }

    TempFolder mFolder;
    platform::DebugLogCapture mLog;
};

TEST_F(SqlitePreferenceStoreTest, NewFileIsCreatedAndEmpty) {
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(std::filesystem::exists(File()));
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->MovedAsideTo().has_value());
    // An ordinary first start is silent; the tests below count log lines and depend on that.
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, FlushedValuesAreReadBackAfterReopening) {
    {
        // The inner scope destroys this store before the next one opens, so the values checked
        // below can come only from the file.
        auto store = Open();
        store->SetString("PlayerData", R"({"Name":"","LevelNumber":1})");
        store->SetInt("SoundState", 0);
        store->SetInt("Min", std::numeric_limits<int>::min());
        store->SetInt("Max", std::numeric_limits<int>::max());
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("PlayerData"), R"({"Name":"","LevelNumber":1})");
    // The fallback 1 differs from the stored 0, so a lost key could not pass for a stored one.
    EXPECT_EQ(store->GetInt("SoundState", 1), 0);
    EXPECT_EQ(store->GetKind("SoundState"), platform::PreferenceKind::Int);
    EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->Keys().size(), 4u);
}

TEST_F(SqlitePreferenceStoreTest, KindChangesArePersisted) {
    {
        auto store = Open();
        store->SetInt("Key", 5);
        store->Flush();
        // The same key changes from Int to String after the Int row was already written, so the
        // second flush has to replace both the value and its type.
        store->SetString("Key", "five");
        store->Flush();
    }
    EXPECT_EQ(Open()->GetKind("Key"), platform::PreferenceKind::String);
}

TEST_F(SqlitePreferenceStoreTest, ClosingFlushesPendingChanges) {
    { Open()->SetInt("DollDataWritten", 1); }
    EXPECT_EQ(Open()->GetInt("DollDataWritten"), 1);
}

TEST_F(SqlitePreferenceStoreTest, DeletionsArePersisted) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        store->SetInt("C", 3);
        store->Flush();
        // B is already in the file by now, so this flush must remove a stored row and not just
        // forget a pending change.
        store->DeleteKey("B");
        store->Flush();
    }
    {
        auto store = Open();
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"A", "C"}));
        // DeleteAll and the new key go into one flush. The old rows A and C must go while D, set
        // after the deletion, survives.
        store->DeleteAll();
        store->SetInt("D", 4);
        store->Flush();
    }
    EXPECT_EQ(Open()->Keys(), std::vector<std::string>{"D"});
}

TEST_F(SqlitePreferenceStoreTest, EveryFlushIsOneTransactionAndAnUnchangedStoreWritesNothing) {
    auto store = Open();
    // 51 new values and the deletion of a key that has never reached the file all wait in memory
    // and are written by a single commit.
    for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetString("PlayerData", "{}");
    store->DeleteKey("key3");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->CommitCount(), 1);
    ASSERT_TRUE(store->Flush());
    // Setting a key to the value it already has is not a change, so the flush succeeds without a
    // commit and the count stays at 1.
    store->SetString("PlayerData", "{}");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->CommitCount(), 1);
    store->SetString("PlayerData", "{\"a\":1}");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->CommitCount(), 2);
}

TEST_F(SqlitePreferenceStoreTest, AnotherConnectionSeesFlushedValuesOnly) {
    auto store = Open();
    RawDb raw(File());
    // The value is pending in the store's memory only, so the second connection finds no row until
    // Flush commits it.
    store->SetInt("SoundState", 1);
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key='SoundState'"), "<none>");
    store->Flush();
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key='SoundState'"), "1");
}

TEST_F(SqlitePreferenceStoreTest, FileLayoutIsReadableWithTheSqliteShell) {
    {
        auto store = Open();
        store->SetInt("SoundState", 1);
        store->SetString("Digits", "42");
        store->Flush();
    }
    RawDb raw(File());
    // In decimal this id is 1148152940, the number that the databases in BadFiles use to pass as
    // this store's own. Both places must change together.
    EXPECT_EQ(raw.Text("PRAGMA application_id"), std::to_string(0x446F6C6C));
    EXPECT_EQ(raw.Text("PRAGMA user_version"), "1");
    // WAL mode is recorded in the database file itself, so a connection that never asked for it
    // reports it too.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key='SoundState'"), "integer");
    // The SQL type of the value is what tells the kinds apart. The string "42" must stay text; a
    // column that converted it to a number would bring it back as an Int.
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key='Digits'"), "text");
}

TEST_F(SqlitePreferenceStoreTest, ReadsNeverTouchTheFile) {
    auto store = Open();
    store->SetString("PlayerData", "{}");
    store->Flush();
    // Takes the database and its side files away under the open store. The reads below still
    // succeed, so they are answered from memory. Removing a side file that does not exist is not
    // an error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(File().string() + suffix);
    EXPECT_EQ(store->GetString("PlayerData"), "{}");
    EXPECT_TRUE(store->HasKey("PlayerData"));
}

TEST_F(SqlitePreferenceStoreTest, LargeValuesRoundTrip) {
    std::string big(1 << 20, 'x');
    // Changes every 97th byte to a varying letter, so that a lost or misplaced piece shows up:
    // offset 0 gets 'a', and offset 97 gets 't' because 97 % 26 is 19.
    for (std::size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>('a' + i % 26);
    {
        auto store = Open();
        store->SetString("Big", big);
        store->Flush();
    }
    EXPECT_EQ(Open()->GetString("Big"), big);
}

TEST_F(SqlitePreferenceStoreTest, OpensWhileAnotherProcessHoldsAWriteTransaction) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->Flush();
    }
    RawDb other(File());
    // BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK. A second
    // connection in this process stands in for the other process, since SQLite locks connections
    // against each other in the same way.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('A', 2)"), SQLITE_OK);
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->MovedAsideTo().has_value());
    EXPECT_EQ(store->GetInt("A"), 1);  // the other transaction has not committed
    // Gives up the write lock before the store is destroyed at the end of the test.
    other.Exec("ROLLBACK");
}

TEST_F(SqlitePreferenceStoreTest, ZeroLengthFileBecomesAFreshStoreWithoutBeingMovedAside) {
    // SQLite takes a zero-length file for an empty database, so it is treated like a new file and
    // not as a damaged one.
    WriteFile(File(), "");
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->MovedAsideTo().has_value());
    store->SetInt("A", 1);
    EXPECT_TRUE(store->Flush());
}

TEST_F(SqlitePreferenceStoreTest, RowsOfOtherKindsAreKeptAsideAsTextAndUtf8BlobsReadAsText) {
    struct Case {
        const char* Key;
        const char* Literal;  // as written by another tool
        const char* Read;     // what the key then reads as; nullptr: absent, kept aside
        const char* Backup;   // the backup key's text; nullptr: no backup
    };
    // The store holds 32-bit integers and text. 1.5 is not an integer, 9000000000 is above
    // 2147483647, and the byte ff cannot occur in UTF-8, so these three are kept aside; the binary
    // one is written out as hex. The last two blobs are valid UTF-8 and are read as text under
    // their own key.
    const Case cases[] = {
        {"Real", "1.5", nullptr, "1.5"},
        {"Huge", "9000000000", nullptr, "9000000000"},
        {"Binary", "x'00ff'", nullptr, "00ff"},
        {"TipBoxData", "CAST('{\"CurrentTipValue\":7}' AS BLOB)", "{\"CurrentTipValue\":7}", nullptr},
        {"Name", "x'4179c59f65'",
         "Ay\xc5\x9f"
         "e",
         nullptr},  // UTF-8 bytes of a name
    };
    {
        auto store = Open();
        store->SetInt("Good", 1);
        // Occupies the first backup name for "Real", so the new backup has to choose another one
        // and leave this text alone.
        store->SetString("Real.corrupt", "an earlier backup");
        store->Flush();
    }
    {
        RawDb raw(File());
        for (const Case& c : cases) {
            // The literal goes into the SQL unquoted, so that a number, a blob or a CAST is stored
            // with its own type.
            ASSERT_EQ(raw.Exec(std::string("INSERT INTO prefs VALUES('") + c.Key + "', " + c.Literal + ")"),
                      SQLITE_OK)
                << c.Key;
        }
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Good"), 1);
    EXPECT_EQ(store->GetString("Real.corrupt"), "an earlier backup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const std::string key = c.Key;
        // Only "Real" finds its first backup name taken, so its backup gets the suffix ".2"; the
        // others use the plain ".corrupt" name.
        const std::string backup = key == "Real" ? "Real.corrupt.2" : key + ".corrupt";
        if (c.Read != nullptr) {
            EXPECT_EQ(store->GetString(key), c.Read);
        } else {
            EXPECT_FALSE(store->HasKey(key));
            EXPECT_TRUE(mLog.Contains("\"" + key + "\" could not be read")) << key;
        }
        if (c.Backup != nullptr) {
            EXPECT_EQ(store->GetString(backup), c.Backup);
            EXPECT_EQ(store->GetKind(backup), platform::PreferenceKind::String);
        } else {
            // A blob that was readable as text has lost nothing, so it must not leave a backup
            // behind.
            EXPECT_FALSE(store->HasKey(backup));
        }
    }
    // The backups are in the file already, and the odd rows are gone from it: a second start keeps
    // nothing aside again.
    const std::vector<std::string> keys = store->Keys();
    // Closes the first store and then drops its log lines, so that the checks below see only what
    // the second start does.
    store.reset();
    mLog.Clear();
    auto reopened = Open();
    EXPECT_EQ(reopened->Keys(), keys);
    EXPECT_TRUE(mLog.Lines().empty());
    EXPECT_FALSE(reopened->MovedAsideTo().has_value());
}

// ---- Files that are not valid stores ------------------------------------------------------------

std::string RandomBytes(std::size_t count, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a failing case can be repeated.
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// One way to spoil a store: Make puts the bad file at the given path, which does not exist before.
struct BadFileCase {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Make;
};

// The connection closes on return, so the database is complete on disk before the test reads its
// bytes. The function returns void because ASSERT_EQ needs that, and a failure here leaves only
// this helper.
void MakeRawDb(const std::filesystem::path& file, const std::string& sql) {
    RawDb raw(file);
    ASSERT_EQ(raw.Exec(sql), SQLITE_OK) << sql;
}

// The first four files are not usable databases at all. The others are sound SQLite files that
// fail on one point each: the application id, the table, its columns or the version.
std::vector<BadFileCase> BadFiles() {
    return {
        {"random bytes", [](const auto& file) { WriteFile(file, RandomBytes(8192, 1)); }},
        {"a few bytes", [](const auto& file) { WriteFile(file, "oops"); }},
        {"a text file", [](const auto& file) { WriteFile(file, R"({"PlayerData":"not a database"})"); }},
        {"SQLite header then garbage",
         [](const auto& file) {
             // The explicit length 16 keeps the zero byte that ends the header; without it the
             // string would stop before that byte. 16 + 4080 makes 4096 bytes.
             WriteFile(file, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2));
         }},
        {"another program's database",
         [](const auto& file) { MakeRawDb(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"our id but no prefs table",
         [](const auto& file) {
             MakeRawDb(file,
                       "PRAGMA application_id=1148152940; PRAGMA user_version=1;"
                       "CREATE TABLE other (x)");
         }},
        {"our id but other columns",
         [](const auto& file) {
             MakeRawDb(file,
                       "PRAGMA application_id=1148152940; PRAGMA user_version=1;"
                       "CREATE TABLE prefs (k TEXT, v)");
         }},
        {"a newer store version",
         [](const auto& file) {
             // Id and table match, so the version alone decides this case: the store writes 1 and
             // this file says 2.
             MakeRawDb(file,
                       "PRAGMA application_id=1148152940; PRAGMA user_version=2;"
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                       // Not damaged, so not salvaged: its rows may mean something else.
                       "INSERT INTO prefs VALUES('PlayerData', '{}')");
         }},
    };
}

TEST_F(SqlitePreferenceStoreTest, BadFileIsMovedAsideLoggedAndAFreshStoreStarts) {
    for (const BadFileCase& c : BadFiles()) {
        SCOPED_TRACE(c.Name);
        // Each case has its own folder, so a file moved aside by one case cannot meet those of the
        // next.
        TempFolder folder;
        const std::filesystem::path file = folder / "prefs.sqlite3";
        c.Make(file);
        // The bytes are taken before the store opens the file, to compare with the moved file
        // later.
        const std::string original = ReadFile(file);
        mLog.Clear();
        {
            SqlitePreferenceStore store(file);
            EXPECT_TRUE(store.IsPersistent());
            ASSERT_TRUE(store.MovedAsideTo().has_value());
            const std::filesystem::path aside = *store.MovedAsideTo();
            EXPECT_EQ(aside.parent_path(), file.parent_path());
            EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.corrupt-", 0), 0u) << aside;
            // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
            EXPECT_TRUE(ReadFile(aside) == original) << "the moved file is not the original, byte for byte";
            // One line has to carry both the complaint and the new place of the file.
            ASSERT_EQ(mLog.Lines().size(), 1u);
            EXPECT_TRUE(mLog.Contains("is not a valid preference store")) << mLog.Lines()[0];
            EXPECT_TRUE(mLog.Contains("moved it aside to \"" + aside.string() + "\"")) << mLog.Lines()[0];
            EXPECT_TRUE(store.Keys().empty());
            store.SetInt("SoundState", 1);
            EXPECT_TRUE(store.Flush());
        }
        mLog.Clear();
        // The second start must find the fresh store under the original name, with the value saved
        // there, and have nothing left to report.
        SqlitePreferenceStore reopened(file);
        EXPECT_FALSE(reopened.MovedAsideTo().has_value());
        EXPECT_EQ(reopened.GetInt("SoundState"), 1);
        EXPECT_TRUE(mLog.Lines().empty());
    }
}

TEST_F(SqlitePreferenceStoreTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    WriteFile(File(), "first bad file");
    // Open moves the bad file aside and leaves a fresh store at the path, which closes at the
    // semicolon. The next WriteFile replaces that store with another bad file. The three moves
    // follow each other closely, so their names must differ even then.
    const auto first = *Open()->MovedAsideTo();
    WriteFile(File(), "second bad file");
    const auto second = *Open()->MovedAsideTo();
    WriteFile(File(), "third bad file");
    const auto third = *Open()->MovedAsideTo();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    EXPECT_EQ(ReadFile(first), "first bad file");
    EXPECT_EQ(ReadFile(second), "second bad file");
    EXPECT_EQ(ReadFile(third), "third bad file");
}

TEST_F(SqlitePreferenceStoreTest, TheWalOfABadFileMovesWithItUntouched) {
    const std::string wal = RandomBytes(8272, 5);
    WriteFile(File(), RandomBytes(4096, 4));
    WriteFile(File().string() + "-wal", wal);
    auto store = Open();
    ASSERT_TRUE(store->MovedAsideTo().has_value());
    const std::string aside = store->MovedAsideTo()->string();
    EXPECT_TRUE(ReadFile(aside + "-wal") == wal) << "the moved -wal is not the original, byte for byte";
    // The fresh store may have a -wal of its own at this path, so the test asks only that it is
    // not the old one. A missing file reads as empty and passes too.
    EXPECT_TRUE(ReadFile(File().string() + "-wal") != wal);
    store->SetInt("A", 1);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetInt("A"), 1);
}

TEST_F(SqlitePreferenceStoreTest, AStaleJournalBesideABadFileNeverReachesTheFreshStore) {
    // SQLite itself discards a -journal it cannot use; what matters is that the fresh store starts clean.
    WriteFile(File(), RandomBytes(4096, 6));
    WriteFile(File().string() + "-journal", "stale journal");
    auto store = Open();
    ASSERT_TRUE(store->MovedAsideTo().has_value());
    // A journal left under the old name would lie beside the fresh database and could be taken for
    // its own.
    EXPECT_FALSE(std::filesystem::exists(File().string() + "-journal"));
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("A", 1);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetInt("A"), 1);
}

TEST_F(SqlitePreferenceStoreTest, ADamagedWalModeStoreMovesAsideWithItsLatestCommits) {
    // A clean close puts the store in the main file; a kill then leaves the latest commit in the -wal
    // only; then pages that only the main file holds are damaged.
    {
        SqlitePreferenceStore store(File());
        // 300 values of 400 bytes are 120000 bytes, more than 29 pages of 4096, which makes the
        // file large enough for the size check below. Nothing is flushed by hand; closing the
        // store writes them all.
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(400, 'a' + i % 26));
    }
    // No store is open at this point, because an SQLite connection must not be carried across a
    // fork. The child opens its own.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SqlitePreferenceStore store(File());
        store.SetString("key0", "the latest commit");
        store.Flush();
        // SIGKILL runs no destructor, so the store is not closed and the -wal stays as the commit
        // left it. _exit is reached only if the kill fails, and the WIFSIGNALED check then stops
        // the test.
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The -wal is read before any store opens the file again, since opening or closing one could
    // change it.
    const std::string wal = ReadFile(File().string() + "-wal");
    ASSERT_FALSE(wal.empty());
    std::string bytes = ReadFile(File());
    ASSERT_GT(bytes.size(), 25u * 4096u);
    // Overwrites the bytes from 40960 up to 81920, the 11th to 20th block of 4096. The file has
    // more than 25 such blocks, so the damage lies inside it and its length does not change.
    bytes.replace(10 * 4096, 10 * 4096, RandomBytes(10 * 4096, 7));
    WriteFile(File(), bytes);

    auto store = Open();
    ASSERT_TRUE(store->MovedAsideTo().has_value());
    EXPECT_TRUE(ReadFile(store->MovedAsideTo()->string() + "-wal") == wal)
        << "the -wal with the commit was lost";
    EXPECT_NE(wal.find("the latest commit"), std::string::npos);
    // The damage took the tree pages above its leaf, but the leaf is whole in the -wal: the salvage
    // finds it page by page and brings the latest commit into the fresh store.
    EXPECT_EQ(store->GetString("key0"), "the latest commit");
}

// ---- Files that cannot be reached -------------------------------------------------------------

TEST_F(SqlitePreferenceStoreTest, UnreachableFileIsLeftAloneAndTheStoreRunsInMemory) {
    std::filesystem::create_directory(File());  // a folder where the file should be
    // The file inside shows whether the store deleted, moved or replaced the folder while trying
    // to open its path.
    WriteFile(File() / "inside", "keep me");
    auto store = Open();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->MovedAsideTo().has_value());
    EXPECT_TRUE(mLog.Contains("cannot open"));
    EXPECT_TRUE(mLog.Contains("nothing will be saved"));
    EXPECT_EQ(store->SaveProblem(),
              std::optional<std::string>("a folder stands where the saved game belongs"));
    EXPECT_EQ(ReadFile(File() / "inside"), "keep me");

    store->SetInt("A", 1);
    // Without a file the store still works as a map in memory, and only saving fails.
    EXPECT_EQ(store->GetInt("A"), 1);
    mLog.Clear();
    EXPECT_FALSE(store->Flush());
    // A new change makes the second flush try and fail again; the first failure has already been
    // logged, so no line is added.
    store->SetInt("A", 2);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(mLog.Lines().size(), 1u);  // one line per run of failures, not per flush
    EXPECT_TRUE(store->HasUnflushedChanges());
}

TEST_F(SqlitePreferenceStoreTest, FolderThatDoesNotExistGivesAMemoryStore) {
    // The missing parent folder is reported and not created, as the last check of this test
    // confirms.
    SqlitePreferenceStore store(mFolder / "missing" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.SaveProblem(), std::optional<std::string>("the data folder does not exist"));
    store.SetString("A", "a");
    EXPECT_EQ(store.GetString("A"), "a");
    EXPECT_FALSE(std::filesystem::exists(mFolder / "missing"));
}

TEST_F(SqlitePreferenceStoreTest, SyncEveryFlushOptionStoresTheSame) {
    {
        // The store is reopened without the option, so a file written with it must be readable
        // either way.
        SqlitePreferenceStore store(File(), SqlitePreferenceStore::Options{.SyncEveryFlush = true});
        store.SetInt("A", 7);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Open()->GetInt("A"), 7);
}

}  // namespace
