/*
 * Pins the exact JSON text of the club's saved records, because players' existing saves depend on
 * it. Sample dolls and units are built by helpers, written with ToJson and compared with literal
 * text, and then read back and compared as objects. A renamed or reordered member or a renumbered
 * enum value therefore shows up here as a text difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "club/OverdogData.h"
#include "club/UnitsData.h"
#include "doll/DollData.h"
#include "platform/storage/JsonRecord.h"

namespace {

// Fills the chunk by position, so the parameters must stay in the declared member order, which is
// also the order in the JSON.
StoredBodyChunk Chunk(bool active, BodyParts part, BodyPartArea area, ClothType cloth, SkinTone tone,
                      DirtType dirt, float blend) {
    return {active, part, area, cloth, tone, dirt, blend};
}

// The cut arm stays in the list with isActive false, and its cloth, skin and dirt are saved with
// it.
DollData CutArmDoll() {
    DollData doll;
    doll.BodyChunks = {Chunk(true, BodyParts::Head, BodyPartArea::Face, ClothType::Default, SkinTone::Default,
                             DirtType::Clean, 0.0f),
                       Chunk(false, BodyParts::LeftArm, BodyPartArea::Hand, ClothType::BunnyPink,
                             SkinTone::Dark, DirtType::Level2, 20.0f)};
    doll.HairType = HairType::Default;
    doll.HairColor = HairColors::Cyan;
    return doll;
}

// Enums are written as their numbers, for example LeftArm as 2 and BunnyPink as 6, and whole
// floats keep a decimal, as in 20.0.
const char* const CUT_ARM_DOLL_JSON =
    R"({"BodyChunks":[{"isActive":true,"CurrentBodyPart":0,"BodyPartArea":8,"ClothType":-1,"SkinTone":3,)"
    R"("DirtType":0,"BlendShapeValue":0.0},{"isActive":false,"CurrentBodyPart":2,"BodyPartArea":3,)"
    R"("ClothType":6,"SkinTone":2,"DirtType":2,"BlendShapeValue":20.0}],"HairType":-1,"HairColor":3})";

struct RecordCase {
    const char* name;
    std::string written;
    std::string expected;
};

// One unit has its doll and purchase filled in; the other has only a state and a part payment of
// 37, so its remaining members show the defaults.
UnitsData TwoUnits() {
    UnitsData units;
    UnitData bought;
    bought.UnlockState = IdleUnitUnlockState::Unlocked;
    bought.DepositedPrice = 200;
    bought.RemainingHp = 8;
    bought.HasDoll = true;
    bought.DollData = CutArmDoll();
    UnitData offered;
    offered.UnlockState = IdleUnitUnlockState::Locked;
    offered.DepositedPrice = 37;
    units.Data = {bought, offered};
    return units;
}

class ClubRecordsTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ClubRecordsTest, IsWrittenByteForByteInDeclaredMemberOrder) {
    EXPECT_EQ(GetParam().written, GetParam().expected);
}

// A doll is written even when HasDoll is false, with an empty chunk list. Its hair type is then 0,
// which is not HairType::Default: that one is written as -1, as in the cut arm doll.
INSTANTIATE_TEST_SUITE_P(
    Records, ClubRecordsTest,
    ::testing::Values(
        RecordCase{"DollWithCutArm", platform::ToJson(CutArmDoll()), CUT_ARM_DOLL_JSON},
        RecordCase{"EmptyUnit", platform::ToJson(UnitData{}),
                   R"({"UnlockState":0,"DepositedPrice":0,"RemainingHp":0,"HasDoll":false,"IsDeath":false,)"
                   R"("DollData":{"BodyChunks":[],"HairType":0,"HairColor":0}})"},
        RecordCase{
            "AreaOfTwoUnits", platform::ToJson(TwoUnits()),
            std::string(R"({"Data":[{"UnlockState":3,"DepositedPrice":200,"RemainingHp":8,"HasDoll":true,)"
                        R"("IsDeath":false,"DollData":)") +
                CUT_ARM_DOLL_JSON +
                R"(},{"UnlockState":1,"DepositedPrice":37,"RemainingHp":0,"HasDoll":false,"IsDeath":false,)"
                R"("DollData":{"BodyChunks":[],"HairType":0,"HairColor":0}}]})"},
        RecordCase{"OverdogWithTwoDolls", platform::ToJson(OverdogData{{CutArmDoll(), DollData{}}}),
                   std::string(R"({"Dolls":[)") + CUT_ARM_DOLL_JSON +
                       R"(,{"BodyChunks":[],"HairType":0,"HairColor":0}]})"},
        RecordCase{"NoDolls", platform::ToJson(OverdogData{}), R"({"Dolls":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClubRecordsReadTest, WhatIsWrittenReadsBackTheSame) {
    UnitsData read;
    ASSERT_TRUE(platform::FromJson(platform::ToJson(TwoUnits()), read));
    EXPECT_EQ(read, TwoUnits());
    // Reads the literal text instead of fresh ToJson output, so a matching change to both writer
    // and reader could not hide a break with existing saves.
    OverdogData dolls;
    ASSERT_TRUE(platform::FromJson(std::string(R"({"Dolls":[)") + CUT_ARM_DOLL_JSON + "]}", dolls));
    ASSERT_EQ(dolls.Dolls.size(), 1u);
    EXPECT_EQ(dolls.Dolls[0], CutArmDoll());
}

}  // namespace
