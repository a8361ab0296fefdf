#pragma once
// The built-in value of every tuning key, used when the remote service holds none (or an unusable one).
// Lists are written as the service sends them: decimal integers separated by commas, no spaces.
#include <string_view>

namespace Brevan::RemoteConfig {

struct DefaultConfigValues {
    static constexpr float MOVING_SPEED = 4.0f;
    static constexpr float SWIPE_SPEED = 5.0f;
    static constexpr float ROT_SPEED = 4.0f;
    static constexpr std::string_view UNIQUE_LEVELS_ORDER = "1,2,3,4,5,6,7,8,9,10,11,12,8,5,10,4,11,9,7,12";
    static constexpr std::string_view RECURRING_LEVELS_ORDER = "4,5,6,7,8,9,10,11,12,8,5,10,4,11,9,7,12";
    static constexpr bool IS_BANNER_ON = true;
    static constexpr bool IS_INTERSTITIAL_ON = true;
    static constexpr float IDLE_INTERSTITIAL_TIMER = 30.0f;
    static constexpr int NO_THANKS_TIMER = 2;
    static constexpr int IN_GAME_FIRST_INTERSTITIAL_LEVEL = 2;
    static constexpr int IDLE_FIRST_INTERSTITIAL_LEVEL = 2;
    static constexpr int IN_GAME_CAMERA_OPTION = 1;
    static constexpr int LEVEL_END_EARNED_MONEY = 50;
    static constexpr std::string_view CLAIM_MULTIPLIER_VALUES = "2,3,5,3,2";
    static constexpr float CLAIM_ARROW_SPEED = 0.35f;
    static constexpr float OVERDOG_MOVING_SPEED = 6.0f;
    static constexpr std::string_view IDLE_UNIT_PRICES_BY_TYPE = "200,250,700,1300";
    static constexpr int IDLE_COLLECTABLE_MONEY_VALUE = 10;
    static constexpr int TIP_BOX_MAX_CAPACITY = 500;
    static constexpr int TIP_MONEY_PER_LEVEL = 100;
    static constexpr bool IS_VORPEX_ON = false;
};

}  // namespace Brevan::RemoteConfig
