/*
 * Holds the parameter names that CustomEventManager pairs with int values; several are shared, so
 * changing the string of MONEY_TO_COLLECT, for example, renames it in the idle and tip box events
 * alike.
 */
#pragma once
// Parameter names of the game's custom analytics events.
#include <string_view>

namespace Brevan::Events {

struct CustomEventParams {
    static constexpr std::string_view CLAIM_MULTIPLIER_VALUE = "multiplier_value";
    static constexpr std::string_view CLAIM_BASE_EARNED_VALUE = "base_earned_value";
    static constexpr std::string_view CLAIM_EARNED_VALUE = "earned_value";
    static constexpr std::string_view UNIT_TYPE = "unit_type";
    static constexpr std::string_view UNIT_SORTING_ID = "unit_sorting_id";
    static constexpr std::string_view MONEY_TO_COLLECT = "money_to_collect";
    static constexpr std::string_view DOLL_HP = "doll_hp";
};

}  // namespace Brevan::Events
