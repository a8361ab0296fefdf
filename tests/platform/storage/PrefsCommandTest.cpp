/*
 * Drives the prefs command line through RunPrefsCommand, with string streams in place of the
 * terminal. Each test runs argument lists against a store and checks the exit status, the text on
 * both streams and what was stored or flushed. Status 0 is success, 1 a valid request that could
 * not be met, such as an absent key or a failed save, and 2 a misuse, which also prints the usage
 * text. A memory store serves most tests; the last uses an SQLite file to see the change from a
 * second store.
 */
#include "platform/storage/PrefsCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "StorageTestSupport.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

class PrefsCommand : public ::testing::Test {
protected:
    // Empties both streams first, so a check after several runs sees the latest output alone. The
    // store is not reset: what one run changes, the next one in the same test finds.
    int Run(const std::vector<std::string>& args) {
        mOut.str("");
        mErr.str("");
        return platform::RunPrefsCommand(args, mStore, mOut, mErr);
    }

    platform::MemoryPreferenceStore mStore;
    std::ostringstream mOut;
    std::ostringstream mErr;
};

TEST_F(PrefsCommand, ListShowsEveryKeyWithKindAndValueSorted) {
    mStore.SetString("PlayerData", R"({"Name":"","LevelNumber":1})");
    mStore.SetInt("SoundState", 1);
    mStore.SetString("Empty", "");
    EXPECT_EQ(Run({"list"}), 0);
    // Fields are separated by tabs, so an empty string still shows as a line ending in a tab after
    // its kind.
    EXPECT_EQ(mOut.str(),
              "Empty\tstring\t\n"
              "PlayerData\tstring\t{\"Name\":\"\",\"LevelNumber\":1}\n"
              "SoundState\tint\t1\n");
    EXPECT_EQ(mErr.str(), "");
}

TEST_F(PrefsCommand, ListOfAnEmptyStorePrintsNothing) {
    EXPECT_EQ(Run({"list"}), 0);
    EXPECT_EQ(mOut.str(), "");
}

TEST_F(PrefsCommand, GetPrintsTheValueAlone) {
    mStore.SetInt("CurrentLevelPassed", 0);
    mStore.SetString("TipBoxData", R"({"CurrentTipValue":0})");
    EXPECT_EQ(Run({"get", "CurrentLevelPassed"}), 0);
    EXPECT_EQ(mOut.str(), "0\n");
    EXPECT_EQ(Run({"get", "TipBoxData"}), 0);
    EXPECT_EQ(mOut.str(), "{\"CurrentTipValue\":0}\n");
}

TEST_F(PrefsCommand, GetOfAnAbsentKeyFails) {
    EXPECT_EQ(Run({"get", "Nope"}), 1);
    EXPECT_EQ(mOut.str(), "");
    EXPECT_EQ(mErr.str(), "prefs: no key \"Nope\"\n");
}

// The type of Stored matters as much as its value: set with 42 must give the integer, set-string
// with 42 the text.
struct SetCase {
    std::vector<std::string> Args;
    platform::PreferenceValue Stored;
};

TEST_F(PrefsCommand, SetChoosesTheKindAndFlushes) {
    // For set, an optional minus followed by digits alone makes an integer, and leading zeros are
    // dropped, so 007 is stored as 7. A plus sign, a space, a fraction, a hex prefix or a lone
    // minus makes it text, kept exactly as given. The two ends of the 32-bit range are still
    // integers.
    const SetCase cases[] = {
        {{"set", "K", "42"}, 42},
        {{"set", "K", "-7"}, -7},
        {{"set", "K", "007"}, 7},
        {{"set", "K", "2147483647"}, 2147483647},
        {{"set", "K", "-2147483648"}, std::numeric_limits<int>::min()},
        {{"set", "K", "4.5"}, std::string("4.5")},
        {{"set", "K", "+5"}, std::string("+5")},
        {{"set", "K", " 5"}, std::string(" 5")},
        {{"set", "K", "5 "}, std::string("5 ")},
        {{"set", "K", "0x10"}, std::string("0x10")},
        {{"set", "K", "-"}, std::string("-")},
        {{"set", "K", ""}, std::string("")},
        {{"set", "K", "{\"CurrentTipValue\":300}"}, std::string("{\"CurrentTipValue\":300}")},
        {{"set-string", "K", "42"}, std::string("42")},
        {{"set-int", "K", "-3"}, -3},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.Args[0] + " '" + c.Args[2] + "'");
        const int flushes = mStore.FlushCount();
        // Removes what the previous case left, so a command that stored nothing cannot pass on an
        // old value. The deletion stays pending and is saved together with the new value, which is
        // why the count rises by one and not two.
        mStore.DeleteKey("K");
        EXPECT_EQ(Run(c.Args), 0) << mErr.str();
        EXPECT_EQ(*mStore.Find("K"), c.Stored);
        EXPECT_EQ(mStore.FlushedValue("K"), c.Stored);
        EXPECT_EQ(mStore.FlushCount(), flushes + 1);
    }
}

TEST_F(PrefsCommand, SetConfirmsWhatWasStored) {
    EXPECT_EQ(Run({"set", "SoundState", "0"}), 0);
    // The confirmation has the same form as a line of list.
    EXPECT_EQ(mOut.str(), "SoundState\tint\t0\n");
    EXPECT_EQ(Run({"set", "Name", "Mia"}), 0);
    EXPECT_EQ(mOut.str(), "Name\tstring\tMia\n");
}

TEST_F(PrefsCommand, DeleteRemovesAndFlushes) {
    mStore.SetInt("SoundState", 1);
    // Saved beforehand, so the check of FlushedValue below proves that the command flushed its
    // deletion.
    mStore.Flush();
    EXPECT_EQ(Run({"delete", "SoundState"}), 0);
    EXPECT_FALSE(mStore.HasKey("SoundState"));
    EXPECT_EQ(mStore.FlushedValue("SoundState"), std::nullopt);
    // The key is gone by now, so the same command reports it as absent, as get does.
    EXPECT_EQ(Run({"delete", "SoundState"}), 1);
    EXPECT_EQ(mErr.str(), "prefs: no key \"SoundState\"\n");
}

// Message is a part of the expected error text, not the whole of it, since usage follows on the
// same stream.
struct MisuseCase {
    std::vector<std::string> Args;
    const char* Message;
};

TEST_F(PrefsCommand, MisuseExitsWithTwoAndShowsUsage) {
    // A number too large for 32 bits is refused by plain set as well, not quietly kept as text:
    // 2147483648 is one above the maximum. The message points to set-string for storing such
    // digits.
    const MisuseCase cases[] = {
        {{}, "no command given"},
        {{"lsit"}, "unknown command \"lsit\""},
        {{"list", "extra"}, "\"list\" takes no arguments"},
        {{"get"}, "\"get\" takes one argument: KEY"},
        {{"get", "a", "b"}, "\"get\" takes one argument: KEY"},
        {{"set", "K"}, "\"set\" takes two arguments: KEY VALUE"},
        {{"set", "K", "1", "2"}, "\"set\" takes two arguments: KEY VALUE"},
        {{"set-int", "K", "abc"}, "\"abc\" is not a decimal integer"},
        {{"set-int", "K", "1.0"}, "\"1.0\" is not a decimal integer"},
        {{"set-int", "K", "2147483648"}, "does not fit in a 32-bit integer"},
        {{"set", "K", "99999999999"}, "does not fit in a 32-bit integer; use set-string"},
        {{"delete"}, "\"delete\" takes one argument: KEY"},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(Run(c.Args), 2);
        EXPECT_NE(mErr.str().find(c.Message), std::string::npos) << mErr.str();
        EXPECT_NE(mErr.str().find("usage: prefs list"), std::string::npos);
        EXPECT_EQ(mOut.str(), "");
    }
    // Holds after all the cases together: a misuse leaves the store untouched and does not flush.
    EXPECT_TRUE(mStore.Keys().empty());
    EXPECT_EQ(mStore.FlushCount(), 0);
}

TEST_F(PrefsCommand, HelpPrintsUsageAndSucceeds) {
    EXPECT_EQ(Run({"help"}), 0);
    // Requested help goes to the output stream; after a misuse the same text goes to the error
    // stream.
    EXPECT_NE(mOut.str().find("usage: prefs list"), std::string::npos);
}

TEST_F(PrefsCommand, AFailedSaveIsReported) {
    platform::DebugLogCapture log;
    // The arguments are right and the save fails, hence status 1 and not 2.
    mStore.SetFlushFails(true);
    EXPECT_EQ(Run({"set", "K", "1"}), 1);
    EXPECT_NE(mErr.str().find("could not save"), std::string::npos);
}

TEST_F(PrefsCommand, ChangesReachTheFileForTheNextProcess) {
    platform::testing::TempFolder folder;
    // Run is tied to the memory store, so this test calls the command directly with its own
    // streams.
    std::ostringstream out, err;
    platform::SqlitePreferenceStore store(folder / "prefs.sqlite3");
    ASSERT_EQ(platform::RunPrefsCommand({"set", "CoinCount", "500"}, store, out, err), 0);
    // Read by a second store while the first is still open: the command flushed, closing did not.
    platform::SqlitePreferenceStore other(folder / "prefs.sqlite3");
    EXPECT_EQ(other.GetInt("CoinCount"), 500);
}

}  // namespace
