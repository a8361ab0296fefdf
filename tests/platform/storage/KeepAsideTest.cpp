/*
 * Exercises KeepAside, which copies a value that could not be read to a backup key so that the
 * caller can then replace the original. Most tests set a key in a memory store, call KeepAside
 * with a reason, and compare the returned backup key with what the store and the captured log then
 * hold. The last test goes through an SQLite file instead, because it counts commits and reopens
 * the file.
 */
#include <gtest/gtest.h>

#include "StorageTestSupport.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

class KeepAside : public ::testing::Test {
protected:
    platform::MemoryPreferenceStore mStore;
    platform::DebugLogCapture mLog;
};

TEST_F(KeepAside, TextIsKeptUnderTheBackupKeyAndALineNamesBoth) {
    mStore.SetString("PlayerData", "{broken");
    const auto backup = mStore.KeepAside("PlayerData", "not a JSON object");
    ASSERT_EQ(backup, "PlayerData.corrupt");
    EXPECT_EQ(mStore.GetString("PlayerData.corrupt"), "{broken");
    EXPECT_EQ(mStore.GetString("PlayerData"), "{broken");  // replacing it is the caller's move
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0],
              "Preferences: the value of \"PlayerData\" could not be read (not a JSON object); kept it under "
              "\"PlayerData.corrupt\" before the key is replaced");
}

TEST_F(KeepAside, AnEarlierBackupIsNeverOverwritten) {
    const char* texts[] = {"first", "second", "third", "fourth"};
    // The first backup has no number and the next starts at 2, so "TipBoxData.corrupt.1" is not a
    // name to expect.
    const char* expectedKeys[] = {"TipBoxData.corrupt", "TipBoxData.corrupt.2", "TipBoxData.corrupt.3",
                                  "TipBoxData.corrupt.4"};
    for (int i = 0; i < 4; ++i) {
        mStore.SetString("TipBoxData", texts[i]);
        EXPECT_EQ(mStore.KeepAside("TipBoxData", "bad"), expectedKeys[i]);
    }
    // Checked after all four calls, so a later call that wrote over an earlier backup would show
    // up here.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mStore.GetString(expectedKeys[i]), texts[i]);
}

TEST_F(KeepAside, AGapInTheNumberingIsFilledWithoutTouchingLaterBackups) {
    mStore.SetString("K.corrupt", "a");
    mStore.SetString("K.corrupt.3", "c");
    mStore.SetString("K", "new");
    // The lowest free name wins: ".corrupt" is taken, ".corrupt.2" is free, and ".corrupt.3" is
    // not looked at as a maximum to count on from.
    EXPECT_EQ(mStore.KeepAside("K", "bad"), "K.corrupt.2");
    EXPECT_EQ(mStore.GetString("K.corrupt.3"), "c");
}

TEST_F(KeepAside, AnIntegerIsKeptAsAnInteger) {
    mStore.SetInt("Dance", 7);
    EXPECT_EQ(mStore.KeepAside("Dance", "expected a string"), "Dance.corrupt");
    EXPECT_EQ(mStore.GetKind("Dance.corrupt"), platform::PreferenceKind::Int);
    EXPECT_EQ(mStore.GetInt("Dance.corrupt"), 7);
}

TEST_F(KeepAside, AnAbsentKeyKeepsNothingAndLogsNothing) {
    EXPECT_EQ(mStore.KeepAside("OverdogData", "bad"), std::nullopt);
    EXPECT_TRUE(mStore.Keys().empty());
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(KeepAside, BackupAndReplacementAreSavedByOneFlush) {
    platform::testing::TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    {
        // This scope ends the first store before the file is reopened, so the values below come
        // from the file.
        platform::SqlitePreferenceStore store(file);
        store.SetString("PlayerData", "{broken");
        store.Flush();
        // Taken after the first Flush, so the difference covers the backup and the replacement
        // alone. If KeepAside committed by itself, it would be 2.
        const int commits = store.CommitCount();
        store.KeepAside("PlayerData", "not a JSON object");
        store.SetString("PlayerData", R"({"Name":""})");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(store.CommitCount(), commits + 1);
    }
    platform::SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("PlayerData.corrupt"), "{broken");
    EXPECT_EQ(reopened.GetString("PlayerData"), R"({"Name":""})");
}

}  // namespace
