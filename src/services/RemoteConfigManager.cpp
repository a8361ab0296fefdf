#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "core/GameServices.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/storage/BoundedJson.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"
#include "services/RemoteConfigKeys.h"

namespace Brevan::RemoteConfig {

namespace {

using Keys = RemoteConfigKeys;
using Defaults = DefaultConfigValues;

template <typename T>
std::string Shown(const T& value) {
    std::ostringstream text;
    if constexpr (std::is_same_v<T, bool>)
        text << (value ? "true" : "false");
    else
        text << value;
    return text.str();
}

template <typename T>
T Refuse(std::string_view key, const std::string& given, const std::string& rule, T fallback) {
    platform::DebugLog::Log("Remote config: \"" + std::string(key) + "\" = " + given + " cannot be used (" +
                            rule + "); using the default " + Shown(fallback));
    return fallback;
}

float ReadFloatAbove0(const platform::RemoteConfigSource& source, std::string_view key, float fallback) {
    const std::optional<float> value = source.GetFloat(key);
    if (!value) return fallback;
    if (!std::isfinite(*value) || *value <= 0.0f)
        return Refuse(key, Shown(*value), "it must be above 0", fallback);
    return *value;
}

int ReadInt(const platform::RemoteConfigSource& source, std::string_view key, int fallback) {
    return source.GetInt(key).value_or(fallback);
}

int ReadIntAtLeast(const platform::RemoteConfigSource& source, std::string_view key, int minimum,
                   int fallback) {
    const std::optional<int> value = source.GetInt(key);
    if (!value) return fallback;
    if (*value < minimum)
        return Refuse(key, Shown(*value), "it must be at least " + std::to_string(minimum), fallback);
    return *value;
}

// Money values and multipliers above these are taken for mistakes: the game's own sums and products
// stop at the integer limit, but no tuning needs more.
constexpr int MAX_MONEY_VALUE = 1000000000;
constexpr int MAX_CLAIM_MULTIPLIER = 1000;

int ReadIntBetween(const platform::RemoteConfigSource& source, std::string_view key, int minimum, int maximum,
                   int fallback) {
    const std::optional<int> value = source.GetInt(key);
    if (!value) return fallback;
    if (*value < minimum || *value > maximum)
        return Refuse(key, Shown(*value),
                      "it must be from " + std::to_string(minimum) + " to " + std::to_string(maximum), fallback);
    return *value;
}

bool ReadBool(const platform::RemoteConfigSource& source, std::string_view key, bool fallback) {
    return source.GetBool(key).value_or(fallback);
}

// A list text as a log line shows it: quoted when it is short and plain, else only its size (the
// file is not ours; a huge or binary value stays out of the log).
std::string ShownText(const std::string& text) {
    constexpr std::size_t MAX_SHOWN_BYTES = 60;
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    if (plain && text.size() <= MAX_SHOWN_BYTES) return "\"" + text + "\"";
    return platform::DescribeJson(nlohmann::json(text));
}

// "2,3,5": unsigned decimal integers separated by single commas, nothing else (no spaces, no signs,
// no empty pieces). Every list of the game holds counts, identifiers or prices, so a sign is refused.
std::optional<std::vector<int>> ParseList(std::string_view text) {
    std::vector<int> values;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = text.substr(0, comma);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || piece.front() == '-' || piece.front() == '+' || error != std::errc{} ||
            end != piece.data() + piece.size())
            return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

// A list with at least minimumCount entries, each from minimumValue to maximumValue.
std::vector<int> ReadList(const platform::RemoteConfigSource& source, std::string_view key,
                          std::string_view fallbackText, std::size_t minimumCount, int minimumValue,
                          int maximumValue = std::numeric_limits<int>::max()) {
    const std::vector<int> fallback = *ParseList(fallbackText);
    const std::optional<std::string> text = source.GetString(key);
    if (!text) return fallback;
    const std::string quoted = ShownText(*text);
    const std::string shownDefault = "\"" + std::string(fallbackText) + "\"";
    const std::optional<std::vector<int>> values = ParseList(*text);
    auto refuse = [&](const std::string& rule) {
        platform::DebugLog::Log("Remote config: \"" + std::string(key) + "\" = " + quoted +
                                " cannot be used (" + rule + "); using the default " + shownDefault);
        return fallback;
    };
    if (!values) return refuse("it must be decimal integers separated by commas");
    if (values->size() < minimumCount)
        return refuse("it needs at least " + std::to_string(minimumCount) + " entries");
    for (int value : *values) {
        if (value < minimumValue)
            return refuse("every entry must be at least " + std::to_string(minimumValue));
        if (value > maximumValue)
            return refuse("every entry must be at most " + std::to_string(maximumValue));
    }
    return *values;
}

}  // namespace

void RemoteConfigManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    const platform::RemoteConfigSource& source = GameServices::Of(GetEngine()).RemoteConfig();
    ReadPlayerValues(source);
    ReadLevelValues(source);
    ReadAdsValues(source);
    ReadCameraValues(source);
    ReadLevelEndValues(source);
    ReadIdleValues(source);
    ReadDebugValues(source);
}

// A doll that does not move forwards (or moves backwards) never reaches the finish; zero steering or
// turning speed leaves her unsteerable.
void RemoteConfigManager::ReadPlayerValues(const platform::RemoteConfigSource& source) {
    mMovingSpeed = ReadFloatAbove0(source, Keys::MOVING_SPEED, Defaults::MOVING_SPEED);
    mSwipeSpeed = ReadFloatAbove0(source, Keys::SWIPE_SPEED, Defaults::SWIPE_SPEED);
    mRotSpeed = ReadFloatAbove0(source, Keys::ROT_SPEED, Defaults::ROT_SPEED);
}

// Level identifiers count from 1, and an empty order leaves the level manager nothing to pick from
// (its recurring index is taken modulo the list's length).
void RemoteConfigManager::ReadLevelValues(const platform::RemoteConfigSource& source) {
    mUniqueLevelsOrder = ReadList(source, Keys::UNIQUE_LEVELS_ORDER, Defaults::UNIQUE_LEVELS_ORDER, 1, 1);
    mRecurringLevelsOrder =
        ReadList(source, Keys::RECURRING_LEVELS_ORDER, Defaults::RECURRING_LEVELS_ORDER, 1, 1);
}

// An idle interstitial timer of 0 s would offer an interstitial every frame; the no-thanks delay
// cannot be negative. The first interstitial levels are plain thresholds: any value works.
void RemoteConfigManager::ReadAdsValues(const platform::RemoteConfigSource& source) {
    mIsBannerOn = ReadBool(source, Keys::IS_BANNER_ON, Defaults::IS_BANNER_ON);
    mIsInterstitialOn = ReadBool(source, Keys::IS_INTERSTITIAL_ON, Defaults::IS_INTERSTITIAL_ON);
    mIdleInterstitialTimer =
        ReadFloatAbove0(source, Keys::IDLE_INTERSTITIAL_TIMER, Defaults::IDLE_INTERSTITIAL_TIMER);
    mNoThanksTimer = ReadIntAtLeast(source, Keys::NO_THANKS_TIMER, 0, Defaults::NO_THANKS_TIMER);
    mInGameFirstInterstitialLevel =
        ReadInt(source, Keys::IN_GAME_FIRST_INTERSTITIAL_LEVEL, Defaults::IN_GAME_FIRST_INTERSTITIAL_LEVEL);
    mIdleFirstInterstitialLevel =
        ReadInt(source, Keys::IDLE_FIRST_INTERSTITIAL_LEVEL, Defaults::IDLE_FIRST_INTERSTITIAL_LEVEL);
}

// The camera option is an index into the camera manager's options, or -1 for its first view; any other
// negative value is refused (the camera manager, which knows how many options it has, checks the upper
// end).
void RemoteConfigManager::ReadCameraValues(const platform::RemoteConfigSource& source) {
    if (source.GetInt(Keys::IN_GAME_CAMERA_OPTION) == FIRST_CAMERA_OPTION) {
        mInGameCameraOption = FIRST_CAMERA_OPTION;
        return;
    }
    mInGameCameraOption =
        ReadIntAtLeast(source, Keys::IN_GAME_CAMERA_OPTION, 0, Defaults::IN_GAME_CAMERA_OPTION);
}

// A negative reward would take money for a completed level; the claim arrow has five sections, each
// needing a multiplier of at least 1 (money values and multipliers have upper bounds too); the arrow's sweep time is a tween duration and must be above 0.
void RemoteConfigManager::ReadLevelEndValues(const platform::RemoteConfigSource& source) {
    mLevelEndEarnedMoney =
        ReadIntBetween(source, Keys::LEVEL_END_EARNED_MONEY, 0, MAX_MONEY_VALUE, Defaults::LEVEL_END_EARNED_MONEY);
    mClaimMultiplierValues = ReadList(source, Keys::CLAIM_MULTIPLIER_VALUES, Defaults::CLAIM_MULTIPLIER_VALUES, 5,
                                      1, MAX_CLAIM_MULTIPLIER);
    mClaimArrowSpeed = ReadFloatAbove0(source, Keys::CLAIM_ARROW_SPEED, Defaults::CLAIM_ARROW_SPEED);
}

// One price per real area type, each above 0 (a unit priced 0 never starts its purchase, so it could
// never be bought); a money pile must be worth something; the tip box needs 0 < tip per level <=
// capacity, otherwise it would never fill or would overflow at once. Each of the pair is checked on
// its own first; when the two then disagree the capacity is kept and the tip lowered to it (a smaller
// tip box is what whoever set it asked for; one level then fills it).
void RemoteConfigManager::ReadIdleValues(const platform::RemoteConfigSource& source) {
    mOverdogMovingSpeed = ReadFloatAbove0(source, Keys::OVERDOG_MOVING_SPEED, Defaults::OVERDOG_MOVING_SPEED);
    mIdleUnitPricesByType =
        ReadList(source, Keys::IDLE_UNIT_PRICES_BY_TYPE, Defaults::IDLE_UNIT_PRICES_BY_TYPE,
                 platform::ToInt(AreaTypes::MAX), 1, MAX_MONEY_VALUE);
    mIdleCollectableMoneyValue = ReadIntBetween(source, Keys::IDLE_COLLECTABLE_MONEY_VALUE, 1, MAX_MONEY_VALUE,
                                                Defaults::IDLE_COLLECTABLE_MONEY_VALUE);
    mTipBoxMaxCapacity =
        ReadIntBetween(source, Keys::TIP_BOX_MAX_CAPACITY, 1, MAX_MONEY_VALUE, Defaults::TIP_BOX_MAX_CAPACITY);
    mTipMoneyPerLevel =
        ReadIntBetween(source, Keys::TIP_MONEY_PER_LEVEL, 1, MAX_MONEY_VALUE, Defaults::TIP_MONEY_PER_LEVEL);
    if (mTipMoneyPerLevel > mTipBoxMaxCapacity) {
        platform::DebugLog::Log("Remote config: \"" + std::string(Keys::TIP_MONEY_PER_LEVEL) +
                                "\" = " + std::to_string(mTipMoneyPerLevel) + " is above \"" +
                                std::string(Keys::TIP_BOX_MAX_CAPACITY) +
                                "\" = " + std::to_string(mTipBoxMaxCapacity) +
                                "; the tip per level is lowered to " + std::to_string(mTipBoxMaxCapacity));
        mTipMoneyPerLevel = mTipBoxMaxCapacity;
    }
}

void RemoteConfigManager::ReadDebugValues(const platform::RemoteConfigSource& source) {
    mIsVorpexOn = ReadBool(source, Keys::IS_VORPEX_ON, Defaults::IS_VORPEX_ON);
}

int RemoteConfigManager::GetIdleUnitPriceByType(AreaTypes areaType) const {
    const int index = platform::ToInt(areaType);
    if (index < 0 || static_cast<std::size_t>(index) >= mIdleUnitPricesByType.size()) {
        platform::DebugLog::Log("Remote config: no unit price for area type " + std::to_string(index) +
                                "; using 0");
        return 0;
    }
    return mIdleUnitPricesByType[static_cast<std::size_t>(index)];
}

}  // namespace Brevan::RemoteConfig
