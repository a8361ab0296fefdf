/*
 * Runs the payout cycle of a bought unit with fake money pieces and customers. Each test calls
 * Start itself, on the record that SetUp has stored; the unit then calls customers through the
 * spawner and shows its pieces. Picking up a piece reports back to the unit, and the last one ends
 * the cycle: the customers pay, one life goes, and a new group comes if life remains.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "club/ClubFixture.h"
#include "club/IdleMoneyPiece.h"
#include "club/UnitCustomer.h"

namespace {

struct FakePiece : IdleMoneyPiece {
    void InitializePiece(GameManager&, UnitBase& owner) override { unit = &owner; }
    void ActivateMoney() override { shown = true; }
    // Clears only the collected flag; showing the piece again is left to ActivateMoney.
    void ResetMoney() override { collected = false; }
    bool IsShown() const override { return shown; }
    bool IsCollected() const override { return collected; }
    int Amount() const override { return amount; }
    // The overdog picks it up.
    void PickUp() {
        // Both flags change before the unit is told, so a unit that asks its pieces inside
        // OnMoneyCollected finds this one collected. InitializePiece must have run first, since
        // unit is null until then.
        shown = false;
        collected = true;
        unit->OnMoneyCollected();
    }
    UnitBase* unit = nullptr;
    bool shown = false;
    bool collected = false;
    int amount = 5;
};

struct FakeCustomer : UnitCustomer {
    void IsMoneyCollected() override { paid = true; }
    void PlaceAt(const platform::Vector3& at) override { position = at; }
    bool paid = false;
    // A mark away from the seats' local positions (x from 0 to 2, z -2), so a customer still here
    // was not placed.
    platform::Vector3 position{-9, -9, -9};
};

// A bought dance unit with three seats, two money pieces and a living doll.
class UnitMoneyCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AreaBase& dance = club.AddArea(AreaTypes::Dance);
        platform::GameObject& object = club.Child("Dancer", &dance.GetTransform());
        unit = &object.AddComponent<DanceUnit>();
        // The unlock state serves as index into StateObjects, so all four places must be filled.
        for (int state = 0; state < 4; ++state)
            unit->StateObjects.push_back(&club.Child("State", &object.GetTransform()));
        unit->PlaceDollGraphic = &club.Child("Marker", &object.GetTransform());
        for (int seat = 0; seat < 3; ++seat) {
            platform::GameObject& anchor = club.Child("Seat", &object.GetTransform());
            anchor.GetTransform().SetLocalPosition({static_cast<float>(seat), 0, -2});
            unit->CustomerPositionList.push_back(&anchor.GetTransform());
        }
        unit->CollectibleIdleMoneyList = {&pieces[0], &pieces[1]};
        dance.UnitList.push_back(unit);
        club.AddTier({unit});
        club.areas->SetCustomerSpawner([this](platform::Transform&, AreaTypes kind) {
            kinds.push_back(kind);
            // The test keeps ownership and hands out a plain pointer. A growing vector moves the
            // unique_ptrs but not the customers, so pointers held by the unit stay valid and
            // earlier groups can still be checked.
            customers.push_back(std::make_unique<FakeCustomer>());
            return customers.back().get();
        });
        UnitData record;
        record.UnlockState = IdleUnitUnlockState::Unlocked;
        record.HasDoll = true;
        record.RemainingHp = hp;
        record.DollData = StandInDollBridge::WholeDoll();
        club.game.store->SetString("Dance", platform::ToJson(UnitsData{{record}}));
    }
    void PickUpAll() {
        for (FakePiece& piece : pieces) piece.PickUp();
    }

    ClubFixture club;
    UnitBase* unit = nullptr;
    FakePiece pieces[2];
    std::vector<std::unique_ptr<FakeCustomer>> customers;
    std::vector<AreaTypes> kinds;
    // Life written into the saved record: enough for two payouts before the doll switches off.
    int hp = 2;
};

TEST_F(UnitMoneyCycleTest, AStartWithLifeCallsCustomersToEverySeatAndLaysOutTheMoney) {
    club.Start();
    ASSERT_EQ(unit->Customers.size(), 3u);
    EXPECT_EQ(kinds, (std::vector<AreaTypes>(3, AreaTypes::Dance)));
    EXPECT_TRUE(pieces[0].shown && pieces[1].shown);
    EXPECT_EQ(club.areas->GetTotalMoney(), 10);
}

TEST_F(UnitMoneyCycleTest, TheLastPieceEndsTheCycleAndLifeRunsOutAfterTwo) {
    club.Start();
    pieces[0].PickUp();
    EXPECT_EQ(unit->UnitData.RemainingHp, 2) << "one piece is not the whole payout";
    pieces[1].PickUp();
    EXPECT_EQ(unit->UnitData.RemainingHp, 1);
    // Indexes 0 to 2 are the first group; the three after them were called once it had paid.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(customers[static_cast<std::size_t>(i)]->paid);
    EXPECT_EQ(customers.size(), 6u) << "a new group comes at once while life remains";
    EXPECT_EQ(club.areas->GetCollectedMoney(), 10);

    // The pieces stay collected until a new run; the next payout needs them shown again.
    club.game.gameManager->StartGame();
    pieces[0].shown = pieces[1].shown = true;
    PickUpAll();
    EXPECT_EQ(unit->UnitData.RemainingHp, 0);
    EXPECT_TRUE(unit->UnitData.IsDeath);
    EXPECT_TRUE(unit->PlaceDollGraphic->ActiveSelf());
    EXPECT_EQ(unit->CurrentDoll()->GetComponent<StandInDoll>()->Animation, "DeactiveMode");
    EXPECT_EQ(unit->CurrentDoll()->GetComponent<StandInDoll>()->ShownHp, 0);
    EXPECT_EQ(customers.size(), 6u) << "no customers come to a switched-off doll";
    EXPECT_EQ(club.CountEvents("unit_deactivated"), 1);
}

TEST_F(UnitMoneyCycleTest, RealigningMovesEveryCustomerButTheLastSeats) {
    club.Start();
    // Customers 0 and 1 are put on seats 0 and 1. The one at the last seat is left out and keeps
    // its mark of -9, which also shows that being called does not place a customer.
    unit->ReAlignCustomers();
    EXPECT_EQ(customers[0]->position, unit->CustomerPositionList[0]->Position());
    EXPECT_EQ(customers[1]->position, unit->CustomerPositionList[1]->Position());
    EXPECT_EQ(customers[2]->position, (platform::Vector3{-9, -9, -9}));
}

}  // namespace
