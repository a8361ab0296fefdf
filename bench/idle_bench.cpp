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
        for (std::size_t i = 0; pool.ActivatedCustomers.size() < CUSTOMERS_OUT && !seats.empty(); ++i)
            pool.SpawnCustomer(*seats[i % seats.size()], AreaTypes::Dance);
    }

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

BENCHMARK(BM_BusiestIdleFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
