/*
 * Turns each gameplay report into a platform::AnalyticsEvent and hands it to the sink through
 * Send. The level and attribution reports build their event directly from the level number the
 * caller gives. The claim, idle, unit and tip box reports pass through SendWithCurrentLevel, which
 * looks the level up, and then SendCustomEvent, which copies names and values into the event. The
 * class adds no fields of its own, so one report never depends on an earlier one.
 */
#include "services/CustomEventManager.h"

#include <string>

#include "core/AttributionEventTokens.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "platform/engine/Engine.h"
#include "platform/services/AnalyticsSink.h"
#include "services/CustomEventKeys.h"
#include "services/CustomEventParams.h"

namespace Brevan::Events {

using Keys = CustomEventKeys;
using Params = CustomEventParams;

void CustomEventManager::SendLevelStarted(int levelNumber) {
    Send(platform::AnalyticsEvent::LevelStart(levelNumber, Now()));
}

void CustomEventManager::SendLevelCompleted(int levelNumber) {
    Send(platform::AnalyticsEvent::LevelComplete(levelNumber, Now()));
}

void CustomEventManager::SendLevelFailed(int levelNumber) {
    Send(platform::AnalyticsEvent::LevelFail(levelNumber, Now()));
}

// Walks the whole table instead of stopping at the first match, so a level listed with two tokens
// sends two events, in table order.
void CustomEventManager::SendAttributionEvents(int levelNumber) {
    for (const auto& [level, token] : AttributionEventTokens::Entries())
        if (level == levelNumber) Send(platform::AnalyticsEvent::Attribution(token, Now()));
}

// The multiplier and the base value travel as separate parameters, never as their product: 3 and
// 50 are sent as 3 and 50, not 150.
void CustomEventManager::SendClaimMultiplierRwdButtonTapped(int multiplier, int baseEarnedValue) {
    SendWithCurrentLevel(
        Keys::CLAIM_MULTIPLIER_RWD_BUTTON_TAPPED,
        {{Params::CLAIM_MULTIPLIER_VALUE, multiplier}, {Params::CLAIM_BASE_EARNED_VALUE, baseEarnedValue}});
}

void CustomEventManager::SendClaimMultiplierRwdWatched(int multiplier, int baseEarnedValue) {
    SendWithCurrentLevel(
        Keys::CLAIM_MULTIPLIER_RWD_WATCHED,
        {{Params::CLAIM_MULTIPLIER_VALUE, multiplier}, {Params::CLAIM_BASE_EARNED_VALUE, baseEarnedValue}});
}

// Uses earned_value, not the base_earned_value of the two reports above, so the amounts stay apart
// under different names.
void CustomEventManager::SendClaimMultiplierNoThanksButtonTapped(int earnedValue) {
    SendWithCurrentLevel(Keys::CLAIM_MULTIPLIER_NO_THANKS_BUTTON_TAPPED,
                         {{Params::CLAIM_EARNED_VALUE, earnedValue}});
}

void CustomEventManager::SendIdleEntered(int dollHp, int moneyToCollect) {
    SendWithCurrentLevel(Keys::IDLE_ENTERED,
                         {{Params::DOLL_HP, dollHp}, {Params::MONEY_TO_COLLECT, moneyToCollect}});
}

void CustomEventManager::SendIdleExited(int moneyToCollect) {
    SendWithCurrentLevel(Keys::IDLE_EXITED, {{Params::MONEY_TO_COLLECT, moneyToCollect}});
}

void CustomEventManager::SendUnitOpened(int unitType, int unitSortingID) {
    SendWithCurrentLevel(Keys::UNIT_OPENED,
                         {{Params::UNIT_TYPE, unitType}, {Params::UNIT_SORTING_ID, unitSortingID}});
}

void CustomEventManager::SendUnitActivated(int unitType, int unitSortingID, int dollHp) {
    SendWithCurrentLevel(
        Keys::UNIT_ACTIVATED,
        {{Params::UNIT_TYPE, unitType}, {Params::UNIT_SORTING_ID, unitSortingID}, {Params::DOLL_HP, dollHp}});
}

void CustomEventManager::SendUnitDeactivated(int unitType, int unitSortingID) {
    SendWithCurrentLevel(Keys::UNIT_DEACTIVATED,
                         {{Params::UNIT_TYPE, unitType}, {Params::UNIT_SORTING_ID, unitSortingID}});
}

void CustomEventManager::SendTipBoxPopUpOpened(int moneyToCollect) {
    SendWithCurrentLevel(Keys::TIPBOX_POPUP_OPENED, {{Params::MONEY_TO_COLLECT, moneyToCollect}});
}

void CustomEventManager::SendTipBoxPopUpClosed(int moneyToCollect) {
    SendWithCurrentLevel(Keys::TIPBOX_POPUP_CLOSED, {{Params::MONEY_TO_COLLECT, moneyToCollect}});
}

void CustomEventManager::SendTipBoxClaimRwdButtonTapped(int moneyToCollect) {
    SendWithCurrentLevel(Keys::TIPBOX_CLAIM_RWD_BUTTON_TAPPED, {{Params::MONEY_TO_COLLECT, moneyToCollect}});
}

void CustomEventManager::SendTipBoxClaimRwdWatched(int moneyToCollect) {
    SendWithCurrentLevel(Keys::TIPBOX_CLAIM_RWD_WATCHED, {{Params::MONEY_TO_COLLECT, moneyToCollect}});
}

void CustomEventManager::SendCustomEvent(std::string_view name, int levelNumber,
                                         std::initializer_list<Parameter> parameters) {
    platform::AnalyticsEvent::Parameters params;
    params.reserve(parameters.size());
    // The names are copied into owned strings here, so the caller's string views need to last only
    // for this call.
    for (const auto& [parameterName, value] : parameters)
        params.emplace_back(std::string(parameterName), value);
    Send(platform::AnalyticsEvent::Custom(std::string(name), levelNumber, std::move(params), Now()));
}

// The parameter list is only passed down, never stored: its backing array lives no longer than the
// calling statement.
void CustomEventManager::SendWithCurrentLevel(std::string_view name,
                                              std::initializer_list<Parameter> parameters) {
    const ::GameManager* gameManager = GetGameManager();
    // Without a game manager there is no level number to attach, so the event is dropped rather
    // than sent with an invented one.
    if (!gameManager) return;
    SendCustomEvent(name, gameManager->CurrentLevelNumber(), parameters);
}

// The sink is looked up again for each event, so no pointer to it is kept between sends. The event
// is already built by then, even when there is no sink to take it.
void CustomEventManager::Send(const platform::AnalyticsEvent& event) {
    if (platform::AnalyticsSink* sink = GameServices::Of(GetEngine()).Analytics()) sink->Send(event);
}

double CustomEventManager::Now() const {
    return GetEngine().GetTime().RealTime();
}

}  // namespace Brevan::Events
