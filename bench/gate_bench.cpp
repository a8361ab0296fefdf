// bench-links: dollclub_game
// One 1/60 s game frame of the doll running down a track of gate rows built by the game's level
// content builder: 40 rows of three doors of every family (120 door volumes, each a copied
// template with its frame, models and effects) plus spare-part presses, her body parts passing
// through them, the doors firing and starting her sequences. When she reaches the end the level
// is built anew (outside the timing) and she starts again. Reports the mean and the 99th
// percentile of single frames (counters mean_us, p99_us) and the rows fired.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "content/DollBuilder.h"
#include "content/LevelContentBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"
#include "services/VibrationsManager.h"
#include "track/GateDoor.h"

using namespace platform;

namespace {

constexpr float TRACK_LENGTH = 200.0f;
constexpr int ROWS = 40;

LevelDataPtr GateTrack() {
    auto level = std::make_shared<LevelData>();
    level->Ground.push_back({{{0, 0, TRACK_LENGTH}, {}}, TRACK_LENGTH + 10, 5.0f});
    const std::vector<LevelAnchor> doors = {{{-1.2f, 0, 0}, {}}, {{0, 0, 0}, {}}, {{1.2f, 0, 0}, {}}};
    for (int i = 0; i < ROWS; ++i) {
        const LevelAnchor at{{0, 0, 4.0f + i * (TRACK_LENGTH - 8) / ROWS}, {}};
        switch (i % 6) {
            case 0:
                level->HairSelectorDoors.push_back(
                    {at, doors, {HairType::sac, HairType::topuz_sac, HairType::kisa_sac}, {}, {}});
                break;
            case 1:
                level->HairColorSelectorDoors.push_back(
                    {at, doors, {HairColors::Pink, HairColors::Cyan, HairColors::Brown}});
                break;
            case 2:
                level->SkinToneSelectors.push_back(
                    {at, doors, {SkinTone::Dark, SkinTone::Mid, SkinTone::Light}});
                break;
            case 3:
                level->ClothesChangerDoors.push_back(
                    {at, doors, {ClothType::RedDress, ClothType::Boots1, ClothType::TShirtBlue}});
                break;
            case 4:
                level->BodyResizerDoors.push_back(
                    {at,
                     SizableArea::Hips,
                     doors,
                     {BodyPartSize::Large, BodyPartSize::Medium, BodyPartSize::Small}});
                break;
            default:
                level->SparePartDoors.push_back({at});
                break;
        }
    }
    return level;
}

void BM_GateTrackFrame(benchmark::State& state) {
    DebugLog::SetEchoToStderr(false);
    Engine engine;
    Scene& scene = engine.MainScene();
    GameObject& managers = scene.CreateObject("GameManager");
    managers.SetActive(false);
    auto& gameManager = managers.AddComponent<GameManager>();
    auto& playerManager = managers.AddComponent<PlayerManager>();
    gameManager.PlayerManager = &playerManager;
    managers.SetActive(true);
    auto& vibrations = scene.CreateObject("VibrationsManager").AddComponent<VibrationsManager>();
    vibrations.Initialize(gameManager);
    gameManager.VibrationsManager = &vibrations;
    auto& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    LevelLookupsBuilder::Fill(levels);
    gameManager.LevelManager = &levels;
    DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
    const LevelDataPtr track = GateTrack();

    GameObject* slot = nullptr;
    LevelPrefab* prefab = nullptr;
    auto build = [&] {
        if (prefab && prefab->DollObject) scene.DestroyImmediate(*prefab->DollObject);
        if (slot) scene.DestroyImmediate(*slot);
        slot = &scene.CreateObject("Slot");
        prefab = &LevelContentBuilder::Build(scene, slot->GetTransform(), track);
        // The doll runs from the scene root, as in the doll benchmark: under the level's root her
        // bodies are left behind at the start for now (see the report of this change).
        if (prefab->DollObject) prefab->DollObject->GetTransform().SetParent(nullptr);
        prefab->Initialize(gameManager);  // hands her doll to the player manager
        gameManager.StartGame();
        engine.AdvanceSeconds(1.2);  // past the start delay
    };
    build();
    int fired = 0;
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        Player* doll = playerManager.CurrentPlayer;
        if (doll && doll->GetTransform().Position().z > TRACK_LENGTH - 4) {
            state.PauseTiming();
            for (const GateDoor* door : prefab->GetGameObject().GetComponentsInChildren<GateDoor>(true))
                fired += door->Fired() ? 1 : 0;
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
    state.counters["doors_fired"] = fired;
}
BENCHMARK(BM_GateTrackFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
BENCHMARK_MAIN();
