#pragma once
// The saved units of one club area, stored under the area's name ("Dance", "Stage", "Bar",
// "HotTub"): one record per unit, in the order of the area's unit list.
#include <tuple>
#include <vector>

#include "club/UnitData.h"
#include "platform/storage/JsonRecord.h"

class UnitsData {
public:
    std::vector<UnitData> Data;

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("Data", &UnitsData::Data));
    }
    bool operator==(const UnitsData&) const = default;
};
