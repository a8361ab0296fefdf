#pragma once
// The saved look of a finished doll: one entry per mesh chunk (parts in body order, chunks in part
// order) plus the hair. Embedded in the units' and the overdog's records; field order is the
// stored member order.
#include <tuple>
#include <vector>

#include "core/Enums.h"
#include "doll/StoredBodyChunk.h"
#include "platform/storage/JsonRecord.h"

class DollData {
public:
    std::vector<StoredBodyChunk> BodyChunks;
    ::HairType HairType{};  // -1: no hair
    HairColors HairColor{};

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("BodyChunks", &DollData::BodyChunks),
                               platform::JsonField("HairType", &DollData::HairType),
                               platform::JsonField("HairColor", &DollData::HairColor));
    }
    bool operator==(const DollData&) const = default;
};
