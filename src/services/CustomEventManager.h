#pragma once
// The game's analytics reports: the level start / complete / fail reports, the custom events of the
// claim, idle club, unit and tip box funnels, and the attribution events of chosen level completions.
//
// Every custom event carries the level number being played at the moment of sending (the game
// manager's CurrentLevelNumber), unless the caller gives one (SendCustomEvent). Reports are
// fire-and-forget: they go to the engine's analytics sink (GameServices), stamped with the engine's real
// time (the virtual clock in headless runs, so their logs repeat); without a sink they are dropped.
// Initialize only stores the game manager; every send needs it (nothing is sent before Initialize).
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/CustomBehaviour.h"
#include "platform/services/AnalyticsEvent.h"

namespace Brevan::Events {

class CustomEventManager : public CustomBehaviour {
public:
    using Parameter = std::pair<std::string_view, int>;

    // --- level reports
    void SendLevelStarted(int levelNumber);
    void SendLevelCompleted(int levelNumber);
    void SendLevelFailed(int levelNumber);
    // One attribution event per configured token of the level (AttributionEventTokens); none for the
    // levels without one.
    void SendAttributionEvents(int levelNumber);

    // --- custom events, with the current level number
    void SendClaimMultiplierRwdButtonTapped(int multiplier, int baseEarnedValue);
    void SendClaimMultiplierRwdWatched(int multiplier, int baseEarnedValue);
    void SendClaimMultiplierNoThanksButtonTapped(int earnedValue);
    void SendIdleEntered(int dollHp, int moneyToCollect);
    void SendIdleExited(int moneyToCollect);
    void SendUnitOpened(int unitType, int unitSortingID);
    void SendUnitActivated(int unitType, int unitSortingID, int dollHp);
    void SendUnitDeactivated(int unitType, int unitSortingID);
    void SendTipBoxPopUpOpened(int moneyToCollect);
    void SendTipBoxPopUpClosed(int moneyToCollect);
    void SendTipBoxClaimRwdButtonTapped(int moneyToCollect);
    void SendTipBoxClaimRwdWatched(int moneyToCollect);

    // Any custom event with an explicit level number; parameters in the order given.
    void SendCustomEvent(std::string_view name, int levelNumber,
                         std::initializer_list<Parameter> parameters = {});

private:
    void SendWithCurrentLevel(std::string_view name, std::initializer_list<Parameter> parameters);
    void Send(const platform::AnalyticsEvent& event);
    double Now() const;
};

}  // namespace Brevan::Events
