/*
 * Checks how the game's remote configuration is read: a JSON text goes in, the game starts, and
 * the getters must give either the values in the text or the built-in defaults. The cases run from
 * no values at all, through valid ones, to values that cannot be used, then the linked tip pair
 * and the wording of log lines. The JSON must be handed over before the game starts, and a log
 * capture must exist before the step whose lines it checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameFixture.h"
#include "services/RemoteConfigManager.h"

namespace {

using Brevan::RemoteConfig::RemoteConfigManager;

class RemoteConfigManagerTest : public ::testing::Test {
protected:
    // Sets the JSON first, then adds the manager and hands it to the game manager, and only then
    // starts the game, so both are in place during start-up. The result refers to a component of
    // `game`, so it must not outlive the fixture.
    RemoteConfigManager& StartWith(std::string_view json) {
        game.SetRemoteConfig(json);
        RemoteConfigManager& config = game.Add<RemoteConfigManager>();
        game.gameManager->RemoteConfigManager = &config;
        game.Start();
        return config;
    }
    GameFixture game;
};

TEST_F(RemoteConfigManagerTest, WithoutRemoteValuesEveryGetterGivesItsDefault) {
    const RemoteConfigManager& config = StartWith("{}");
    EXPECT_FLOAT_EQ(config.GetMovingSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(config.GetSwipeSpeed(), 5.0f);
    EXPECT_FLOAT_EQ(config.GetRotSpeed(), 4.0f);
    // Twenty entries: levels 1 to 12 in order, then eight of them again. UNIQUE_IS_DEFAULT below
    // relies on this count.
    EXPECT_EQ(config.GetUniqueLevelsOrder(),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 8, 5, 10, 4, 11, 9, 7, 12}));
    EXPECT_EQ(config.GetRecurringLevelsOrder(),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 8, 5, 10, 4, 11, 9, 7, 12}));
    EXPECT_TRUE(config.IsBannerOn());
    EXPECT_TRUE(config.IsInterstitialOn());
    EXPECT_FLOAT_EQ(config.GetIdleInterstitialTimer(), 30.0f);
    EXPECT_EQ(config.GetNoThanksTimer(), 2);
    EXPECT_EQ(config.GetInGameFirstInterstitialLevel(), 2);
    EXPECT_EQ(config.GetIdleFirstInterstitialLevel(), 2);
    EXPECT_EQ(config.GetInGameCameraOption(), 1);
    EXPECT_EQ(config.GetLevelEndEarnedMoney(), 50);
    EXPECT_EQ(config.GetClaimMultiplierValues(), (std::vector<int>{2, 3, 5, 3, 2}));
    EXPECT_FLOAT_EQ(config.GetClaimArrowSpeed(), 0.35f);
    EXPECT_FLOAT_EQ(config.GetOverdogMovingSpeed(), 6.0f);
    EXPECT_EQ(config.GetIdleUnitPriceByType(AreaTypes::Dance), 200);
    EXPECT_EQ(config.GetIdleUnitPriceByType(AreaTypes::HotTub), 1300);
    EXPECT_EQ(config.GetIdleCollectableMoneyValue(), 10);
    EXPECT_EQ(config.GetTipBoxMaxCapacity(), 500);
    EXPECT_EQ(config.GetTipMoneyPerLevel(), 100);
    EXPECT_FALSE(config.IsVorpexOn());
}

// The values are picked to differ from the defaults checked above, so a getter that ignored its
// key would be caught. Some sit on a limit: 0 for NoThanksTimer, and a tip equal to the capacity,
// which is not lowered.
TEST_F(RemoteConfigManagerTest, RemoteValuesReplaceTheDefaults) {
    const RemoteConfigManager& config = StartWith(R"({
        "MovingSpeed": 4.5, "SwipeSpeed": 6, "RotSpeed": 3.25,
        "UniqueLevelsOrderV11": "3,1,2", "RecurringLevelsOrderV11": "7",
        "IsBannerOn": false, "IsInterstitialOn": false, "IdleInterstitialTimer": 45.5, "NoThanksTimer": 0,
        "InGameFirstInterstitialLevel": 5, "IdleFirstInterstitialLevel": -1, "InGameCameraOption": 0,
        "LevelEndEarnedMoney": 80, "ClaimMultiplierValues": "1,2,4,2,1,9", "ClaimArrowSpeed": 0.5,
        "OverdogMovingSpeed": 7, "IdleUnitPricesByType": "10,20,30,40", "IdleCollectableMoneyValue": 15,
        "TipBoxMaxCapacity": 900, "TipMoneyPerLevel": 900, "IsVorpexOn": true})");
    EXPECT_FLOAT_EQ(config.GetMovingSpeed(), 4.5f);
    EXPECT_FLOAT_EQ(config.GetSwipeSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(config.GetRotSpeed(), 3.25f);
    EXPECT_EQ(config.GetUniqueLevelsOrder(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(config.GetRecurringLevelsOrder(), (std::vector<int>{7})) << "a one-element list";
    EXPECT_FALSE(config.IsBannerOn());
    EXPECT_FALSE(config.IsInterstitialOn());
    EXPECT_FLOAT_EQ(config.GetIdleInterstitialTimer(), 45.5f);
    EXPECT_EQ(config.GetNoThanksTimer(), 0);
    EXPECT_EQ(config.GetInGameFirstInterstitialLevel(), 5);
    // A negative number is usable for this key and comes back unchanged, while NoThanksTimer falls
    // back to 2 when given -3.
    EXPECT_EQ(config.GetIdleFirstInterstitialLevel(), -1);
    EXPECT_EQ(config.GetInGameCameraOption(), 0);
    EXPECT_EQ(config.GetLevelEndEarnedMoney(), 80);
    // Six entries pass although the default has five; a list of four is refused in the fallback
    // cases.
    EXPECT_EQ(config.GetClaimMultiplierValues(), (std::vector<int>{1, 2, 4, 2, 1, 9}));
    EXPECT_FLOAT_EQ(config.GetClaimArrowSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(config.GetOverdogMovingSpeed(), 7.0f);
    // The area type picks the entry: Bar takes the third of 10,20,30,40.
    EXPECT_EQ(config.GetIdleUnitPriceByType(AreaTypes::Bar), 30);
    EXPECT_EQ(config.GetIdleCollectableMoneyValue(), 15);
    EXPECT_EQ(config.GetTipBoxMaxCapacity(), 900);
    EXPECT_EQ(config.GetTipMoneyPerLevel(), 900);
    EXPECT_TRUE(config.IsVorpexOn());
}

// One unusable value: the JSON that carries it, the key the log must name, and a check that the
// default is in force.
struct FallbackCase {
    const char* Json;
    const char* Key;
    std::function<bool(const RemoteConfigManager&)> HasDefault;
};

class RemoteConfigFallback : public RemoteConfigManagerTest,
                             public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(RemoteConfigFallback, AnUnusableValueFallsBackToTheDefaultWithALogLine) {
    // Made before the start, because the values are refused and logged during it.
    platform::DebugLogCapture log;
    const RemoteConfigManager& config = StartWith(GetParam().Json);
    EXPECT_TRUE(GetParam().HasDefault(config)) << GetParam().Json;
    // Some values would give the default even if they were converted, such as 2.5 cut to 2 for
    // NoThanksTimer, so the log line is what shows that the value was refused.
    EXPECT_TRUE(log.Contains(std::string("\"") + GetParam().Key + "\"")) << GetParam().Json;
}

// The length is enough to tell: the default has 20 entries, the lists in the cases at most three
// fields.
const auto UNIQUE_IS_DEFAULT = [](const RemoteConfigManager& c) {
    return c.GetUniqueLevelsOrder().size() == 20;
};
const auto PRICES_ARE_DEFAULT = [](const RemoteConfigManager& c) {
    return c.GetIdleUnitPriceByType(AreaTypes::HotTub) == 1300;
};
// Both values are checked, because a zero in either must give 100 and 500, not a tip lowered to a
// capacity of 0.
const auto TIPS_ARE_DEFAULT = [](const RemoteConfigManager& c) {
    return c.GetTipMoneyPerLevel() == 100 && c.GetTipBoxMaxCapacity() == 500;
};

// The list cases fix the format: no spaces, empty fields, minus signs or zeros, and no number
// beyond an int, as 99999999999 is above 2147483647. A list must also be a string, so a bare 12 is
// refused. Limits for single numbers depend on the key: 0 is refused for MovingSpeed but accepted
// for NoThanksTimer. In 2,0,5,3,2 the default shows in the second entry, 3 instead of 0.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigFallback,
    ::testing::Values(
        // lists that are not decimal integers separated by commas
        FallbackCase{R"({"UniqueLevelsOrderV11":"1, 2"})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":"1,,2"})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":"1,2,"})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":"one,two"})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":"-1,2"})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":""})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":"1,99999999999"})", "UniqueLevelsOrderV11",
                     UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"UniqueLevelsOrderV11":"0,1"})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        // a scalar of the wrong type
        FallbackCase{R"({"UniqueLevelsOrderV11":12})", "UniqueLevelsOrderV11", UNIQUE_IS_DEFAULT},
        FallbackCase{R"({"MovingSpeed":"fast"})", "MovingSpeed",
                     [](const RemoteConfigManager& c) { return c.GetMovingSpeed() == 4.0f; }},
        FallbackCase{R"({"NoThanksTimer":2.5})", "NoThanksTimer",
                     [](const RemoteConfigManager& c) { return c.GetNoThanksTimer() == 2; }},
        FallbackCase{R"({"IsBannerOn":1})", "IsBannerOn",
                     [](const RemoteConfigManager& c) { return c.IsBannerOn(); }},
        // values the game cannot work with
        FallbackCase{R"({"MovingSpeed":0})", "MovingSpeed",
                     [](const RemoteConfigManager& c) { return c.GetMovingSpeed() == 4.0f; }},
        FallbackCase{R"({"ClaimArrowSpeed":-1})", "ClaimArrowSpeed",
                     [](const RemoteConfigManager& c) { return c.GetClaimArrowSpeed() == 0.35f; }},
        FallbackCase{R"({"IdleInterstitialTimer":0})", "IdleInterstitialTimer",
                     [](const RemoteConfigManager& c) { return c.GetIdleInterstitialTimer() == 30.0f; }},
        FallbackCase{R"({"NoThanksTimer":-3})", "NoThanksTimer",
                     [](const RemoteConfigManager& c) { return c.GetNoThanksTimer() == 2; }},
        FallbackCase{R"({"InGameCameraOption":-2})", "InGameCameraOption",
                     [](const RemoteConfigManager& c) { return c.GetInGameCameraOption() == 1; }},
        FallbackCase{R"({"LevelEndEarnedMoney":-50})", "LevelEndEarnedMoney",
                     [](const RemoteConfigManager& c) { return c.GetLevelEndEarnedMoney() == 50; }},
        FallbackCase{R"({"ClaimMultiplierValues":"2,3,5,3"})", "ClaimMultiplierValues",
                     [](const RemoteConfigManager& c) { return c.GetClaimMultiplierValues().size() == 5; }},
        FallbackCase{R"({"ClaimMultiplierValues":"2,0,5,3,2"})", "ClaimMultiplierValues",
                     [](const RemoteConfigManager& c) { return c.GetClaimMultiplierValues()[1] == 3; }},
        FallbackCase{R"({"IdleUnitPricesByType":"200,250,700"})", "IdleUnitPricesByType", PRICES_ARE_DEFAULT},
        FallbackCase{R"({"IdleUnitPricesByType":"200,0,700,1300"})", "IdleUnitPricesByType",
                     PRICES_ARE_DEFAULT},
        FallbackCase{R"({"IdleCollectableMoneyValue":0})", "IdleCollectableMoneyValue",
                     [](const RemoteConfigManager& c) { return c.GetIdleCollectableMoneyValue() == 10; }},
        FallbackCase{R"({"TipMoneyPerLevel":0})", "TipMoneyPerLevel", TIPS_ARE_DEFAULT},
        FallbackCase{R"({"TipBoxMaxCapacity":0})", "TipBoxMaxCapacity", TIPS_ARE_DEFAULT}));

// Each of the pair is kept when it is valid on its own; a tip above the capacity is lowered to it.
TEST(RemoteConfigTipBox, EachValidValueIsKeptAndATipAboveTheCapacityIsLoweredToIt) {
    // Each value is first checked alone and replaced by its default if unusable; only then are the
    // two compared. A capacity of 50 alone meets the default tip of 100, which drops to 50. A
    // capacity of 0 becomes 500, so a tip of 600 drops to 500. A tip of -5 becomes 100, then 50.
    // The string "50" is not a number, so the capacity is 500 and the tip of 70 stays.
    const struct {
        const char* Json;
        int Capacity;
        int Tip;
        bool Lowered;  // the lowering is logged
    } cases[] = {
        {R"({"TipBoxMaxCapacity":50})", 50, 50, true},
        {R"({"TipMoneyPerLevel":600})", 500, 500, true},
        {R"({"TipBoxMaxCapacity":50,"TipMoneyPerLevel":80})", 50, 50, true},
        {R"({"TipBoxMaxCapacity":50,"TipMoneyPerLevel":20})", 50, 20, false},
        {R"({"TipBoxMaxCapacity":80,"TipMoneyPerLevel":80})", 80, 80, false},
        {R"({"TipBoxMaxCapacity":0,"TipMoneyPerLevel":600})", 500, 500, true},
        {R"({"TipBoxMaxCapacity":50,"TipMoneyPerLevel":-5})", 50, 50, true},
        {R"({"TipBoxMaxCapacity":"50","TipMoneyPerLevel":70})", 500, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        // A new game and a new log for each row, so an earlier line cannot satisfy a later check.
        GameFixture game;
        game.SetRemoteConfig(c.Json);
        RemoteConfigManager& config = game.Add<RemoteConfigManager>();
        game.gameManager->RemoteConfigManager = &config;
        platform::DebugLogCapture log;
        game.Start();
        EXPECT_EQ(config.GetTipBoxMaxCapacity(), c.Capacity);
        EXPECT_EQ(config.GetTipMoneyPerLevel(), c.Tip);
        // Compared with the flag, so a missing line and an unexpected one both fail.
        EXPECT_EQ(log.Contains("the tip per level is lowered to " + std::to_string(c.Capacity)), c.Lowered);
    }
}

TEST_F(RemoteConfigManagerTest, AListTooLongOrOddToShowIsNamedBySizeInTheLogLine) {
    // 5000 digits and ",x" make the 5002 bytes expected below.
    const std::string longList = std::string(5000, '7') + ",x";
    platform::DebugLogCapture log;
    // In a raw string the \n stays two characters; reading the JSON turns them into one line
    // break, so the second list is five bytes long.
    StartWith(R"({"UniqueLevelsOrderV11":")" + longList + R"(","ClaimMultiplierValues":"2,3\n5"})");
    EXPECT_TRUE(log.Contains("\"UniqueLevelsOrderV11\" = a string of 5002 bytes cannot be used"));
    EXPECT_TRUE(log.Contains("\"ClaimMultiplierValues\" = a string of 5 bytes cannot be used"));
    for (const std::string& line : log.Lines()) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
}

TEST_F(RemoteConfigManagerTest, AnAreaTypeBeyondThePriceListHasNoPrice) {
    const RemoteConfigManager& config = StartWith("{}");
    // Made after the start, so the line found comes from the lookup itself.
    platform::DebugLogCapture log;
    EXPECT_EQ(config.GetIdleUnitPriceByType(AreaTypes::MAX), 0);
    EXPECT_TRUE(log.Contains("no unit price"));
}

}  // namespace
