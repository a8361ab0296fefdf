#pragma once
// One roster entry of the player record: which doll and whether it is selected, open or for sale.
#include <tuple>

#include "core/Enums.h"
#include "platform/storage/JsonRecord.h"

class PlayerPurchaseData {
public:
    int Id = 0;
    PlayerStates PurchaseState = PlayerStates::Selected;

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("Id", &PlayerPurchaseData::Id),
                               platform::JsonField("PurchaseState", &PlayerPurchaseData::PurchaseState));
    }
    bool operator==(const PlayerPurchaseData&) const = default;
};
