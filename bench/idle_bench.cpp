// bench-links: dollclub_game
// The busiest idle club frame (no rendering): the game's club with every unit bought and holding a
// doll, its customers called to every seat plus extra ones up to 25 out in the club (walking over
// the floor's navigation surface or seated), the tip box's notes thrown onto the floor and the
// units' money laid out, the overdog walking in circles. Mean per frame, and the 99th percentile of
// the frames as the counter "p99_ms".
// Run: idle_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "club/AreaManager.h"
#include "club/Customer.h"
#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/PoolManager.h"
#include "club/StandInDollBridge.h"
#include "club/TipBox.h"
#include "club/UnitBase.h"
#include "club/UnitsData.h"
#include "content/ClubBuilder.h"
#include "content/ClubLayoutReader.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/util/DebugLog.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"

namespace {

constexpr std::size_t CUSTOMERS_OUT = 25;

void StoreEveryUnitBought(platform::PreferenceStore& store, const ClubLayout& layout) {
    UnitData unit;
    unit.UnlockState = IdleUnitUnlockState::Unlocked;
    unit.DepositedPrice = 1300;
    unit.RemainingHp = 1000;
    unit.HasDoll = true;
    unit.DollData = StandInDollBridge::WholeDoll();
    for (const ClubAreaLayout& area : layout.Areas)
        store.SetString(std::string(platform::EnumName(area.Type)),
                        platform::ToJson(UnitsData{std::vector<UnitData>(area.Units.size(), unit)}));
    store.Flush();
}

struct BusyClub {
    BusyClub() {
        platform::DebugLog::SetEchoToStderr(false);
        auto store = std::make_shared<platform::MemoryPreferenceStore>();
        GameServices::Of(engine).SetPreferenceStore(store);
        const ClubLayout layout = ClubLayoutReader::Read(ClubLayoutReader::ClubLayoutFile());
        StoreEveryUnitBought(*store, layout);
        platform::GameObject& root = engine.MainScene().CreateObject("GameManager");
        root.SetActive(false);
        gameManager = &root.AddComponent<GameManager>();
        gameManager->RemoteConfigManager = &root.AddComponent<Brevan::RemoteConfig::RemoteConfigManager>();
        gameManager->JsonConverter = &root.AddComponent<JsonConverter>();
        gameManager->PlayerManager = &root.AddComponent<PlayerManager>();
        gameManager->CustomEventManager = &root.AddComponent<Brevan::Events::CustomEventManager>();
        club = ClubBuilder::Build(engine.MainScene(), *gameManager, layout);
        root.SetActive(true);
        engine.StepFrames(1);
        for (int visit = 0; visit < 5; ++visit) gameManager->IdleEntered();  // the tip box is full
        engine.StepFrames(1);
        club.TipBox->EmptyTipBox();
        CallExtraCustomers();
    }

    // More customers walk to the dance floor's seats until 25 are out.
    void CallExtraCustomers() {
        PoolManager& pool = *club.PoolManager;
        std::vector<platform::Transform*> seats;
        for (UnitBase* unit : club.AreaManager->AllUnits())
            seats.insert(seats.end(), unit->CustomerPositionList.begin(), unit->CustomerPositionList.end());
        for (; pool.ActivatedCustomers.size() < CUSTOMERS_OUT && !seats.empty(); ++nextSeat)
            pool.SpawnCustomer(*seats[nextSeat % seats.size()], AreaTypes::Dance);
    }

    std::size_t nextSeat = 0;  // seats are handed out in turn
    platform::Engine engine;
    GameManager* gameManager = nullptr;
    ClubBuilder::Result club;
};

void BM_BusiestIdleFrame(benchmark::State& state) {
    BusyClub game;
    Overdog& overdog = *game.club.OverdogManager->Overdog;
    float angle = 0.0f;
    overdog.JoystickInput = [&angle] { return platform::Vector2{std::sin(angle), std::cos(angle)}; };
    game.engine.StepFrames(20);  // customers on their way, the notes landed
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        angle += 0.05f;
        // Keep the club as busy as it gets: seated customers stay, paid ones are replaced.
        if (game.club.PoolManager->ActivatedCustomers.size() < CUSTOMERS_OUT) game.CallExtraCustomers();
        const auto start = std::chrono::steady_clock::now();
        game.engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    const PoolManager& pool = *game.club.PoolManager;
    state.counters["customers_out"] = static_cast<double>(pool.ActivatedCustomers.size());
    state.counters["walking"] = pool.CountInState(CustomerStates::Walk);
    state.counters["seated"] = pool.CountInState(CustomerStates::InteractionWithUnit);
    state.counters["tips_on_floor"] = game.club.TipBox->PiecesOut();
}

}  // namespace

float FlatDistance(const platform::Vector3& a, const platform::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// On its way, away from the entrance (where visitors come in together) and from where it goes.
bool OnTheWay(const Customer& customer, const platform::Vector3& entrance) {
    const platform::Vector3 at = customer.GetTransform().Position();
    return customer.State() == CustomerStates::Walk && customer.Target &&
           FlatDistance(at, customer.Target->Position()) > 1.5f && FlatDistance(at, entrance) > 1.5f;
}

float ClosestWalkers(const PoolManager& pool) {
    float closest = INFINITY;
    const auto& out = pool.ActivatedCustomers;
    const platform::Vector3 entrance = pool.SpawnPoint->Position();
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!OnTheWay(*out[i], entrance)) continue;
        for (std::size_t j = i + 1; j < out.size(); ++j)
            if (OnTheWay(*out[j], entrance))
                closest = std::min(closest, FlatDistance(out[i]->GetTransform().Position(),
                                                         out[j]->GetTransform().Position()));
    }
    return closest;
}

void BM_BusyIdleFrameWithVisitorsComingAndGoing(benchmark::State& state) {
    BusyClub game;
    PoolManager& pool = *game.club.PoolManager;
    const bool avoiding = state.range(0) != 0;
    auto setAgents = [&] {
        for (Customer* customer : pool.AllCustomers())
            if (customer->NavMeshAgent) customer->NavMeshAgent->Avoidance = avoiding;
    };
    setAgents();
    Overdog& overdog = *game.club.OverdogManager->Overdog;
    float angle = 0.0f;
    overdog.JoystickInput = [&angle] { return platform::Vector2{std::sin(angle), std::cos(angle)}; };
    std::vector<double> frames;
    frames.reserve(1 << 16);
    float closest = INFINITY;
    int frame = 0;
    double arrivals = 0;  // walks that ended: at a seat, or out of the club
    std::vector<std::pair<Customer*, CustomerStates>> before;
    for (auto _ : state) {
        before.clear();
        for (Customer* customer : pool.ActivatedCustomers) before.emplace_back(customer, customer->State());
        angle += 0.05f;
        if (++frame % 60 == 0) {
            // The three seated longest leave, as a unit's visitors do when its money is taken.
            int leaving = 3;
            for (Customer* customer : pool.ActivatedCustomers)
                if (leaving > 0 && customer->State() == CustomerStates::InteractionWithUnit) {
                    customer->IsMoneyCollected();
                    --leaving;
                }
        }
        if (pool.ActivatedCustomers.size() < CUSTOMERS_OUT) {
            game.CallExtraCustomers();
            setAgents();
        }
        const auto start = std::chrono::steady_clock::now();
        game.engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        closest = std::min(closest, ClosestWalkers(pool));
        for (const auto& [customer, was] : before)
            if (was == CustomerStates::Walk &&
                (customer->State() != CustomerStates::Walk || !customer->GetGameObject().ActiveSelf()))
                ++arrivals;
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["closest_m"] = closest;
    state.counters["arrivals_per_s"] = arrivals / (frame / 60.0);
    state.counters["walking"] = pool.CountInState(CustomerStates::Walk);
    state.counters["seated"] = pool.CountInState(CustomerStates::InteractionWithUnit);
}

BENCHMARK(BM_BusiestIdleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyIdleFrameWithVisitorsComingAndGoing)->ArgName("avoiding")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
