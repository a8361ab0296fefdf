#pragma once
// One mesh chunk of a saved doll: whether it is shown, where it sits and how it looks. Part of a
// DollData record; field order is the stored member order.
#include <tuple>

#include "core/Enums.h"
#include "platform/storage/JsonRecord.h"

class StoredBodyChunk {
public:
    bool isActive = false;
    BodyParts CurrentBodyPart{};
    ::BodyPartArea BodyPartArea{};
    ::ClothType ClothType{};
    ::SkinTone SkinTone{};
    ::DirtType DirtType{};
    float BlendShapeValue = 0.0f;

    static constexpr auto JsonFields() {
        return std::make_tuple(platform::JsonField("isActive", &StoredBodyChunk::isActive),
                               platform::JsonField("CurrentBodyPart", &StoredBodyChunk::CurrentBodyPart),
                               platform::JsonField("BodyPartArea", &StoredBodyChunk::BodyPartArea),
                               platform::JsonField("ClothType", &StoredBodyChunk::ClothType),
                               platform::JsonField("SkinTone", &StoredBodyChunk::SkinTone),
                               platform::JsonField("DirtType", &StoredBodyChunk::DirtType),
                               platform::JsonField("BlendShapeValue", &StoredBodyChunk::BlendShapeValue));
    }
    bool operator==(const StoredBodyChunk&) const = default;
};
