#pragma once
// The player record, saved as JSON under "PlayerData": name, level reached, money, selections, roster.
// Field order is the stored member order.
#include <string>
#include <tuple>
#include <vector>

#include "core/PlayerPurchaseData.h"
#include "platform/storage/JsonRecord.h"

class PlayerData {
public:
    std::string Name;
    int LevelNumber = 0;
    int CoinCount = 0;
    int SelectedPlayerId = 0;
    int SelectedLevelNumber = 0;
    std::vector<::PlayerPurchaseData> PlayerPurchaseData;

    // The record of a new player: level 1, no money, roster entry 0 selected and the others for sale.
    static ::PlayerData FirstRun();

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("Name", &PlayerData::Name),
                               platform::JsonField("LevelNumber", &PlayerData::LevelNumber),
                               platform::JsonField("CoinCount", &PlayerData::CoinCount),
                               platform::JsonField("SelectedPlayerId", &PlayerData::SelectedPlayerId),
                               platform::JsonField("SelectedLevelNumber", &PlayerData::SelectedLevelNumber),
                               platform::JsonField("PlayerPurchaseData", &PlayerData::PlayerPurchaseData));
    }
    bool operator==(const PlayerData&) const = default;
};
