// The store's contract, run against every implementation.
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

#include "StorageTestSupport.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/storage/SqlitePreferenceStore.h"

namespace {

using platform::PreferenceKind;
using platform::PreferenceStore;

// A maker hides how a store is constructed, so the same tests can run on types whose constructors
// take different arguments.
struct MemoryMaker {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<platform::MemoryPreferenceStore>(); }
};

struct SqliteMaker {
    // Belongs to the maker because the database file needs a folder for as long as the store is in
    // use.
    platform::testing::TempFolder Folder;
    std::unique_ptr<PreferenceStore> Make() {
        return std::make_unique<platform::SqlitePreferenceStore>(Folder / "prefs.sqlite3");
    }
};

// Built anew for each test and maker, so every test starts with an empty store. A new
// implementation joins the contract by getting a maker with a Make method and a place in Makers.
template <typename Maker>
class PreferenceStoreContract : public ::testing::Test {
protected:
    Maker mMaker;
    // Must stay declared after mMaker: members are initialised in declaration order and this
    // initialiser calls Make on it. Destruction runs in reverse, so the store goes before the
    // maker and its folder.
    std::unique_ptr<PreferenceStore> mStore = mMaker.Make();
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PreferenceStoreContract, Makers);

TYPED_TEST(PreferenceStoreContract, AbsentKeyGivesTheDefault) {
    // The base class depends on the template parameter, so mStore is found only through this->.
    // Binding to the interface keeps the test to what all implementations share.
    PreferenceStore& store = *this->mStore;
    EXPECT_FALSE(store.HasKey("SoundState"));
    EXPECT_EQ(store.GetInt("SoundState"), 0);
    EXPECT_EQ(store.GetInt("SoundState", 1), 1);
    EXPECT_EQ(store.GetString("PlayerData"), "");
    EXPECT_EQ(store.GetString("PlayerData", "none"), "none");
    // A default could be mistaken for a stored value; GetKind and Find report absence without that
    // doubt.
    EXPECT_EQ(store.GetKind("SoundState"), std::nullopt);
    EXPECT_EQ(store.Find("SoundState"), nullptr);
}

TYPED_TEST(PreferenceStoreContract, SetValuesAreReadBack) {
    PreferenceStore& store = *this->mStore;
    store.SetInt("CurrentLevelPassed", 1);
    store.SetInt("Negative", -7);
    store.SetString("PlayerData", R"({"Name":""})");
    store.SetString("Empty", "");
    EXPECT_EQ(store.GetInt("CurrentLevelPassed"), 1);
    EXPECT_EQ(store.GetInt("Negative", 3), -7);
    EXPECT_EQ(store.GetString("PlayerData"), R"({"Name":""})");
    EXPECT_TRUE(store.HasKey("Empty"));
    // A stored empty string counts as present, so the default "x" must not take its place.
    EXPECT_EQ(store.GetString("Empty", "x"), "");
    EXPECT_EQ(store.GetKind("Negative"), PreferenceKind::Int);
    EXPECT_EQ(store.GetKind("Empty"), PreferenceKind::String);
}

TYPED_TEST(PreferenceStoreContract, SettingAgainOverwrites) {
    PreferenceStore& store = *this->mStore;
    store.SetInt("A", 1);
    store.SetInt("A", 2);
    store.SetString("B", "x");
    store.SetString("B", "y");
    EXPECT_EQ(store.GetInt("A"), 2);
    EXPECT_EQ(store.GetString("B"), "y");
}

TYPED_TEST(PreferenceStoreContract, AKeyHoldsOneKindAndSettingTheOtherReplacesIt) {
    PreferenceStore& store = *this->mStore;
    store.SetInt("Key", 5);
    // Reading as the other kind does not convert: the integer 5 gives "default" here, not "5", and
    // the text "5" below gives -1, not 5.
    EXPECT_EQ(store.GetString("Key", "default"), "default");
    store.SetString("Key", "5");
    EXPECT_EQ(store.GetKind("Key"), PreferenceKind::String);
    EXPECT_EQ(store.GetInt("Key", -1), -1);
    EXPECT_EQ(store.GetString("Key"), "5");
    store.SetInt("Key", 6);
    EXPECT_EQ(store.GetKind("Key"), PreferenceKind::Int);
    EXPECT_EQ(store.GetString("Key", "default"), "default");
    // The key is present all along, so a default from a getter does not prove absence.
    EXPECT_TRUE(store.HasKey("Key"));
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyRemovesOnlyThatKey) {
    PreferenceStore& store = *this->mStore;
    store.SetInt("A", 1);
    store.SetString("B", "b");
    store.DeleteKey("A");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store.DeleteKey("Absent");
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_EQ(store.GetInt("A", 9), 9);
    EXPECT_EQ(store.GetString("B"), "b");
}

TYPED_TEST(PreferenceStoreContract, DeleteAllRemovesEverythingAndTheStoreStaysUsable) {
    PreferenceStore& store = *this->mStore;
    store.SetInt("A", 1);
    store.SetString("B", "b");
    // Saves first, so that DeleteAll has to deal with flushed values and not just pending ones.
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("C", 3);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"C"});
    EXPECT_TRUE(store.Flush());
}

TYPED_TEST(PreferenceStoreContract, KeysAreSorted) {
    PreferenceStore& store = *this->mStore;
    store.SetInt("VibrationState", 1);
    store.SetString("Dance", "{}");
    store.SetInt("SoundState", 0);
    // The keys were set in a different order, so insertion order would fail. The extra parentheses
    // keep the commas in the braces from being taken as macro argument separators.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Dance", "SoundState", "VibrationState"}));
}

TYPED_TEST(PreferenceStoreContract, ChangesArePendingUntilFlush) {
    PreferenceStore& store = *this->mStore;
    EXPECT_FALSE(store.HasUnflushedChanges());
    // With nothing pending, Flush still reports success.
    EXPECT_TRUE(store.Flush());
    store.SetInt("A", 1);
    EXPECT_TRUE(store.HasUnflushedChanges());
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedChanges());
    store.SetInt("A", 1);  // the same value again is no change
    EXPECT_FALSE(store.HasUnflushedChanges());
    // A was flushed above, so removing it is a change that the file does not have yet.
    store.DeleteKey("A");
    EXPECT_TRUE(store.HasUnflushedChanges());
}

TYPED_TEST(PreferenceStoreContract, KeysAndValuesAreKeptByteForByte) {
    PreferenceStore& store = *this->mStore;
    // The length is given because construction from the literal alone would stop at the NUL and
    // yield "a".
    const std::string withNul("a\0b", 3);
    store.SetString(withNul, withNul);
    store.SetString("ünïcødé ключ", "値");
    store.SetString("", "empty key");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetString(withNul), withNul);
    EXPECT_EQ(store.GetString("ünïcødé ключ"), "値");
    EXPECT_EQ(store.GetString(""), "empty key");
    // Would be true if the key had been cut off at its NUL.
    EXPECT_FALSE(store.HasKey("a"));
}

}  // namespace
