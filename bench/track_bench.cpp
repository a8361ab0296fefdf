// bench-links: dollclub_game
// One 1/60 s game frame of the doll running down the busiest track: every kind of hazard, pool,
// pick-up and prop, 200 and more trigger volumes (money lines, lasers sweeping and tilting, saws
// spinning, mud and water pipes with their splashes, lane forks, skin and full water pools, repair
// bags, a stamp arm and the props), built by the game's level content builder with the real doll.
// Each frame is logic and physics: triggers, the elements' reactions (cuts, dirt, repairs, money),
// tweens, routines, particles, the doll's rag-doll and poses. When the doll reaches the end the
// level is built afresh (not timed), so every pass meets armed elements. Reports the mean and the
// 99th percentile of single frames (counters mean_us, p99_us) and the trigger volumes (triggers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/DollBuilder.h"
#include "content/LevelContentBuilder.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

constexpr float TRACK_LENGTH = 200.0f;

LevelDataPtr BusiestLevel() {
    auto level = std::make_shared<LevelData>();
    level->Ground.push_back({{{0, 0, TRACK_LENGTH}, {}}, TRACK_LENGTH + 5.0f, 5.0f});
    level->StampArm = LevelAnchor{{3.6f, 0, 1}, {}};
    for (int i = 0; i < 20; ++i)  // 160 coins, in her path and beside it
        level->CollectibleMoneys.push_back(
            {{{i % 3 == 0 ? 1.2f : 0.0f, 0.6f, 3.0f + 9.5f * i}, {}}, 8, 0.8f});
    for (int i = 0; i < 8; ++i) {
        LaserData laser{{{0, 0, 10.0f + 24.0f * i}, {}}};
        laser.IsLeftRightEnabled = true;
        laser.LeftRightAngle = i % 2 ? 30.0f : -30.0f;
        laser.LeftRightTime = 1.2f;
        laser.IsUpDownEnabled = i % 3 == 0;
        laser.UpDownAngle = 20.0f;
        laser.UpDownTime = 0.8f;
        level->Lasers.push_back(laser);
        level->Saws.push_back({{{i % 2 ? 1.8f : -1.8f, 0, 16.0f + 24.0f * i}, {}}});
        level->CollectibleBags.push_back({{{0, 0.4f, 13.0f + 24.0f * i}, {}}});
    }
    for (int i = 0; i < 10; ++i)
        level->Pipes.push_back(
            {{{0, 3.2f, 7.0f + 19.0f * i}, {}}, i % 3 == 2 ? PipeType::Water : PipeType::Mud});
    for (int i = 0; i < 4; ++i) {
        SelectionPoolData fork;
        fork.At = {{0, 0, 20.0f + 45.0f * i}, {}};
        fork.LeftAnchor = {{-1.2f, 0, 0}, {}};
        fork.RightAnchor = {{1.2f, 0, 0}, {}};
        fork.LeftSelectorType = i % 2 ? SelectorType::WaterPool : SelectorType::Road;
        fork.RightSelectorType = i % 2 ? SelectorType::Road : SelectorType::WaterPool;
        level->SelectionPools.push_back(fork);
        level->SkinPools.push_back({{{0, 0, 31.0f + 45.0f * i}, {}}, static_cast<SkinTone>(i % 3)});
        level->WaterFullPools.push_back({{{0, 0, 42.0f + 45.0f * i}, {}}});
        level->Scientists.push_back({{{3.5f, 0, 30.0f + 40.0f * i}, {}}, static_cast<ScientistState>(i)});
        level->Chairs.push_back({{{-3.5f, 0, 35.0f + 40.0f * i}, {}}});
        level->Boxes.push_back({{{3.6f, 0, 40.0f + 40.0f * i}, {}}, static_cast<DressType>(i % 2)});
        level->Billboards.push_back({{{-3.6f, 0, 45.0f + 40.0f * i}, {}}});
    }
    return level;
}

int CountTriggers(const GameObject& root) {
    int triggers = 0;
    for (const Collider* c : root.GetComponentsInChildren<Collider>(false)) triggers += c->IsTrigger();
    return triggers;
}

void BM_BusiestTrackFrame(benchmark::State& state) {
    DebugLog::SetEchoToStderr(false);
    Engine engine;
    Scene& scene = engine.MainScene();
    GameObject& managers = scene.CreateObject("GameManager");
    managers.SetActive(false);
    auto& gameManager = managers.AddComponent<GameManager>();
    auto& playerManager = managers.AddComponent<PlayerManager>();
    gameManager.PlayerManager = &playerManager;
    managers.SetActive(true);
    DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
    GameObject& slot = scene.CreateObject("Level1");
    const LevelDataPtr data = BusiestLevel();

    LevelPrefab* level = nullptr;
    int triggers = 0;
    auto build = [&] {
        if (level) scene.DestroyImmediate(level->GetGameObject());
        level = &LevelContentBuilder::Build(scene, slot.GetTransform(), data);
        level->Initialize(gameManager);
        triggers = CountTriggers(level->GetGameObject());
        gameManager.StartGame();
        engine.AdvanceSeconds(1.2);  // past the start delay
    };
    build();

    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        const Player* doll = playerManager.CurrentPlayer;
        if (!doll || doll->GetTransform().Position().z > TRACK_LENGTH - 2) {
            state.PauseTiming();
            build();
            state.ResumeTiming();
        }
    }
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames) sum += f;
    state.counters["mean_us"] = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    state.counters["p99_us"] =
        frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["triggers"] = triggers;
}
BENCHMARK(BM_BusiestTrackFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
BENCHMARK_MAIN();
