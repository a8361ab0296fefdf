// The dollclub program on saved games that were damaged, written by other tools, or cannot be written:
// the player's progress is shown, kept, and never overwritten.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "AppTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

// The tests expect level 3, 500 money and the name Mia from this record in the dumps, so a change
// here has to be made there as well.
const std::string PLAYER = R"({"Name":"Mia","LevelNumber":3,"CoinCount":500,"SelectedPlayerId":0})";

// Binary mode keeps each byte as it is, which the patches by offset and the before-and-after
// comparison need.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so the file is flushed and closed before the next run of the program
// opens it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Changes the database behind the program's back. The statement is checked with EXPECT, so the
// connection is closed even when it fails and no lock is left for the next run.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// Each step is a run of its own on the same folder, so a later step sees what an earlier one saved
// by reading it back from disk.
class SavedGameRecovery : public ::testing::Test {
protected:
    std::string Dir() const { return mFolder->Path().string(); }
    std::filesystem::path File() const { return mFolder->Path() / "prefs.sqlite3"; }
    // Runs the program's `prefs` command on the test's folder and returns its exit status; output
    // and errors are handed over only to a caller that passes a place for them.
    int Prefs(const std::vector<std::string>& words, std::string* out = nullptr, std::string* err = nullptr) {
        std::vector<std::string> args{"prefs", "--data-dir", Dir()};
        args.insert(args.end(), words.begin(), words.end());
        const auto run = RunProgram(args);
        if (out != nullptr) *out = run.out;
        if (err != nullptr) *err = run.err;
        return run.status;
    }
    // A saved game as a clean exit leaves it: the player's record with 500 money.
    void SaveProgress() {
        // Saved through the program itself, so the file has the layout the game writes.
        ASSERT_EQ(Prefs({"set-string", "PlayerData", PLAYER}), 0);
        ASSERT_EQ(Prefs({"set-string", "TipBoxData", R"({"CurrentTipValue":40})"}), 0);
    }
    // Returns the last dump of a short run. Without one it returns a null json, on which the
    // callers' comparisons cannot pass.
    nlohmann::json Play() {
        const auto run = RunProgram({"--headless", "--data-dir", Dir(), "--dump", "--seconds", "1.5"});
        EXPECT_EQ(run.status, 0) << run.err;
        const auto dumps = DumpLines(run.out);
        return dumps.empty() ? nlohmann::json() : dumps.back();
    }
    std::vector<std::string> Keys() {
        std::string out;
        EXPECT_EQ(Prefs({"list"}, &out), 0);
        std::vector<std::string> keys;
        std::istringstream lines(out);
        // The key is the text before the tab. On a line without one, find gives npos and substr
        // keeps the whole line.
        for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find('\t')));
        return keys;
    }

    // Lets each row of a table start empty, so that a file or key set aside for one row is not
    // found again in the next.
    void FreshFolder() { mFolder = std::make_unique<TempFolder>(); }

    std::unique_ptr<TempFolder> mFolder = std::make_unique<TempFolder>();
};

struct DamageCase {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Damage;
    // Whether the database file itself should be put away under a new name, as opposed to a fault
    // in one record only.
    bool MovedAside;
};

TEST_F(SavedGameRecovery, DamagedOrOddlyWrittenSavesKeepTheMoneyAndTheGameSavesAgain) {
    // Makes a damage step that overwrites one byte. Offset and value are captured by copy, as the
    // step runs after this call has returned.
    auto patch = [](std::size_t at, char value) {
        return [at, value](const std::filesystem::path& file) {
            std::string bytes = ReadBytes(file);
            bytes[at] = value;
            WriteBytes(file, bytes);
        };
    };
    const DamageCase cases[] = {
        {"a header saying unsupported file format", patch(47, 9), true},
        {"one bit of the freelist count",
         [](const auto& file) {
             // Flips the lowest bit of the count, so that 0 becomes 1 and it no longer agrees with
             // the pages in the file.
             std::string bytes = ReadBytes(file);
             bytes[39] ^= 1;
             WriteBytes(file, bytes);
         },
         true},
        {"the record stored as a BLOB of its JSON",
         [](const auto& file) {
             // The text stays and only its storage type changes. The database is sound, so the
             // file is expected to stay where it is.
             Sql(file, "UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'PlayerData'");
         },
         false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshFolder();
        SaveProgress();
        c.Damage(File());

        const nlohmann::json dump = Play();
        EXPECT_EQ(dump["money"], 500);
        EXPECT_EQ(dump["level"], 3);
        EXPECT_EQ(dump["storage"]["writable"], true);
        EXPECT_TRUE(dump["storage"]["problem"].is_null());
        // rfind with position 0 asks whether the name begins with the prefix, so prefs.sqlite3
        // itself does not count.
        bool aside = false;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder->Path()))
            aside = aside || entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0;
        EXPECT_EQ(aside, c.MovedAside);
        // The player's record was readable in each of these cases, so no single record may have
        // been set aside either.
        for (const std::string& key : Keys()) EXPECT_EQ(key.find(".corrupt"), std::string::npos) << key;
        // A new save followed by another run shows that the recovered file can be written and
        // still holds the money.
        EXPECT_EQ(Prefs({"set-int", "CurrentLevelPassed", "1"}), 0);
        EXPECT_EQ(Play()["money"], 500);
    }
}

TEST_F(SavedGameRecovery, ARecordOfAnotherKindIsKeptAsideBeforeTheFirstRunRecordReplacesIt) {
    SaveProgress();
    // A number where JSON text belongs: there is no progress to read, so the game starts from 0
    // money, but the old value must survive under the ".corrupt" key.
    Sql(File(), "UPDATE prefs SET value = 1.5 WHERE key = 'PlayerData'");
    EXPECT_EQ(Play()["money"], 0);
    std::string kept;
    EXPECT_EQ(Prefs({"get", "PlayerData.corrupt"}, &kept), 0);
    EXPECT_EQ(kept, "1.5\n");
}

TEST_F(SavedGameRecovery, AnUnwritableFolderShowsTheProgressTellsThePlayerAndNeverWrites) {
    SaveProgress();
    // A directory sits where SQLite would put its write-ahead log, which then cannot be opened as
    // a file. Permission bits alone would not hold root back.
    std::filesystem::create_directory(File().string() + "-wal");  // stops root as well
    const std::string before = ReadBytes(File());

    const nlohmann::json dump = Play();
    EXPECT_EQ(dump["money"], 500);
    EXPECT_EQ(dump["storage"]["writable"], false);
    EXPECT_EQ(dump["storage"]["problem"], "the data folder is read-only");
    // The full list is compared in order, so the notice must be there once and nothing else may
    // change beside it.
    EXPECT_EQ(dump["ui"]["labels"],
              (nlohmann::json{"LEVEL 3", "500", "DOLL CLUB", "SWIPE TO PLAY", "Mia",
                              "Progress cannot be saved: the data folder is read-only", "Test ad"}));

    std::string err;
    EXPECT_EQ(Prefs({"set-int", "CurrentLevelPassed", "1"}, nullptr, &err), 1);
    EXPECT_NE(err.find("could not save the change: the data folder is read-only"), std::string::npos) << err;
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two database files.
    EXPECT_TRUE(ReadBytes(File()) == before) << "the saved game was written";

    // Once the folder can be written again, so is the game, and the notice goes.
    std::filesystem::remove(File().string() + "-wal");
    const nlohmann::json again = Play();
    EXPECT_EQ(again["storage"]["writable"], true);
    EXPECT_EQ(again["ui"]["labels"],
              (nlohmann::json{"LEVEL 3", "500", "DOLL CLUB", "SWIPE TO PLAY", "Mia", "Test ad"}));
}

// Three signs have to agree for each row: the stored text, a backup key and a log line. Zero is
// the lowest value that counts as valid; -5 must be repaired.
TEST_F(SavedGameRecovery, AValidTipBoxRecordIsReadAsItIsAndNeverRewritten) {
    struct Case {
        const char* Stored;
        bool Valid;
    };
    // Spaces in the stored text: any rewrite would store the compact form instead.
    const Case cases[] = {
        {R"({ "CurrentTipValue" : 0 })", true},
        {R"({ "CurrentTipValue" : 250 })", true},
        {R"({ "CurrentTipValue" : -5 })", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        FreshFolder();
        ASSERT_EQ(Prefs({"set-string", "PlayerData", PLAYER}), 0);
        ASSERT_EQ(Prefs({"set-string", "TipBoxData", c.Stored}), 0);
        // Starts after both saves, so that what they log is not taken for a repair.
        platform::DebugLogCapture log;
        Play();
        std::string stored;
        EXPECT_EQ(Prefs({"get", "TipBoxData"}, &stored), 0);
        const std::vector<std::string> keys = Keys();
        const bool backup = std::find(keys.begin(), keys.end(), "TipBoxData.corrupt") != keys.end();
        // `get` ends its output with a newline, which is added here before the comparison.
        EXPECT_EQ(stored == std::string(c.Stored) + "\n", c.Valid) << stored;
        EXPECT_EQ(backup, !c.Valid);
        EXPECT_EQ(log.Contains("TipBoxData"), !c.Valid) << "a repair line for a valid record";
    }
}

}  // namespace
