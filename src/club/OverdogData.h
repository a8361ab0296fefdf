#pragma once
// The dolls the overdog carries, saved under "OverdogData" in the order of its doll list.
#include <tuple>
#include <vector>

#include "doll/DollData.h"
#include "platform/storage/JsonRecord.h"

class OverdogData {
public:
    std::vector<DollData> Dolls;

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("Dolls", &OverdogData::Dolls));
    }
    bool operator==(const OverdogData&) const = default;
};
