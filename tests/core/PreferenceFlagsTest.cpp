/*
 * Checks how on/off flags are kept as integers in a preference store. A stored 1 reads as on and
 * the other integers tried here as off, while an absent key or a stored text gives the caller's
 * default; writing stores 1 or 0 and flushes at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "core/PreferenceFlags.h"
#include "platform/storage/MemoryPreferenceStore.h"

namespace {

struct FlagCase {
    std::optional<platform::PreferenceValue> Stored;  // nullopt: the key is absent
    bool AbsentMeansOn;
    bool Expected;
};

class PreferenceFlagsRead : public ::testing::TestWithParam<FlagCase> {};

// "SoundState"/"VibrationState" default to on, "CurrentLevelPassed" to off; only a stored 1 is on.
TEST_P(PreferenceFlagsRead, OnExactlyWhenTheStoredIntegerIsOne) {
    platform::MemoryPreferenceStore store;
    if (GetParam().Stored) {
        // The variant's type picks the setter, since a text must reach the store as text for the
        // type check to be tested.
        if (const int* number = std::get_if<int>(&*GetParam().Stored))
            store.SetInt("Flag", *number);
        else
            store.SetString("Flag", std::get<std::string>(*GetParam().Stored));
    }
    EXPECT_EQ(PreferenceFlags::Read(store, "Flag", GetParam().AbsentMeansOn), GetParam().Expected);
}

// The defaults are set against the stored value where that tells most: the text "1" with default
// off stays off, and "0" with default on stays on, so text is not parsed. With default on, 2 and
// -1 still read as off, so being non-zero is not enough.
INSTANTIATE_TEST_SUITE_P(
    Flags, PreferenceFlagsRead,
    ::testing::Values(FlagCase{std::nullopt, true, true}, FlagCase{std::nullopt, false, false},
                      FlagCase{1, true, true}, FlagCase{1, false, true}, FlagCase{0, true, false},
                      FlagCase{2, true, false}, FlagCase{2, false, false}, FlagCase{-1, true, false},
                      FlagCase{std::string("1"), false, false}, FlagCase{std::string("0"), true, true}));

TEST(PreferenceFlagsWrite, StoresOneOrZeroAndFlushes) {
    platform::MemoryPreferenceStore store;
    PreferenceFlags::Write(store, "Flag", false);
    EXPECT_EQ(store.FlushedValue("Flag"), platform::PreferenceValue(0));
    PreferenceFlags::Write(store, "Flag", true);
    EXPECT_EQ(store.FlushedValue("Flag"), platform::PreferenceValue(1));
}

}  // namespace
