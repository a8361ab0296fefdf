// SqlitePreferenceStore on damaged and unwritable files, made and damaged by the tests.
//   Salvage ............ damage in the header or in pages: every readable row reaches the fresh store
//   Unwritable ......... a blocked -wal, a full disk: the values are shown, the file is never written
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "FullDiskVfs.h"
#include "StorageTestSupport.h"
#include "platform/storage/PrefsCommand.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::SqlitePreferenceStore;
using platform::testing::ReadFile;
using platform::testing::TempFolder;
using platform::testing::WriteFile;

constexpr int PAGE = 4096;
const std::string PLAYER = R"({"Name":"Mia","LevelNumber":7,"CoinCount":500,"SelectedPlayerId":0})";
const std::string TIPS = R"({"CurrentTipValue":40})";
const std::string BIG(20000, 'x');  // spills onto overflow pages of its own

// A store as the game leaves it after a clean exit: everything in the main file.
void MakeStore(const std::filesystem::path& file) {
    SqlitePreferenceStore store(file);
    store.SetString("PlayerData", PLAYER);
    store.SetString("TipBoxData", TIPS);
    store.SetString("Big", BIG);
    store.SetInt("SoundState", 0);
    ASSERT_TRUE(store.Flush());
}

std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// The first page after the header page that is mostly the big value's bytes: one of its overflow pages.
std::size_t OverflowPageOfBig(const std::string& bytes) {
    for (std::size_t page = 1; (page + 1) * PAGE <= bytes.size(); ++page) {
        const std::string content = bytes.substr(page * PAGE, PAGE);
        if (std::count(content.begin(), content.end(), 'x') > PAGE / 2) return page;
    }
    return 0;
}

// ---- Salvage -------------------------------------------------------------------------------------

struct DamageCase {
    const char* Name;
    std::function<void(std::string&)> Damage;
    std::vector<std::string> Lost;  // keys that cannot come back
};

std::vector<DamageCase> Damages() {
    return {
        {"one bit of the freelist count", [](std::string& bytes) { bytes[39] ^= 1; }, {}},
        {"an unsupported schema format", [](std::string& bytes) { bytes[47] = 9; }, {}},
        {"unknown read and write versions",
         [](std::string& bytes) {
             bytes[18] = 7;
             bytes[19] = 7;
         },
         {}},
        {"a damaged magic string", [](std::string& bytes) { bytes.replace(0, 6, "SQLine"); }, {}},
        {"garbage in another key's page",
         [](std::string& bytes) {
             const std::size_t page = OverflowPageOfBig(bytes);
             ASSERT_GT(page, 0u);
             bytes.replace(page * PAGE, PAGE, RandomBytes(PAGE, 9));
         },
         {"Big"}},
    };
}

class DamagedStore : public ::testing::Test {
protected:
    std::filesystem::path File() const { return mFolder / "prefs.sqlite3"; }
    TempFolder mFolder;
    platform::DebugLogCapture mLog;
};

TEST_F(DamagedStore, EveryRowThatCanBeReadIsSalvagedIntoTheFreshStore) {
    for (const DamageCase& c : Damages()) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::filesystem::path file = folder / "prefs.sqlite3";
        MakeStore(file);
        std::string bytes = ReadFile(file);
        c.Damage(bytes);
        WriteFile(file, bytes);
        mLog.Clear();
        {
            SqlitePreferenceStore store(file);
            ASSERT_TRUE(store.MovedAsideTo().has_value());
            EXPECT_TRUE(ReadFile(*store.MovedAsideTo()) == bytes)
                << "the damaged file was not kept as it was";
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.SaveProblem().has_value());
            ASSERT_EQ(mLog.Lines().size(), 1u);
            const std::string line = mLog.Lines()[0];
            const std::size_t saved = 4 - c.Lost.size();
            EXPECT_NE(line.find("salvaged " + std::to_string(saved) + " key(s)"), std::string::npos) << line;
            for (const std::string& lost : c.Lost)
                EXPECT_NE(line.find("lost 1 whose value could not be read (\"" + lost + "\")"),
                          std::string::npos)
                    << line;
            EXPECT_EQ(line.find("CoinCount"), std::string::npos) << "values never reach the log: " << line;
        }
        // A new process finds the salvaged rows in the fresh file and can save again.
        mLog.Clear();
        SqlitePreferenceStore reopened(file);
        EXPECT_FALSE(reopened.MovedAsideTo().has_value());
        EXPECT_EQ(reopened.GetString("PlayerData"), PLAYER);
        EXPECT_EQ(reopened.GetString("TipBoxData"), TIPS);
        EXPECT_EQ(reopened.GetInt("SoundState", 1), 0);
        EXPECT_EQ(reopened.HasKey("Big"), c.Lost.empty());
        if (c.Lost.empty()) {
            EXPECT_EQ(reopened.GetString("Big"), BIG);
        }
        EXPECT_TRUE(mLog.Lines().empty());
        std::ostringstream out, err;
        EXPECT_EQ(platform::RunPrefsCommand({"set-int", "CurrentLevelPassed", "1"}, reopened, out, err), 0)
            << err.str();
    }
}

TEST_F(DamagedStore, ADamagedStretchOfTheTableLosesOnlyTheRowsOnIt) {
    std::map<std::string, std::string> written;
    {
        SqlitePreferenceStore store(File());
        for (int i = 0; i < 300; ++i) {
            const std::string key = "key" + std::to_string(1000 + i);
            written[key] = std::string(400, static_cast<char>('a' + i % 26));
            store.SetString(key, written[key]);
        }
        ASSERT_TRUE(store.Flush());
    }
    std::string bytes = ReadFile(File());
    ASSERT_GT(bytes.size(), 30u * PAGE);
    bytes.replace(20 * PAGE, PAGE, RandomBytes(PAGE, 3));  // a leaf in the middle of the table
    WriteFile(File(), bytes);

    SqlitePreferenceStore store(File());
    ASSERT_TRUE(store.MovedAsideTo().has_value());
    EXPECT_TRUE(mLog.Contains("part of its table could not be read at all"));
    // Rows on both sides of the damage come back, each with its own value.
    const std::vector<std::string> keys = store.Keys();
    EXPECT_GE(keys.size(), 290u) << "more was lost than the one page holds";
    EXPECT_LT(keys.size(), 300u);
    EXPECT_TRUE(store.HasKey("key1000"));
    EXPECT_TRUE(store.HasKey("key1299"));
    for (const std::string& key : keys) EXPECT_EQ(store.GetString(key), written.at(key)) << key;
}

TEST_F(DamagedStore, RowsBelowADestroyedRootAreFoundPageByPageAndGarbageYieldsNothing) {
    std::map<std::string, std::string> written;
    {
        SqlitePreferenceStore store(File());
        for (int i = 0; i < 300; ++i) {
            const std::string key = "key" + std::to_string(1000 + i);
            written[key] = std::string(400, static_cast<char>('a' + i % 26));
            store.SetString(key, written[key]);
        }
        ASSERT_TRUE(store.Flush());
    }
    std::string bytes = ReadFile(File());
    // The table's root (page 2) becomes random bytes that claim to be a leaf full of cells, so the
    // page-by-page reading parses garbage as well as the real leaves below.
    std::string root = RandomBytes(PAGE, 11);
    root[0] = 0x0A;
    root[3] = 0;
    root[4] = 60;
    bytes.replace(PAGE, PAGE, root);
    WriteFile(File(), bytes);

    SqlitePreferenceStore store(File());
    ASSERT_TRUE(store.MovedAsideTo().has_value());
    const std::vector<std::string> keys = store.Keys();
    // Only the rows the root itself held (the tree's separators) are gone.
    EXPECT_GE(keys.size(), 250u);
    for (const std::string& key : keys)
        EXPECT_EQ(store.GetString(key), written.count(key) ? written.at(key) : "?")
            << ::testing::PrintToString(key);
}

// ---- Unwritable ----------------------------------------------------------------------------------

// The store opened on a file it cannot write shows the file's values, says why nothing is saved,
// and never changes a byte: not at open, not at a flush, not when it closes.
void ExpectShownButNeverWritten(const std::filesystem::path& file, SqlitePreferenceStore::Options options,
                                const std::string& problem, platform::DebugLogCapture& log) {
    const std::string before = ReadFile(file);
    {
        SqlitePreferenceStore store(file, options);
        EXPECT_EQ(store.GetString("PlayerData"), PLAYER);
        EXPECT_EQ(store.GetInt("SoundState", 1), 0);
        EXPECT_FALSE(store.MovedAsideTo().has_value());
        ASSERT_TRUE(store.SaveProblem().has_value());
        EXPECT_EQ(*store.SaveProblem(), problem);
        EXPECT_TRUE(log.Contains(problem));
        store.SetString("PlayerData", "{}");
        EXPECT_FALSE(store.Flush());
        std::ostringstream out, err;
        EXPECT_EQ(platform::RunPrefsCommand({"set-int", "CoinCount", "9"}, store, out, err), 1);
        EXPECT_NE(err.str().find(problem), std::string::npos) << err.str();
        EXPECT_FALSE(store.HasKey("CoinCount"));
    }
    EXPECT_TRUE(ReadFile(file) == before) << "the file was written";
}

TEST_F(DamagedStore, ABlockedWalPathShowsTheProgressReadOnly) {
    MakeStore(File());
    std::filesystem::create_directory(File().string() + "-wal");  // fails for root too
    ExpectShownButNeverWritten(File(), {}, "the data folder is read-only", mLog);
    EXPECT_TRUE(std::filesystem::is_directory(File().string() + "-wal"));
}

TEST_F(DamagedStore, AFullDiskAtOpenShowsTheProgressReadOnly) {
    MakeStore(File());
    bool& full = platform::testing::FullDiskVfs::Full();
    full = true;
    ExpectShownButNeverWritten(File(), {.VfsName = platform::testing::FullDiskVfs::NAME}, "the disk is full",
                               mLog);
    full = false;
}

TEST_F(DamagedStore, ADiskThatFillsUpMidRunSaysSoUntilSavingWorksAgain) {
    MakeStore(File());
    bool& full = platform::testing::FullDiskVfs::Full();
    SqlitePreferenceStore store(File(), {.VfsName = platform::testing::FullDiskVfs::NAME});
    ASSERT_FALSE(store.SaveProblem().has_value());
    full = true;
    store.SetString("PlayerData", "{\"CoinCount\":600}");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), std::optional<std::string>("the disk is full"));
    full = false;
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.SaveProblem().has_value());
    EXPECT_TRUE(mLog.Contains("works again"));
    EXPECT_EQ(SqlitePreferenceStore(File()).GetString("PlayerData"), "{\"CoinCount\":600}");
}

}  // namespace
