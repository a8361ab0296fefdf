/*
 * Starts small clubs and checks which units the area manager puts on offer, what it restores from
 * saved records and what it writes back. A case lays out areas, units and tiers, may put JSON
 * under an area's key in the store, and then calls Start. Start reads the records and offers the
 * first tier that is not completely bought, so tiers and saved text have to be in place before it.
 * Results are read from the units themselves or from the flushed record after a save.
 */
#include <gtest/gtest.h>

#include <vector>

#include "club/ClubFixture.h"

namespace {

using State = IdleUnitUnlockState;
// Locked is the state of a unit on offer: Start gives it to the unbought units of the first open
// tier, while units not reached yet stay at PlayToUnlock.
constexpr State P = State::PlayToUnlock, L = State::Locked, U = State::Unlocked;

// A club of one dance area with six units; tiers and saved states vary per case.
class AreaManagerTest : public ::testing::Test {
protected:
    void Build(int units = 6) {
        AreaBase& dance = club.AddArea(AreaTypes::Dance);
        // Ids count from 1 but the vector from 0, so unit[0] has ID 1. Tiers, saved states and
        // expected lists go by the index.
        for (int id = 1; id <= units; ++id) unit.push_back(&club.AddUnit(dance, id));
    }
    std::vector<State> States() const {
        std::vector<State> states;
        for (const UnitBase* u : unit) states.push_back(u->GetState());
        return states;
    }
    ClubFixture club;
    std::vector<UnitBase*> unit;
};

// Unit 0 is owned from the start, units 1 and 2 form the first open tier and become Locked. Unit 3
// waits in the second tier and units 4 and 5 are in no tier, so these three stay at PlayToUnlock.
TEST_F(AreaManagerTest, FirstStartOwnsTheInitialUnitsOffersTheFirstTierAndSavesNothing) {
    Build();
    club.areas->InitialUnlockedUnitBases = {unit[0]};
    club.AddTier({unit[1], unit[2]});
    club.AddTier({unit[3]});
    club.Start();

    EXPECT_EQ(States(), (std::vector<State>{U, L, L, P, P, P}));
    // Only the state of each unit's look is switched on.
    EXPECT_TRUE(unit[1]->StateObjects[1]->ActiveSelf());
    EXPECT_FALSE(unit[1]->StateObjects[0]->ActiveSelf());
    EXPECT_EQ(unit[1]->PriceText->GetText(), "$200");
    EXPECT_FALSE(club.FlushedUnits("Dance").has_value());

    // The start alone flushed no record; leaving the idle club does. The record covers units in no
    // tier too, hence six entries.
    club.game.gameManager->IdleExit();
    ASSERT_TRUE(club.FlushedUnits("Dance").has_value());
    EXPECT_EQ(club.FlushedUnits("Dance")->Data.size(), 6u);
}

// Both state lists need six entries, one for each unit that Build() makes by default.
struct HierarchyCase {
    const char* name;
    std::vector<std::vector<int>> tiers;  // unit indices
    std::vector<State> saved;             // before the start
    std::vector<State> expected;          // after the start
    int target;                           // index of the next target's unit, -1 for none
};

class UnlockHierarchyTest : public AreaManagerTest, public ::testing::WithParamInterface<HierarchyCase> {};

TEST_P(UnlockHierarchyTest, OffersTheFirstTierNotCompletelyBought) {
    const HierarchyCase& c = GetParam();
    Build();
    for (const auto& tier : c.tiers) {
        std::vector<UnitBase*> units;
        for (int index : tier) units.push_back(unit[static_cast<std::size_t>(index)]);
        club.AddTier(units);
    }
    // Records carry no unit id: entry i of Data belongs to the i-th unit of the area, so the order
    // of the units is part of the saved format.
    UnitsData saved;
    for (State state : c.saved) saved.Data.push_back(UnitData{state});
    club.game.store->SetString("Dance", platform::ToJson(saved));
    club.Start();

    EXPECT_EQ(States(), c.expected);
    platform::Transform* target = club.areas->GetTargetOnHierarchy();
    if (c.target < 0)
        EXPECT_EQ(target, nullptr);
    else
        EXPECT_EQ(target, unit[static_cast<std::size_t>(c.target)]->MoneyPosition);
}

// In AnEmptyTierIsSkipped unit 0 is bought and the second tier has nothing to buy, so units 2 and
// 3 go from P to L and the target is unit 2. In PartlyBoughtTierKeepsTheRestOnOffer unit 1 was
// already on offer and unit 2 joins it; the target is the first of them, unit 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockHierarchyTest,
    ::testing::Values(
        HierarchyCase{
            "LaterTiersWaitForTheFirst", {{0, 1}, {2, 3}, {4}}, {P, P, P, P, P, P}, {L, L, P, P, P, P}, 0},
        HierarchyCase{"ABoughtFirstTierOffersTheSecondOnly",
                      {{0, 1}, {2, 3}, {4}},
                      {U, U, P, P, P, P},
                      {U, U, L, L, P, P},
                      2},
        HierarchyCase{"AnEmptyTierIsSkipped", {{0}, {}, {2, 3}}, {U, P, P, P, P, P}, {U, P, L, L, P, P}, 2},
        HierarchyCase{
            "ABoughtSecondTierIsSkipped", {{0}, {1}, {2, 3}}, {U, U, P, P, P, P}, {U, U, L, L, P, P}, 2},
        HierarchyCase{
            "EveryTierBoughtChangesNothing", {{0}, {1, 2}}, {U, U, U, P, P, P}, {U, U, U, P, P, P}, -1},
        HierarchyCase{"PartlyBoughtTierKeepsTheRestOnOffer",
                      {{0, 1, 2}, {3}},
                      {U, L, P, P, P, P},
                      {U, L, L, P, P, P},
                      1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaManagerTest, TheTargetGoesOnToALaterTierWhenTheFirstOpenOneHasNothingOnOffer) {
    Build();
    club.AddTier({unit[0]});
    club.AddTier({unit[1], unit[2]});
    club.AddTier({unit[3]});
    club.Start();
    // Tier 2 is the first one not bought, yet nothing of it is offered; tier 3's unit is.
    unit[0]->UnitData.UnlockState = U;
    // Start left unit 0 Locked and the others at PlayToUnlock. The states are overwritten by hand
    // because the target is worked out from the current states at the time of the call, not
    // remembered from the start.
    unit[1]->UnitData.UnlockState = P;
    unit[2]->UnitData.UnlockState = P;
    unit[3]->UnitData.UnlockState = L;
    EXPECT_EQ(club.areas->GetTargetOnHierarchy(), unit[3]->MoneyPosition);
}

struct SavedCountCase {
    const char* name;
    int savedRecords;
};

class SavedRecordCountTest : public AreaManagerTest, public ::testing::WithParamInterface<SavedCountCase> {};

// With 2 records for 3 units, units 0 and 1 come back bought with 100 and 101 paid in, while unit
// 2 has nothing paid in and is offered as the first tier. With 5 records the last two match no
// unit and are ignored.
TEST_P(SavedRecordCountTest, RestoresTheUnitsThatHaveARecordAndKeepsTheRest) {
    Build(3);
    club.AddTier({unit[2]});
    UnitsData saved;
    for (int i = 0; i < GetParam().savedRecords; ++i) {
        UnitData record;
        record.UnlockState = U;
        record.DepositedPrice = 100 + i;
        saved.Data.push_back(record);
    }
    club.game.store->SetString("Dance", platform::ToJson(saved));
    club.Start();

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool restored = i < GetParam().savedRecords;
        EXPECT_EQ(unit[static_cast<std::size_t>(i)]->UnitData.DepositedPrice, restored ? 100 + i : 0);
        // The unit of the first tier is offered unless a record says it is bought.
        const State unrestored = i == 2 ? L : P;
        EXPECT_EQ(unit[static_cast<std::size_t>(i)]->GetState(), restored ? U : unrestored);
    }
    // A save writes one entry per existing unit, so the count is back to 3 whether the loaded
    // record was shorter or longer.
    club.areas->Save();
    EXPECT_EQ(club.FlushedUnits("Dance")->Data.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Counts, SavedRecordCountTest,
                         ::testing::Values(SavedCountCase{"None", 0}, SavedCountCase{"Fewer", 2},
                                           SavedCountCase{"AsMany", 3}, SavedCountCase{"More", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaManagerTest, AnUnreadableRecordIsKeptAsideAndTheUnitsStartFresh) {
    Build(2);
    club.AddTier({unit[0]});
    club.game.store->SetString("Dance", "{\"Data\":[{\"UnlockState\":3");
    // The capture has to exist before Start, because the message about the broken record is logged
    // while the records are read.
    platform::DebugLogCapture log;
    club.Start();
    EXPECT_EQ(States(), (std::vector<State>{L, P}));
    EXPECT_TRUE(log.Contains("Dance"));
    // This save writes fresh data for the area, so the broken text survives only under the
    // separate key, and there it must be unchanged to the byte.
    club.areas->Save();
    EXPECT_EQ(std::get<std::string>(*club.game.store->FlushedValue("Dance.corrupt")),
              "{\"Data\":[{\"UnlockState\":3");
}

TEST_F(AreaManagerTest, OneSaveWritesEveryAreaInOneFlush) {
    AreaBase& dance = club.AddArea(AreaTypes::Dance);
    AreaBase& bar = club.AddArea(AreaTypes::Bar);
    unit = {&club.AddUnit(dance, 1), &club.AddUnit(bar, 2)};
    club.AddTier({unit[0]});
    club.Start();
    // The start may have flushed already, so the count is taken as a baseline. A flush per area
    // would raise it by 2 here instead of 1.
    const int flushes = club.game.store->FlushCount();
    club.areas->Save();
    EXPECT_EQ(club.game.store->FlushCount(), flushes + 1);
    // The dance unit is in the first tier and so on offer; the bar unit is in no tier and keeps
    // PlayToUnlock.
    EXPECT_EQ(club.FlushedUnits("Dance")->Data[0].UnlockState, L);
    EXPECT_EQ(club.FlushedUnits("Bar")->Data[0].UnlockState, P);
    // Written exactly as the record facility writes it, also after one unit changed.
    unit[1]->UnitData.DepositedPrice = 123;
    unit[1]->UnitData.DollData = StandInDollBridge::WholeDoll();
    club.areas->Save();
    // The expected text is built from the unit's live data, so a save that reused the bar's text
    // from before the change would fail here.
    UnitsData barRecord;
    barRecord.Data = {unit[1]->UnitData};
    EXPECT_EQ(std::get<std::string>(*club.game.store->FlushedValue("Bar")), platform::ToJson(barRecord));
    // The bar's price comes from remote configuration for its type.
    EXPECT_EQ(unit[1]->TotalPrice, 700);
    EXPECT_EQ(unit[1]->Type, AreaTypes::Bar);
}

TEST_F(AreaManagerTest, NoMoneyLiesInAClubWithoutMoneyPieces) {
    Build(2);
    club.AddTier({unit[0]});
    club.Start();
    EXPECT_EQ(club.areas->GetTotalMoney(), 0);
    EXPECT_EQ(club.areas->GetCollectedMoney(), 0);
}

}  // namespace
