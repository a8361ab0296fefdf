// bench-links: dollclub_game
// What a level costs: reading and checking the largest level file (done on the asset worker),
// building its content (done on the frame when the level activates), a frame of the game scene with
// a level in play, and the frame in which the game switches to the next level (the old content
// destroyed, the preloaded one built, the one after it asked for).
// Run: level_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "content/GameSceneBuilder.h"
#include "content/LevelContentBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "levels/Level.h"
#include "levels/LevelFileReader.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "levels/LevelSlots.h"
#include "platform/assets/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

constexpr int LARGEST_SLOT = LevelSlots::COUNT - 1;  // "Grand tour", the longest track with every element

std::filesystem::path Content() {
    std::string error;
    const auto folder = platform::ContentFolder::Locate({}, error);
    if (!folder) {
        platform::DebugLog::Log("level_bench: " + error);
        std::abort();
    }
    return *folder;
}

std::string LargestLevelText() {
    std::ifstream in(Content() / LevelSlots::Address(LARGEST_SLOT));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ReadLargestLevelFile(benchmark::State& state) {
    const std::string text = LargestLevelText();
    for (auto _ : state) {
        auto result = LevelFileReader::Read(text);
        if (!result.Level) state.SkipWithError("the largest level file has problems");
        benchmark::DoNotOptimize(result.Level);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadLargestLevelFile)->Unit(benchmark::kMicrosecond);

void BM_BuildLargestLevel(benchmark::State& state) {
    const LevelDataPtr level = LevelFileReader::Read(LargestLevelText()).Level;
    platform::Engine engine;
    platform::Scene& scene = engine.MainScene();
    platform::Transform& slot = scene.CreateObject("Level12").GetTransform();
    std::size_t objects = 0;
    for (auto _ : state) {
        LevelPrefab& prefab = LevelContentBuilder::Build(scene, slot, level);
        objects = scene.ObjectCount();
        state.PauseTiming();
        scene.DestroyImmediate(prefab.GetGameObject());
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMicrosecond);

// The game scene as the program loads it, over an in-memory store, with the window's completion
// (the frame never waits for the worker).
class Game {
public:
    Game() {
        platform::DebugLog::SetEchoToStderr(false);
        GameServices::Of(engine).SetPreferenceStore(std::make_shared<platform::MemoryPreferenceStore>());
        engine.Assets().SetContentRoot(Content());
        engine.Assets().SetCompletion(platform::AssetSystem::Completion::WhenReady);
        engine.RegisterSceneBuilder("scnGame", [](platform::Scene& scene) { GameSceneBuilder::Build(scene); });
        engine.LoadSceneAdditiveAsync("scnGame");
        engine.Step();
        game = engine.FindObjectOfType<GameManager>();
        WaitForLevels();
    }
    // Frames until the active and the next slot are both ready.
    void WaitForLevels() {
        LevelManager& levels = *game->LevelManager;
        auto ready = [&](int slot) {
            const Level::SlotState s = levels.Levels[static_cast<std::size_t>(slot)]->State();
            return s == Level::SlotState::Active || s == Level::SlotState::Loaded ||
                   s == Level::SlotState::Failed;
        };
        for (int i = 0;
             i < 100000 && !(ready(levels.ActivatedLevelNumber()) && ready(levels.NextLevelNumber())); ++i)
            engine.Step();
    }
    platform::Engine engine;
    GameManager* game = nullptr;
};

void BM_GameFrameWithALevel(benchmark::State& state) {
    Game g;
    for (auto _ : state) g.engine.Step();
}
BENCHMARK(BM_GameFrameWithALevel)->Unit(benchmark::kMicrosecond);

// The frame in which a preload finished by the worker is handed over (the window's case: the frame
// only takes the result); the slot is given back afterwards, outside the timing.
void BM_FrameTakingAPreload(benchmark::State& state) {
    Game g;
    LevelManager& levels = *g.game->LevelManager;
    Level& slot = *levels.Levels[static_cast<std::size_t>(LARGEST_SLOT)];
    for (auto _ : state) {
        state.PauseTiming();
        slot.LoadLevel(false);
        while (g.engine.Assets().ReadyCount() == 0) std::this_thread::yield();
        state.ResumeTiming();
        g.engine.Step();
        state.PauseTiming();
        if (slot.State() != Level::SlotState::Loaded) state.SkipWithError("the preload did not complete");
        slot.UnloadLevel();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameTakingAPreload)->Unit(benchmark::kMicrosecond);

// Completing the level happens frames earlier (saving the record); timed is the return to the menu
// and its frame: the level left is destroyed and given back, the preloaded next one built at once.
void BM_SwitchLevelFrame(benchmark::State& state) {
    Game g;
    for (auto _ : state) {
        state.PauseTiming();
        g.game->LevelCompleted();
        state.ResumeTiming();
        g.game->ResetToMainMenu();
        g.engine.Step();
        state.PauseTiming();
        g.WaitForLevels();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
