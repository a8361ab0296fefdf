/*
 * RemoteConfigManager passes each key to a read helper together with the DefaultConfigValues
 * constant of the same name. The service is asked for exactly these strings, so a misspelt key
 * simply finds no value and the default applies without a log line.
 */
#pragma once
// The keys of the game's tuning values on the remote configuration service.
#include <string_view>

namespace Brevan::RemoteConfig {

struct RemoteConfigKeys {
    // player
    static constexpr std::string_view MOVING_SPEED = "MovingSpeed";
    static constexpr std::string_view SWIPE_SPEED = "SwipeSpeed";
    static constexpr std::string_view ROT_SPEED = "RotSpeed";
    // level
    static constexpr std::string_view UNIQUE_LEVELS_ORDER = "UniqueLevelsOrderV11";
    static constexpr std::string_view RECURRING_LEVELS_ORDER = "RecurringLevelsOrderV11";
    // ads
    static constexpr std::string_view IS_BANNER_ON = "IsBannerOn";
    static constexpr std::string_view IS_INTERSTITIAL_ON = "IsInterstitialOn";
    static constexpr std::string_view IDLE_INTERSTITIAL_TIMER = "IdleInterstitialTimer";
    // Read as an int that may be 0, while IDLE_INTERSTITIAL_TIMER is a float that must be above 0.
    static constexpr std::string_view NO_THANKS_TIMER = "NoThanksTimer";
    static constexpr std::string_view IN_GAME_FIRST_INTERSTITIAL_LEVEL = "InGameFirstInterstitialLevel";
    static constexpr std::string_view IDLE_FIRST_INTERSTITIAL_LEVEL = "IdleFirstInterstitialLevel";
    // camera
    static constexpr std::string_view IN_GAME_CAMERA_OPTION = "InGameCameraOption";
    // level end
    static constexpr std::string_view LEVEL_END_EARNED_MONEY = "LevelEndEarnedMoney";
    static constexpr std::string_view CLAIM_MULTIPLIER_VALUES = "ClaimMultiplierValues";
    static constexpr std::string_view CLAIM_ARROW_SPEED = "ClaimArrowSpeed";
    // idle
    static constexpr std::string_view OVERDOG_MOVING_SPEED = "OverdogMovingSpeed";
    // Prices are picked by position, counting from 0: in "200,250,700,1300" area type 2 costs 700.
    static constexpr std::string_view IDLE_UNIT_PRICES_BY_TYPE = "IdleUnitPricesByType";
    static constexpr std::string_view IDLE_COLLECTABLE_MONEY_VALUE = "IdleCollectableMoneyValue";
    static constexpr std::string_view TIP_BOX_MAX_CAPACITY = "TipBoxMaxCapacity";
    // Limited by TIP_BOX_MAX_CAPACITY: a tip of 100 with a capacity of 80 becomes 80.
    static constexpr std::string_view TIP_MONEY_PER_LEVEL = "TipMoneyPerLevel";
    // debug
    static constexpr std::string_view IS_VORPEX_ON = "IsVorpexOn";
};

}  // namespace Brevan::RemoteConfig
