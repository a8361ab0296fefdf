/*
 * Pins the integers behind enum members, their conversion from numbers and names, and the table
 * that maps level numbers to attribution tokens. That table is shared by the whole program, so
 * each test using it resets it first, and the one that changes it resets it again at the end.
 */
#include <gtest/gtest.h>

#include "core/AttributionEventTokens.h"
#include "core/Enums.h"
#include "platform/util/DebugLog.h"

using platform::EnumFromInt;
using platform::ToInt;

namespace {

// Values that are stored in saved records and must never move.
TEST(VocabularyTest, StoredValuesAreTheDeclaredOnes) {
    // These members carry sizes and not positions, while MAX is 3 and so smaller than all of them;
    // it cannot serve as an upper bound for the values.
    EXPECT_EQ(ToInt(BodyPartSize::Small), 15);
    EXPECT_EQ(ToInt(BodyPartSize::Medium), 20);
    EXPECT_EQ(ToInt(BodyPartSize::Large), 40);
    EXPECT_EQ(ToInt(BodyPartSize::MAX), 3);
    EXPECT_EQ(ToInt(SkinUpdate::Decrease), -1);
    EXPECT_EQ(ToInt(HairType::Default), -1);
    EXPECT_EQ(ToInt(ClothType::Default), -1);
    EXPECT_EQ(ToInt(ClothType::MAX), 19);
    EXPECT_EQ(ToInt(Panels::TipBoxReward), 9);
    EXPECT_EQ(ToInt(IdleUnitUnlockState::Max), 4);
    // Checked when compiling: the type must stay four bytes wide and signed.
    static_assert(sizeof(AreaTypes) == 4 && std::is_signed_v<std::underlying_type_t<AreaTypes>>);
}

TEST(VocabularyTest, IntegersReadBackToTheirMembers) {
    EXPECT_EQ(EnumFromInt<HairType>(-1), HairType::Default);
    EXPECT_EQ(EnumFromInt<ClothType>(18), ClothType::Heeled);
    EXPECT_EQ(EnumFromInt<BodyPartSize>(20), BodyPartSize::Medium);
    // A number no member declares gives an empty result, not a made-up member, so callers must
    // handle that case.
    EXPECT_FALSE(EnumFromInt<BodyPartSize>(1).has_value());
    EXPECT_EQ(platform::EnumName(AreaTypes::HotTub), "HotTub");
    EXPECT_EQ(platform::EnumFromName<AreaTypes>("Bar"), AreaTypes::Bar);
}

TEST(AttributionEventTokensTest, DefaultsCoverTheFiveLevelsInOrder) {
    AttributionEventTokens::ResetToDefaults();
    std::vector<int> levels;
    // Collected in the table's own order, so the comparison below checks the order as well as the
    // levels.
    for (const auto& [level, token] : AttributionEventTokens::Entries()) levels.push_back(level);
    EXPECT_EQ(levels, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(AttributionEventTokens::Find(30), "pz5ry1");
    EXPECT_FALSE(AttributionEventTokens::Find(11).has_value());
}

TEST(AttributionEventTokensTest, ConfigurationReplacesAndAddsButSkipsBadEntries) {
    AttributionEventTokens::ResetToDefaults();
    platform::DebugLogCapture capture;
    // Level 20 gets a new token and 60 is added. The key "x" is not a number, 70 has a token of
    // eight characters and 80 has a number for a token; such entries are passed over one by one
    // and the call still succeeds.
    EXPECT_TRUE(AttributionEventTokens::Configure(
        R"({"20":"abc123","60":"zz99aa","x":"abc123","70":"TOOLONG1","-5":"abc123","80":5})"));
    EXPECT_EQ(AttributionEventTokens::Find(20), "abc123");
    EXPECT_EQ(AttributionEventTokens::Find(60), "zz99aa");
    EXPECT_FALSE(AttributionEventTokens::Find(70).has_value());
    EXPECT_FALSE(AttributionEventTokens::Find(80).has_value());
    EXPECT_EQ(AttributionEventTokens::Entries().back().first, 60);
    EXPECT_TRUE(capture.Contains("skipped entry 'x'"));

    EXPECT_FALSE(AttributionEventTokens::Configure("not json"));
    EXPECT_EQ(AttributionEventTokens::Find(20), "abc123") << "a broken file changes nothing";
    // Puts the shared table back, so that tests run later do not see the tokens set here.
    AttributionEventTokens::ResetToDefaults();
}

}  // namespace
