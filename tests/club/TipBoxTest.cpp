/*
 * Tests the money that lies around in the club: the tip box that fills with each visit, the pieces
 * it throws out when emptied, and the idle money of a unit. A touch is made by calling
 * OnTriggerEnter with the overdog's volume, and frames are then stepped until the piece has flown
 * to the overdog and paid. Expected amounts are checked in the purse, and for the tip box also in
 * the flushed record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club/ClubFixture.h"
#include "club/CollectibleIdleMoney.h"
#include "club/CollectibleTipBoxMoney.h"
#include "club/TipBox.h"
#include "club/UnitCustomer.h"
#include "core/Tags.h"
#include "core/TipBoxData.h"
#include "platform/physics/BoxCollider.h"

namespace {

// A tip box with ten notes inside and ten tip pieces, and an overdog with a tagged volume.
class TipBoxTest : public ::testing::Test {
protected:
    TipBoxTest() {
        platform::GameObject& object = club.Child("TipBox");
        box = &object.AddComponent<TipBox>();
        box->CurrentTipText = &club.Child("Label", &object.GetTransform()).AddComponent<platform::Text>();
        // Notes and pieces are switched off at first: notes appear as the box fills, pieces when
        // it is emptied.
        for (int i = 0; i < 10; ++i) {
            platform::GameObject& note = club.Child("Inside", &object.GetTransform());
            note.SetActive(false);
            box->TipBoxMoneyList.push_back(&note);
            platform::GameObject& piece = club.Child("Tip", &object.GetTransform());
            piece.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
            box->CollectibleTipBoxMoneyList.push_back(&piece.AddComponent<CollectibleTipBoxMoney>());
            piece.SetActive(false);
        }
        // With the tag and a volume on the overdog, tests can hand a touch straight to a piece
        // without walking there.
        club.overdog->GetGameObject().SetTag(TAGS::OVERDOG);
        dogVolume = &club.overdog->GetGameObject().AddComponent<platform::BoxCollider>();
    }

    // Starts the game with this much in the saved box.
    void StartWith(int saved) {
        // The order matters: the club must be running before the saved value can be set through
        // its converter, and the box comes last because it reads that value when initialized.
        club.Start();
        club.game.gameManager->JsonConverter->UpdateTipBoxData(saved);
        box->Initialize(*club.game.gameManager);
    }

    int NotesShown() const {
        int shown = 0;
        for (const platform::GameObject* note : box->TipBoxMoneyList) shown += note->ActiveSelf() ? 1 : 0;
        return shown;
    }

    // Nothing written gives no value, which keeps a missing record apart from a stored 0.
    std::optional<int> FlushedTip() const {
        const auto value = club.game.store->FlushedValue("TipBoxData");
        if (!value) return std::nullopt;
        TipBoxData record;
        platform::FromJson(std::get<std::string>(*value), record);
        return record.CurrentTipValue;
    }

    void Frames(int count) { club.game.engine.StepFrames(count); }

    ClubFixture club;
    TipBox* box = nullptr;
    platform::BoxCollider* dogVolume = nullptr;
};

TEST_F(TipBoxTest, FillsAHundredAnEntryUpToFullAndStoresEachChange) {
    struct Entry {
        const char* label;
        int value;
        int notes;
    };
    // The ten notes share the capacity of 500, so each stands for 50: a value of 300 shows 6. The
    // last row enters with a full box, and neither value nor notes go beyond the limit.
    const std::vector<Entry> entries = {{"$100", 100, 2}, {"$200", 200, 4},  {"$300", 300, 6},
                                        {"$400", 400, 8}, {"FULL", 500, 10}, {"FULL", 500, 10}};
    StartWith(0);
    for (const Entry& entry : entries) {
        club.game.gameManager->IdleEntered();
        EXPECT_EQ(box->Label(), entry.label);
        EXPECT_EQ(box->CurrentTipValue(), entry.value);
        EXPECT_EQ(NotesShown(), entry.notes);
        EXPECT_EQ(FlushedTip(), entry.value);
    }
    EXPECT_TRUE(box->IsCapacityFull());
}

struct ClaimCase {
    int value;
    // Expected amount and throw delay by index of the piece.
    std::vector<int> amounts;
    std::vector<float> delays;
};

class TipClaimTest : public TipBoxTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TipClaimTest, ThrowsTheWholeValueOverTheTenPiecesWithTheirDelays) {
    StartWith(GetParam().value);
    box->EmptyTipBox();

    std::vector<int> amounts;
    for (const CollectibleTipBoxMoney* piece : box->CollectibleTipBoxMoneyList) {
        amounts.push_back(piece->Amount);
        EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
        EXPECT_FALSE(piece->VolumeOn()) << "no pick-up while in the air";
    }
    EXPECT_EQ(amounts, GetParam().amounts);
    for (std::size_t i = 0; i < GetParam().delays.size(); ++i)
        EXPECT_FLOAT_EQ(box->CollectibleTipBoxMoneyList[i]->ThrowDelay(), GetParam().delays[i]) << i;
    // No frame has run since EmptyTipBox, so the box is empty and saved as 0 while the pieces are
    // still in the air. The value now exists only as the amounts on the pieces.
    EXPECT_EQ(box->Label(), "$0");
    EXPECT_EQ(box->CurrentTipValue(), 0);
    EXPECT_EQ(FlushedTip(), 0);
    EXPECT_EQ(NotesShown(), 0);

    Frames(40);  // 0.3 s of flight after at most 0.18 s of delay
    for (const CollectibleTipBoxMoney* piece : box->CollectibleTipBoxMoneyList) {
        EXPECT_TRUE(piece->VolumeOn()) << "landed pieces can be picked up";
        const platform::Vector3 at = piece->GetTransform().LocalPosition();
        // Pieces land in a ring around the box, 0.5 to 3 from its centre on the floor; the small
        // margin allows for rounding.
        const float radius = std::sqrt(at.x * at.x + at.z * at.z);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
        EXPECT_GE(radius, 0.5f - 1e-4f);
        EXPECT_LE(radius, 3.0f + 1e-4f);
    }
}

ClaimCase Even() {
    ClaimCase c{500, std::vector<int>(10, 50), {}};
    for (int i = 0; i < 10; ++i) c.delays.push_back(0.02f * static_cast<float>(i));
    return c;
}
// 105 over ten pieces is 10 each with 5 left over. Nine pieces carry 10, and the last carries 15,
// so the sum is still 105. That last piece is thrown without delay, not after 0.18 s.
ClaimCase WithRemainder() {
    ClaimCase c{105, std::vector<int>(9, 10), {}};
    c.amounts.push_back(15);
    for (int i = 0; i < 9; ++i) c.delays.push_back(0.02f * static_cast<float>(i));
    c.delays.push_back(0.0f);
    return c;
}

INSTANTIATE_TEST_SUITE_P(Splits, TipClaimTest, ::testing::Values(Even(), WithRemainder()));

TEST_F(TipBoxTest, ATipPieceFliesToTheOverdogAndPaysOnlyOnce) {
    StartWith(500);
    // Starting from zero makes the final purse the pay of one piece alone: 500 / 10 = 50. A second
    // payment would show as 100.
    club.SetMoney(0);
    box->EmptyTipBox();
    // The pieces have to land first, because their volume is off in the air.
    Frames(40);
    CollectibleTipBoxMoney& piece = *box->CollectibleTipBoxMoneyList[0];
    piece.OnTriggerEnter(*dogVolume);
    EXPECT_FALSE(piece.VolumeOn());
    piece.OnTriggerEnter(*dogVolume);  // a second touch while flying
    EXPECT_TRUE(piece.IsTriggered());
    Frames(120);
    EXPECT_FALSE(piece.GetGameObject().ActiveSelf());
    EXPECT_FALSE(piece.IsTriggered());
    EXPECT_EQ(club.Money(), 50);
    EXPECT_EQ(box->PiecesOut(), 9);
}

TEST_F(TipBoxTest, AWrongTipSettingFallsBackToTheDefaults) {
    // A step of 0 would never fill the box. The setting is refused, and the first entry adds the
    // default of 100.
    club.game.SetRemoteConfig(R"({"TipMoneyPerLevel": 0, "TipBoxMaxCapacity": 500})");
    StartWith(0);
    club.game.gameManager->IdleEntered();
    EXPECT_EQ(box->Label(), "$100");
}

// A bought unit's two idle pieces; the unit's cycle moves on only with both picked up.
TEST_F(TipBoxTest, AUnitsCycleContinuesOnlyWhenAllItsIdlePiecesArePaid) {
    AreaBase& dance = club.AddArea(AreaTypes::Dance);
    UnitBase& unit = club.AddUnit(dance, 1);
    std::vector<CollectibleIdleMoney*> pieces;
    for (int i = 0; i < 2; ++i) {
        platform::GameObject& object = club.Child("IdleMoney", &unit.GetTransform());
        object.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
        pieces.push_back(&object.AddComponent<CollectibleIdleMoney>());
        unit.CollectibleIdleMoneyList.push_back(pieces.back());
        object.SetActive(false);
    }
    // The saved record gives a unit that is already bought and holds a doll with 3 hit points, so
    // no purchase has to be played first.
    UnitData record;
    record.UnlockState = IdleUnitUnlockState::Unlocked;
    record.HasDoll = true;
    record.RemainingHp = 3;
    record.DollData = StandInDollBridge::WholeDoll();
    club.game.store->SetString("Dance", platform::ToJson(UnitsData{{record}}));
    club.AddTier({&unit});
    // A minimal customer that only notes whether it was told about the money.
    struct Watcher : UnitCustomer {
        void IsMoneyCollected() override { paid = true; }
        void PlaceAt(const platform::Vector3&) override {}
        bool paid = false;
    } watcher;
    club.Start();
    unit.Customers.push_back(&watcher);  // a customer watches the doll
    // The watcher joined after the start, so the cycle is checked again by hand; with a doll and a
    // customer present, both pieces come out.
    unit.CheckCycle();
    club.SetMoney(0);
    ASSERT_TRUE(pieces[0]->IsShown() && pieces[1]->IsShown());

    pieces[0]->OnTriggerEnter(*dogVolume);
    Frames(120);
    EXPECT_TRUE(pieces[0]->IsCollected());
    EXPECT_FALSE(pieces[0]->IsShown());
    EXPECT_EQ(club.Money(), 10);
    EXPECT_EQ(unit.UnitData.RemainingHp, 3) << "one piece is not the whole payout";
    EXPECT_FALSE(watcher.paid);

    pieces[1]->OnTriggerEnter(*dogVolume);
    // The repeated touch must not pay again: the purse ends at 20, not 30.
    pieces[1]->OnTriggerEnter(*dogVolume);
    Frames(120);
    EXPECT_EQ(club.Money(), 20);
    // One hit point is used per full payout, so 3 becomes 2 only now, and the customer hears of
    // the money at the same time.
    EXPECT_EQ(unit.UnitData.RemainingHp, 2);
    EXPECT_TRUE(watcher.paid);
    EXPECT_TRUE(pieces[0]->IsCollected()) << "marked for the rest of the visit";

    // Starting a game ends the visit and clears the marks, so the pieces can be used again.
    club.game.gameManager->StartGame();
    EXPECT_FALSE(pieces[0]->IsCollected());
}

}  // namespace
