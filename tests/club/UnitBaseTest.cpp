#include <gtest/gtest.h>

#include <vector>

#include "club/ClubFixture.h"
#include "club/OverdogData.h"

namespace {

using State = IdleUnitUnlockState;

// One dance unit on offer (price 200 from the default remote configuration) and one of tier two.
class UnitBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        AreaBase& dance = club.AddArea(AreaTypes::Dance);
        unit = &club.AddUnit(dance, 4);
        next = &club.AddUnit(dance, 5);
        club.AddTier({unit});
        club.AddTier({next});
        club.Start();
        club.players->OnCoinCountChanged.Subscribe([this](int amount) {
            deposits.push_back(-amount);
            flushedMoney.push_back(club.game.FlushedPlayerData().CoinCount);
            const auto units = club.FlushedUnits("Dance");
            flushedPaidIn.push_back(units ? units->Data[0].DepositedPrice : 0);
            flushedState.push_back(units ? units->Data[0].UnlockState : State::PlayToUnlock);
        });
    }
    void Frames(int frames) { club.game.engine.StepFrames(frames); }

    ClubFixture club;
    UnitBase* unit = nullptr;
    UnitBase* next = nullptr;
    std::vector<int> deposits;
    std::vector<int> flushedMoney;
    std::vector<int> flushedPaidIn;  // the unit's stored deposit when each step was announced
    std::vector<State> flushedState;  // and its stored state
};

TEST_F(UnitBaseTest, APriceOf200IsPaidInDoublingStepsAndEveryStepIsStoredAtOnce) {
    club.SetMoney(1000);
    unit->TriggerEnterWithOverdog(*club.overdog);
    club.game.engine.AdvanceSeconds(5);

    // Steps of 1 for the first second (one step every 0.02 s, at 60 frames a second every other
    // frame: about 30), then 2 for a second, then 4 until exactly 200 is in (the last step takes
    // only what is still due).
    int sum = 0;
    std::vector<int> runs;  // how many steps of each size, in order
    std::vector<int> sizes;
    for (int deposit : deposits) {
        sum += deposit;
        if (sizes.empty() || sizes.back() != deposit) {
            sizes.push_back(deposit);
            runs.push_back(0);
        }
        ++runs.back();
    }
    EXPECT_EQ(sum, 200);
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_EQ((std::vector<int>(sizes.begin(), sizes.begin() + 3)), (std::vector<int>{1, 2, 4}));
    EXPECT_NEAR(runs[0], 30, 1);
    EXPECT_NEAR(runs[1], 30, 1);
    if (sizes.size() == 4) {  // a last, shorter step of what remained
        EXPECT_LT(sizes[3], 4);
        EXPECT_EQ(runs[3], 1);
        EXPECT_EQ(runs[0] * 1 + runs[1] * 2 + runs[2] * 4 + sizes[3], 200);
    } else {
        EXPECT_EQ(sizes.size(), 3u);
        EXPECT_EQ(runs[0] * 1 + runs[1] * 2 + runs[2] * 4, 200);
    }
    EXPECT_EQ(club.Money(), 800);
    // Each step was flushed before the money displays heard of it.
    EXPECT_EQ(flushedMoney.back(), 800);
    for (std::size_t i = 1; i < flushedMoney.size(); ++i)
        EXPECT_EQ(flushedMoney[i - 1] - flushedMoney[i], deposits[i]);
    // ... together with the deposit: what is stored never makes or loses money.
    for (std::size_t i = 0; i < flushedMoney.size(); ++i)
        EXPECT_EQ(flushedMoney[i] + flushedPaidIn[i], 1000) << i;
    // The step that pays the last money stores the unit as bought with it: ended right there, the
    // game does not come back to a unit on offer with nothing left to pay.
    ASSERT_FALSE(flushedState.empty());
    EXPECT_EQ(flushedState.back(), State::Unlocked);
    for (std::size_t i = 0; i + 1 < flushedState.size(); ++i) EXPECT_EQ(flushedState[i], State::Locked) << i;

    EXPECT_EQ(unit->GetState(), State::Unlocked);
    EXPECT_EQ(unit->PriceText->GetText(), "$0");
    EXPECT_EQ(club.CountEvents("unit_opened"), 1);
    EXPECT_EQ(next->GetState(), State::Locked);  // the next tier is offered ...
    EXPECT_EQ(club.FlushedUnits("Dance")->Data[0].UnlockState, State::Unlocked);  // ... and the club saved
    EXPECT_EQ(club.FlushedUnits("Dance")->Data[1].UnlockState, State::Locked);
}

TEST_F(UnitBaseTest, AStepNeverTakesMoreThanThePlayerHolds) {
    club.SetMoney(100000);
    // Raised before the overdog enters. Steps from 1 to 32, a second each, take about 30 x 63 =
    // 1890, far below both price and purse, so neither ends the purchase before the step reaches
    // 64.
    unit->TotalPrice = 100000;
    unit->TriggerEnterWithOverdog(*club.overdog);
    // Goes one frame at a time to stop as soon as the step is 64. The limit of 600 frames, ten
    // seconds, ends the loop if the step stops growing, and the ASSERT then reports it.
    for (int frame = 0; frame < 60 * 10 && unit->MoneyStep() < 64; ++frame) Frames(1);
    ASSERT_EQ(unit->MoneyStep(), 64);

    // 30 money left, a step of 64 and 50 still due.
    unit->UnitData.DepositedPrice = unit->TotalPrice - 50;
    club.SetMoney(30);
    deposits.clear();
    Frames(30);

    // The smallest of the step (64), the sum due (50) and the purse (30) is taken, so a single
    // step of 30 empties the purse and 20 stay due. No step of 0 may follow it.
    EXPECT_EQ(deposits, (std::vector<int>{30}));
    EXPECT_EQ(club.Money(), 0);
    EXPECT_EQ(unit->TotalPrice - unit->UnitData.DepositedPrice, 20);
    EXPECT_EQ(unit->PriceText->GetText(), "$20");
    EXPECT_EQ(unit->GetState(), State::Locked);
    // Both routines have ended: money given now is not taken.
    club.SetMoney(500);
    Frames(30);
    EXPECT_EQ(club.Money(), 500);
}

TEST_F(UnitBaseTest, ALeftPurchaseKeepsItsDepositAndRestartsAtOne) {
    club.SetMoney(1000);
    unit->TriggerEnterWithOverdog(*club.overdog);
    club.game.engine.AdvanceSeconds(1.5);
    unit->TriggerExitWithOverdog(*club.overdog);
    const int paid = unit->UnitData.DepositedPrice;
    // After 1.5 s about 30 steps of 1 and 15 of 2 have gone in, some 60 in all. More than 30 shows
    // that the step had already doubled; otherwise the restart at 1 below would prove nothing.
    ASSERT_GT(paid, 30);
    EXPECT_EQ(club.FlushedUnits("Dance")->Data[0].DepositedPrice, paid);
    EXPECT_EQ(club.Money(), 1000 - paid);
    EXPECT_EQ(unit->PriceText->GetText(), "$" + std::to_string(200 - paid));

    // Nothing is taken while the overdog is away.
    club.game.engine.AdvanceSeconds(2);
    EXPECT_EQ(unit->UnitData.DepositedPrice, paid);

    deposits.clear();
    unit->TriggerEnterWithOverdog(*club.overdog);
    // Six frames are about three steps, well inside the first second, so each takes 1 and the
    // number of steps equals the money added.
    Frames(6);
    ASSERT_FALSE(deposits.empty());
    EXPECT_EQ(deposits.front(), 1);
    EXPECT_EQ(unit->UnitData.DepositedPrice, paid + static_cast<int>(deposits.size()));
    EXPECT_EQ(unit->PriceText->GetText(), "$" + std::to_string(200 - unit->UnitData.DepositedPrice));
}

TEST_F(UnitBaseTest, AUnitNotOnOfferIgnoresTheOverdog) {
    club.SetMoney(1000);
    // This unit is in the second tier, and the first is still unsold. The purse is full, so lack
    // of money cannot be what stops the payment.
    next->TriggerEnterWithOverdog(*club.overdog);
    club.game.engine.AdvanceSeconds(1);
    EXPECT_EQ(club.Money(), 1000);
    EXPECT_EQ(next->UnitData.DepositedPrice, 0);
}

TEST_F(UnitBaseTest, FlyingMoneyIsReusedOnceItHasLanded) {
    club.areas->MoneyPrefab = "TestMoney";
    int made = 0;
    // Runs for each object built from the template, so made counts new objects and not flights.
    club.game.engine.Templates().Register("TestMoney", [&made](platform::GameObject&) { ++made; });
    club.SetMoney(1000);
    unit->TriggerEnterWithOverdog(*club.overdog);
    // By 2.5 s about 150 of the 200 are paid (30 + 60 + 60), so the purchase is still running.
    // Some twelve flights have left by then, and without reuse made would be about that high.
    club.game.engine.AdvanceSeconds(2.5);
    // One flight leaves every 0.2 s and takes 0.8 s: at most five are in the air at once.
    EXPECT_GE(made, 4);
    EXPECT_LE(made, 6);
}

// --- dolls in a bought unit

class UnitDollTest : public UnitBaseTest {
protected:
    // Leaves the unit bought and the overdog off it, so that the next TriggerEnterWithOverdog is a
    // new arrival.
    void Buy() {
        club.SetMoney(1000);
        unit->TriggerEnterWithOverdog(*club.overdog);
        club.game.engine.AdvanceSeconds(5);
        unit->TriggerExitWithOverdog(*club.overdog);
        ASSERT_EQ(unit->GetState(), State::Unlocked);
    }
};

TEST_F(UnitDollTest, TheOverdogsLastDollIsPlacedSavedAndReported) {
    Buy();
    platform::GameObject& first = club.NewDoll();
    platform::GameObject& last = club.NewDoll(false);
    club.overdog->AddDoll(first);
    club.overdog->AddDoll(last);
    const int flushes = club.game.store->FlushCount();
    unit->TriggerEnterWithOverdog(*club.overdog);

    // The doll leaves the overdog's record and enters the unit's in one transaction.
    EXPECT_EQ(club.game.store->FlushCount(), flushes + 1);
    OverdogData carried;
    ASSERT_TRUE(platform::FromJson(std::get<std::string>(*club.game.store->FlushedValue("OverdogData")), carried));
    EXPECT_EQ(carried.Dolls.size(), 1u);
    EXPECT_EQ(unit->CurrentDoll(), &last);
    EXPECT_EQ(club.overdog->Dolls, (std::vector<platform::GameObject*>{&first}));
    EXPECT_TRUE(unit->UnitData.HasDoll);
    EXPECT_EQ(unit->UnitData.RemainingHp, 6);  // no legs: head and arms
    EXPECT_FALSE(unit->PlaceDollGraphic->ActiveSelf());
    EXPECT_EQ(last.GetTransform().Parent(), unit->DollPosition);
    EXPECT_EQ(last.GetComponent<StandInDoll>()->Animation, "BellyDance");
    const UnitData saved = club.FlushedUnits("Dance")->Data[0];
    EXPECT_TRUE(saved.HasDoll);
    EXPECT_EQ(saved.RemainingHp, 6);
    EXPECT_EQ(saved.DollData, last.GetComponent<StandInDoll>()->Data);
    EXPECT_EQ(club.CountEvents("unit_activated"), 1);

    // A living doll keeps its place.
    unit->TriggerEnterWithOverdog(*club.overdog);
    EXPECT_EQ(unit->CurrentDoll(), &last);
    EXPECT_EQ(club.overdog->Dolls.size(), 1u);
}

TEST_F(UnitDollTest, ADeadDollIsReplacedByTheNextOne) {
    Buy();
    platform::GameObject& dead = club.NewDoll();
    club.overdog->AddDoll(dead);
    unit->TriggerEnterWithOverdog(*club.overdog);
    unit->UnitData.RemainingHp = 0;
    unit->UnitData.IsDeath = true;

    platform::GameObject& fresh = club.NewDoll();
    club.overdog->AddDoll(fresh);
    const int flushes = club.game.store->FlushCount();
    unit->TriggerEnterWithOverdog(*club.overdog);
    // The dead doll is saved gone, then the fresh one moves from the overdog's record to the
    // unit's in one transaction.
    EXPECT_EQ(club.game.store->FlushCount(), flushes + 2);
    EXPECT_TRUE(club.FlushedUnits("Dance")->Data[0].HasDoll);
    EXPECT_TRUE(dead.IsDestroyed());
    EXPECT_EQ(unit->CurrentDoll(), &fresh);
    EXPECT_EQ(unit->UnitData.RemainingHp, 10);
    EXPECT_FALSE(unit->UnitData.IsDeath);
}

TEST_F(UnitDollTest, AnOverdogWithoutDollsLeavesABoughtUnitAsItIs) {
    Buy();
    // Read after Buy, whose payments flush too. An equal count at the end means that the visit
    // wrote nothing.
    const int flushes = club.game.store->FlushCount();
    unit->TriggerEnterWithOverdog(*club.overdog);
    EXPECT_FALSE(unit->UnitData.HasDoll);
    EXPECT_TRUE(unit->PlaceDollGraphic->ActiveSelf());
    EXPECT_EQ(club.game.store->FlushCount(), flushes);
}

// The name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores.
struct RestoreCase {
    const char* name;
    int remainingHp;
    bool switchedOff;
};

class RestoredUnitTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoredUnitTest, ShowsTheSavedDollLivingOrSwitchedOff) {
    ClubFixture club;
    AreaBase& dance = club.AddArea(AreaTypes::Dance);
    UnitBase& unit = club.AddUnit(dance, 1);
    unit.DollAnim = DollAnim::HipHopDance;
    club.AddTier({&unit});
    // The record does not set IsDeath, so the expected value has to follow from RemainingHp: 0
    // gives a switched-off doll, 4 a living one.
    UnitData record;
    record.UnlockState = State::Unlocked;
    record.DepositedPrice = 200;
    record.HasDoll = true;
    record.RemainingHp = GetParam().remainingHp;
    record.DollData = StandInDollBridge::WholeDoll();
    club.game.store->SetString("Dance", platform::ToJson(UnitsData{{record}}));
    club.Start();

    platform::GameObject* doll = unit.CurrentDoll();
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->GetTransform().Parent(), unit.DollPosition);
    EXPECT_EQ(doll->GetComponent<StandInDoll>()->Data, StandInDollBridge::WholeDoll());
    EXPECT_EQ(doll->GetComponent<StandInDoll>()->Animation,
              GetParam().switchedOff ? "DeactiveMode" : "HipHopDance");
    EXPECT_EQ(unit.UnitData.IsDeath, GetParam().switchedOff);
    // The marker for placing a doll is shown again over a switched-off doll, since that place can
    // be refilled.
    EXPECT_EQ(unit.PlaceDollGraphic->ActiveSelf(), GetParam().switchedOff);
    EXPECT_TRUE(doll->GetComponent<StandInDoll>()->HpShown);
    EXPECT_EQ(doll->GetComponent<StandInDoll>()->ShownHp, GetParam().remainingHp);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoredUnitTest,
                         ::testing::Values(RestoreCase{"OutOfLife", 0, true},
                                           RestoreCase{"Living", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
