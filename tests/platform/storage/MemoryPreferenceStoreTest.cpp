/*
 * Checks the memory store's imitation of saving: current values change at once, while FlushedValue
 * and FlushCount follow at a successful Flush. The tests change a key, look at both sides, flush,
 * and look again. SetFlushFails makes Flush fail on demand, to show that pending changes survive a
 * failure.
 */
#include "platform/storage/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include "platform/util/DebugLog.h"

namespace {

TEST(MemoryPreferenceStore, FlushedValueShowsWhatANewProcessWouldRead) {
    platform::MemoryPreferenceStore store;
    store.SetString("DollData", "{}");
    EXPECT_EQ(store.FlushedValue("DollData"), std::nullopt);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushedValue("DollData"), platform::PreferenceValue(std::string("{}")));
    // The deletion is pending like a set: the flushed side still has the value until the next
    // Flush.
    store.DeleteKey("DollData");
    EXPECT_TRUE(store.FlushedValue("DollData").has_value());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushedValue("DollData"), std::nullopt);
}

TEST(MemoryPreferenceStore, CountsOnlyFlushesThatWroteSomething) {
    platform::MemoryPreferenceStore store;
    // Nothing is pending here or at the third Flush, so the one after SetInt is the one counted.
    store.Flush();
    store.SetInt("A", 1);
    store.Flush();
    store.Flush();
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST(MemoryPreferenceStore, DeleteAllReachesTheFlushedValues) {
    platform::MemoryPreferenceStore store;
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.Flush();
    store.DeleteAll();
    // B is set again after the wipe and before the Flush, so saving must drop A yet leave B at 3,
    // neither 2 nor absent.
    store.SetInt("B", 3);
    store.Flush();
    EXPECT_EQ(store.FlushedValue("A"), std::nullopt);
    EXPECT_EQ(store.FlushedValue("B"), platform::PreferenceValue(3));
}

TEST(MemoryPreferenceStore, AFailingFlushKeepsTheChangesForTheNextOne) {
    platform::DebugLogCapture log;
    platform::MemoryPreferenceStore store;
    store.SetFlushFails(true);
    store.SetInt("A", 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("flush failed"));
    EXPECT_TRUE(store.HasUnflushedChanges());
    // The failed Flush does not roll back the current value either.
    EXPECT_EQ(store.GetInt("A"), 1);
    store.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushedValue("A"), platform::PreferenceValue(1));
}

}  // namespace
