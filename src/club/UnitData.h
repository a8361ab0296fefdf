#pragma once
// The saved state of one club unit: purchase state, money paid in, and the doll placed in it.
// Field order is the stored member order.
#include <tuple>

#include "core/Enums.h"
#include "doll/DollData.h"
#include "platform/storage/JsonRecord.h"

class UnitData {
public:
    IdleUnitUnlockState UnlockState = IdleUnitUnlockState::PlayToUnlock;
    int DepositedPrice = 0;  // the price still due is the unit's total price minus this
    int RemainingHp = 0;     // each completed money cycle costs the placed doll 1
    bool HasDoll = false;
    bool IsDeath = false;  // the placed doll ran out of life and is shown switched off
    ::DollData DollData;

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("UnlockState", &UnitData::UnlockState),
                               platform::JsonField("DepositedPrice", &UnitData::DepositedPrice),
                               platform::JsonField("RemainingHp", &UnitData::RemainingHp),
                               platform::JsonField("HasDoll", &UnitData::HasDoll),
                               platform::JsonField("IsDeath", &UnitData::IsDeath),
                               platform::JsonField("DollData", &UnitData::DollData));
    }
    bool operator==(const UnitData&) const = default;
};
