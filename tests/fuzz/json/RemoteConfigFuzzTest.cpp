// The remote-config reader (RemoteConfigSource and RemoteConfigManager) fed random, broken and hostile
// files: the game gets a value it can work with for every key, a valid value is kept, and no log line
// carries the file's text.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/GameFixture.h"
#include "fuzz/json/JsonFuzz.h"
#include "services/RemoteConfigManager.h"

namespace {

using Brevan::RemoteConfig::RemoteConfigManager;

// An upper bound, as the loop stops at the first input that fails. Each input builds and starts a
// whole GameFixture, so the run time grows with this number.
constexpr int ITERATIONS = 3000;

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// The count is a floor, not an exact length. With count 1 and minimum 1, {3, 7} passes, {} fails
// on its size and {3, 0} on its second value.
bool ListAtLeast(const std::vector<int>& list, std::size_t count, int minimum) {
    if (list.size() < count) return false;
    for (int value : list)
        if (value < minimum) return false;
    return true;
}

// The integer the file gives for key when it is one the game takes as it stands (at least minimum).
// A money value is taken from `minimum` up to a billion.
std::optional<int> ValidInt(const nlohmann::json& file, const char* key, int minimum) {
    constexpr long long MAX_MONEY_VALUE = 1000000000;
    // An empty result means the test expects no particular value for the key. The checks come in
    // this order because [] on a const json needs an object that holds the key.
    if (!file.is_object() || !file.contains(key)) return std::nullopt;
    const nlohmann::json& value = file[key];
    // Non-negative integers are parsed as unsigned, so they are handled first:
    // 18446744073709551615 read as long long would turn into -1. Testing the upper bound before
    // the cast keeps the cast within range.
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        if (number > MAX_MONEY_VALUE || static_cast<long long>(number) < minimum) return std::nullopt;
        return static_cast<int>(number);
    }
    // Strings, null and floats stop here, even 3.0; a negative integer such as -5 goes on to the
    // minimum check.
    if (!value.is_number_integer()) return std::nullopt;
    const long long number = value.get<long long>();
    if (number < minimum || number > MAX_MONEY_VALUE) return std::nullopt;
    return static_cast<int>(number);
}

TEST(RemoteConfigFuzz, EveryFileGivesUsableValuesAndKeepsTheValidOnes) {
    fuzz::JsonMutator files(0x5eed0003, fuzz::Corpus("remote-config"),
                            {"MovingSpeed",
                             "SwipeSpeed",
                             "RotSpeed",
                             "UniqueLevelsOrderV11",
                             "RecurringLevelsOrderV11",
                             "IsBannerOn",
                             "IsInterstitialOn",
                             "IdleInterstitialTimer",
                             "NoThanksTimer",
                             "InGameFirstInterstitialLevel",
                             "IdleFirstInterstitialLevel",
                             "InGameCameraOption",
                             "LevelEndEarnedMoney",
                             "ClaimMultiplierValues",
                             "ClaimArrowSpeed",
                             "OverdogMovingSpeed",
                             "IdleUnitPricesByType",
                             "IdleCollectableMoneyValue",
                             "TipBoxMaxCapacity",
                             "TipMoneyPerLevel",
                             "IsVorpexOn"});
    for (int i = 0; i < ITERATIONS; ++i) {
        const std::string text = files.Next();
        SCOPED_TRACE("input " + std::to_string(i) + ": " + fuzz::Shown(text));
        GameFixture game;
        game.SetRemoteConfig(text);  // read here, like the file at start-up
        RemoteConfigManager& config = game.Add<RemoteConfigManager>();
        game.gameManager->RemoteConfigManager = &config;
        // In place before Start, so that the lines Start logs are captured.
        platform::DebugLogCapture log;
        game.Start();
        // Length stands in for content: a nested input of 120000 brackets copied into a line would
        // exceed the limit at once. ASSERT leaves the test here, while the EXPECT checks below let
        // the remaining ones run.
        for (const std::string& line : log.Lines())
            ASSERT_LT(line.size(), 600u) << "a log line carries the file's text: " << fuzz::Shown(line);

        for (float speed :
             {config.GetMovingSpeed(), config.GetSwipeSpeed(), config.GetRotSpeed(),
              config.GetIdleInterstitialTimer(), config.GetClaimArrowSpeed(), config.GetOverdogMovingSpeed()})
            EXPECT_TRUE(Positive(speed)) << speed;
        EXPECT_TRUE(ListAtLeast(config.GetUniqueLevelsOrder(), 1, 1));
        EXPECT_TRUE(ListAtLeast(config.GetRecurringLevelsOrder(), 1, 1));
        EXPECT_TRUE(ListAtLeast(config.GetClaimMultiplierValues(), 5, 1));
        EXPECT_GT(config.GetIdleUnitPriceByType(AreaTypes::HotTub), 0);
        EXPECT_GE(config.GetNoThanksTimer(), 0);
        EXPECT_GE(config.GetInGameCameraOption(), -1);
        EXPECT_GE(config.GetLevelEndEarnedMoney(), 0);
        EXPECT_GE(config.GetIdleCollectableMoneyValue(), 1);
        EXPECT_GE(config.GetTipMoneyPerLevel(), 1);
        EXPECT_LE(config.GetTipMoneyPerLevel(), config.GetTipBoxMaxCapacity());

        nlohmann::json file;
        // A text that is broken or nested too deep has no values to compare, so only the range
        // checks above apply to it.
        if (platform::ParseJsonBounded(text, file)) {
            // The tip per level is not compared with the file in this way, as it cannot always be
            // kept: with a capacity of 20 and a tip of 50 in the file, the tip must come out as 20
            // or less.
            if (const auto capacity = ValidInt(file, "TipBoxMaxCapacity", 1)) {
                EXPECT_EQ(config.GetTipBoxMaxCapacity(), *capacity) << "a valid capacity is kept";
            }
            if (const auto money = ValidInt(file, "LevelEndEarnedMoney", 0)) {
                EXPECT_EQ(config.GetLevelEndEarnedMoney(), *money);
            }
        }
        if (::testing::Test::HasFailure()) break;  // one input is enough to show
    }
}

}  // namespace
