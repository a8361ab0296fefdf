#pragma once
// The tip box record, saved as JSON under "TipBoxData": the money waiting in the tip box.
#include <tuple>

#include "platform/storage/JsonRecord.h"

class TipBoxData {
public:
    int CurrentTipValue = 0;

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("CurrentTipValue", &TipBoxData::CurrentTipValue));
    }
    bool operator==(const TipBoxData&) const = default;
};
