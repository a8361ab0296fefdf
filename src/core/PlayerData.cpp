/*
 * Builds the starting record with one roster entry per id, counting up from 0, so an entry's index
 * equals its Id.
 */
#include "core/PlayerData.h"

#include "core/Constants.h"

PlayerData PlayerData::FirstRun() {
    ::PlayerData record;
    record.LevelNumber = 1;
    record.PlayerPurchaseData.reserve(Constants::TOTAL_PLAYER_COUNT);
    for (int id = 0; id < Constants::TOTAL_PLAYER_COUNT; ++id) {
        record.PlayerPurchaseData.push_back({id, id == 0 ? PlayerStates::Selected : PlayerStates::Purchase});
    }
    return record;
}
