/*
 * Follows a customer through its whole life: spawned from the pool towards a seat, walking there,
 * sitting down, leaving after the money and waiting in the queue once switched off. Each test
 * starts the pool before a customer is spawned. Some tests then call Update by hand to check a
 * single step, others let the engine run frames so that the real walk takes place. The pool's two
 * lists, ActivatedCustomers for those in use and Customers for those waiting, are the state that
 * most checks come back to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "club/CustomerPoolFixture.h"

namespace {

class CustomerTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so no queue or active customer
    // carries over.
    CustomerPoolFixture club;
};

// How many customers wait in the queue before the next call, and whether that call makes a new one.
struct PoolCase {
    int queued;
    bool creates;
};

class PoolReuseTest : public CustomerTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolReuseTest, CreatesUntilTwentyFiveWaitThenReusesTheOldest) {
    club.StartPool();
    platform::Transform& seat = club.Seat({2, 0, 2});
    std::vector<Customer*> sent;
    // All customers are spawned before the first is switched off. With the two steps mixed, the
    // queue would stop at 25, because the next spawn would take one out again, and the case with
    // 26 waiting could not be reached.
    for (int i = 0; i < GetParam().queued; ++i)
        sent.push_back(club.pool->SpawnCustomer(seat, AreaTypes::Dance));
    for (Customer* customer : sent) club.pool->DespawnCustomer(*customer);
    // Counted with everyone already waiting, so the next spawn alone decides between one more
    // object and none. With 24 waiting the count goes from 24 to 25, with 25 waiting it stays at
    // 25.
    const std::size_t objects = club.pool->AllCustomers().size();

    Customer* next = club.pool->SpawnCustomer(seat, AreaTypes::Bar);

    ASSERT_NE(next, nullptr);
    EXPECT_EQ(club.pool->AllCustomers().size(), objects + (GetParam().creates ? 1 : 0));
    if (!GetParam().creates) {
        EXPECT_EQ(next, sent.front()) << "the customer that waited longest comes back";
        EXPECT_TRUE(next->GetGameObject().ActiveSelf());
        EXPECT_EQ(club.pool->Customers.size(), static_cast<std::size_t>(GetParam().queued - 1));
    }
    // The earlier customers were all switched off, so the new one must be the only active one,
    // reused or not.
    EXPECT_EQ(club.pool->ActivatedCustomers, std::vector<Customer*>{next});
    EXPECT_TRUE(next->CanWalk);
    EXPECT_EQ(next->Target, &seat);
    EXPECT_EQ(next->AreaTypeToGo(), AreaTypes::Bar);
}

// The limit lies between 24 and 25 waiting; 0 and 26 show that the rule holds further away on both
// sides.
INSTANTIATE_TEST_SUITE_P(Queue, PoolReuseTest,
                         ::testing::Values(PoolCase{0, true}, PoolCase{24, true}, PoolCase{25, false},
                                           PoolCase{26, false}));

TEST_F(CustomerTest, ASwitchedOffCustomerIsClearedAndQueued) {
    club.StartPool();
    Customer& customer = club.WalkingOut(club.Seat({2, 0, 2}));
    club.pool->DespawnCustomer(customer);
    EXPECT_FALSE(customer.GetGameObject().ActiveSelf());
    EXPECT_EQ(customer.Target, nullptr);
    // One check for three flags: it passes only when all of them are false, so a failure does not
    // tell which one was left set.
    EXPECT_FALSE(customer.CanWalk || customer.MoneyCollected || customer.isInteractionDone);
    EXPECT_TRUE(club.pool->ActivatedCustomers.empty());
    EXPECT_EQ(club.pool->Customers.size(), 1u);
}

// The customer stands this far from its seat when the walk checks for arrival.
struct ArrivalCase {
    platform::Vector3 offset;
    CustomerStates expected;
};

class ArrivalTest : public CustomerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, SitsWithinASquaredDistanceOfATenthHeightIgnored) {
    club.StartPool();
    platform::Transform& seat = club.Seat({3, 0, 3});
    Customer& customer = *club.pool->SpawnCustomer(seat, AreaTypes::Stage);
    // The first update takes the fresh customer into Walk. Its position is changed only after
    // that, so the second update is the one that judges the arrival.
    customer.Update();
    ASSERT_EQ(customer.State(), CustomerStates::Walk);
    customer.GetTransform().SetPosition(seat.Position() + GetParam().offset);
    customer.Update();
    EXPECT_EQ(customer.State(), GetParam().expected);
    if (GetParam().expected == CustomerStates::InteractionWithUnit) {
        EXPECT_EQ(customer.Pose(), "CoachSit");
        EXPECT_TRUE(customer.isInteractionDone);
        EXPECT_FALSE(customer.NavMeshAgent->Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, ArrivalTest,
                         ::testing::Values(ArrivalCase{{0.3f, 0, 0}, CustomerStates::InteractionWithUnit},
                                           ArrivalCase{{0.2f, 4.0f, 0.2f},
                                                       CustomerStates::InteractionWithUnit},
                                           ArrivalCase{{0.32f, 0, 0}, CustomerStates::Walk},
                                           ArrivalCase{{0.25f, 0, 0.2f}, CustomerStates::Walk}));

TEST_F(CustomerTest, WalksOverTheFloorToItsSeatAndBackOutAfterTheMoney) {
    club.StartPool();
    platform::Transform& seat = club.Seat({3, 0, 2});
    Customer& customer = *club.pool->SpawnCustomer(seat, AreaTypes::Bar);
    int frames = 0;
    // The cap of 600 frames keeps a customer that never arrives from hanging the test; the state
    // check after the loop then fails instead.
    while (customer.State() != CustomerStates::InteractionWithUnit && frames < 600) {
        club.game.engine.Step();
        ++frames;
    }
    ASSERT_EQ(customer.State(), CustomerStates::InteractionWithUnit);
    // About 7.8 m at 2.2 m/s: it walked, it was not placed.
    EXPECT_GT(frames, 150);
    EXPECT_EQ(customer.Pose(), "BarStoolDrink");

    // Reads like a question but is a command: it sends the seated customer back to the spawn
    // point, where it is switched off and queued.
    customer.IsMoneyCollected();
    for (frames = 0; customer.GetGameObject().ActiveSelf() && frames < 600; ++frames) club.game.engine.Step();
    EXPECT_FALSE(customer.GetGameObject().ActiveSelf());
    EXPECT_EQ(club.pool->Customers.size(), 1u);
    // A squared distance, so 0.2 allows about 0.45 m from the spawn point.
    EXPECT_LT((customer.GetTransform().Position() - club.spawn->Position()).SqrMagnitude(), 0.2f);
}

TEST_F(CustomerTest, InterruptSeatsWalkersSwitchesOffLeaversAndReachesEveryone) {
    club.StartPool();
    platform::Transform& seat = club.Seat({3, 0, 3});
    Customer& first = *club.pool->SpawnCustomer(seat, AreaTypes::Dance);
    first.Update();
    // The two leavers are neighbours in the active list, with a walker on each side. Switching one
    // off takes it out of that list, so a loop that removes entries while it advances could skip
    // the next customer.
    Customer& leaving1 = club.WalkingOut(seat);
    Customer& leaving2 = club.WalkingOut(seat);
    Customer& last = *club.pool->SpawnCustomer(seat, AreaTypes::Dance);
    last.Update();
    Customer& seated = club.Seated(seat);

    club.pool->InterruptCustomers();

    EXPECT_EQ(first.State(), CustomerStates::InteractionWithUnit);
    EXPECT_EQ(last.State(), CustomerStates::InteractionWithUnit);
    EXPECT_EQ(seated.State(), CustomerStates::InteractionWithUnit);
    EXPECT_FALSE(leaving1.GetGameObject().ActiveSelf());
    EXPECT_FALSE(leaving2.GetGameObject().ActiveSelf());
    // The remaining customers keep the order in which they were activated.
    EXPECT_EQ(club.pool->ActivatedCustomers, (std::vector<Customer*>{&first, &last, &seated}));
    EXPECT_EQ(club.pool->Customers.size(), 2u);
}

TEST_F(CustomerTest, MovingTheClubSeatsWalkersAtTheirSeats) {
    club.StartPool();
    platform::Transform& seat = club.Seat({3, 0, 3});
    Customer& walker = *club.pool->SpawnCustomer(seat, AreaTypes::Dance);
    walker.Update();
    club.levels->SetGameManager(club.game.gameManager);
    club.levels->UpdateLevelFinishPosition(40.0f);
    EXPECT_EQ(walker.State(), CustomerStates::InteractionWithUnit);
    // Both positions are read after the move. Height is left out, and 0.01 squared means within 10
    // cm of the seat.
    const platform::Vector3 d = walker.GetTransform().Position() - seat.Position();
    EXPECT_LT(d.x * d.x + d.z * d.z, 0.01f);
}

class LookTest : public CustomerTest, public ::testing::WithParamInterface<AreaTypes> {};

TEST_P(LookTest, OnlyTheHotTubChangesTheClothesAndOnlyWhileSeated) {
    club.StartPool();
    Customer& customer = club.Seated(club.Seat({3, 0, 3}), GetParam());
    // Both looks are fetched for the customer's own type, so the check holds whichever type the
    // pool handed out.
    const auto dressed = club.levels->GetCustomerDefaultTexture(customer.CustomerType);
    const auto swimwear = club.levels->GetCustomerHotTubTexture(customer.CustomerType);
    EXPECT_EQ(CustomerPoolFixture::Look(customer), GetParam() == AreaTypes::HotTub ? swimwear : dressed);
    // Payment followed by one update is enough to start the way out, and by then the ordinary
    // clothes must be back on.
    customer.IsMoneyCollected();
    customer.Update();
    ASSERT_EQ(customer.State(), CustomerStates::Walk);
    EXPECT_EQ(CustomerPoolFixture::Look(customer), dressed);
    EXPECT_EQ(customer.Target, club.spawn);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LookTest,
                         ::testing::Values(AreaTypes::Dance, AreaTypes::Stage, AreaTypes::Bar,
                                           AreaTypes::HotTub));

TEST_F(CustomerTest, AUnitCallsOneCustomerPerSeatThroughTheAreaManager) {
    AreaBase& dance = club.AddArea(AreaTypes::Dance);
    DanceUnit& unit = club.Child("Unit", &dance.GetTransform()).AddComponent<DanceUnit>();
    dance.UnitList.push_back(&unit);
    // Two seats, so a single CallCustomer has to bring exactly two customers, listed by the unit
    // and active in the pool.
    for (float x : {-1.0f, 1.0f}) unit.CustomerPositionList.push_back(&club.Seat({x, 0, 2}));
    club.StartPool();
    unit.CallCustomer();
    ASSERT_EQ(unit.Customers.size(), 2u);
    EXPECT_EQ(club.pool->ActivatedCustomers.size(), 2u);
}

}  // namespace
