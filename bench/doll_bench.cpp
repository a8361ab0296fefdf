// bench-links: dollclub_game
// One 1/60 s game frame of the doll running down a long track: rag-doll physics (15 bodies and
// their joints), the pose and balance steering, blend-shape tweens, the animator, routines and
// 120 track triggers her body parts pass through. The doll is put back at the start when she
// reaches the end; and the whole game frame of a run with the level's doll. Reports the mean and the 99th
// percentile of single frames (counters mean_us, p99_us) besides Google Benchmark's own time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/DollBuilder.h"
#include "content/GameSceneBuilder.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/Tags.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/assets/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

constexpr float TRACK_LENGTH = 120.0f;
constexpr int GATES = 120;

class Gate : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.GetGameObject().CompareTag(TAGS::BODYPART)) ++Entered;
    }
    int Entered = 0;
};

// Mean and 99th percentile of single frames, as counters.
void ReportFrames(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames) sum += f;
    state.counters["mean_us"] = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    state.counters["p99_us"] =
        frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
}

void BM_DollRunningFrame(benchmark::State& state) {
    DebugLog::SetEchoToStderr(false);
    Engine engine;
    Scene& scene = engine.MainScene();
    GameObject& managers = scene.CreateObject("GameManager");
    managers.SetActive(false);
    auto& gameManager = managers.AddComponent<GameManager>();
    auto& playerManager = managers.AddComponent<PlayerManager>();
    gameManager.PlayerManager = &playerManager;
    managers.SetActive(true);
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetTag(TAGS::GROUND);
    ground.GetTransform().SetPosition({0, -0.5f, TRACK_LENGTH * 0.5f});
    ground.AddComponent<BoxCollider>().SetSize({8, 1, TRACK_LENGTH + 10});
    for (int i = 0; i < GATES; ++i) {
        GameObject& gate = scene.CreateObject("Gate");
        gate.GetTransform().SetPosition({0, 1, 2.0f + i * (TRACK_LENGTH - 4) / GATES});
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize({3, 2, 0.2f});
        box.SetIsTrigger(true);
        gate.AddComponent<Gate>();
    }
    DollBuilder::RegisterTemplate(engine.Templates(), DollLayout::Default());
    Player& player = *scene.Instantiate(DollBuilder::TEMPLATE)->GetComponent<Player>();
    player.Initialize(gameManager);
    playerManager.CurrentPlayer = &player;
    gameManager.StartGame();
    engine.AdvanceSeconds(1.5);  // past the start delay, into the stride
    player.ResizeBodyPart(SizableArea::Hips, BodyPartSize::Large);

    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        if (player.GetTransform().Position().z > TRACK_LENGTH - 2)
            player.GetTransform().SetPosition({0, 0, 0});
        state.ResumeTiming();
    }
    ReportFrames(state, frames);
    state.counters["hp"] = player.GetHPofDoll();
}
BENCHMARK(BM_DollRunningFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The whole game frame of a run: the game scene as the program builds it, the first level's content
// with its doll from the content folder's doll.json, the camera following her and the HUD up. She is
// put back at the start before the track ends.
void BM_GameFrameWithTheDollRunning(benchmark::State& state) {
    DebugLog::SetEchoToStderr(false);
    Engine engine;
    std::string error;
    const auto content = ContentFolder::Locate({}, error);
    if (!content) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameServices::Of(engine).SetPreferenceStore(std::make_shared<MemoryPreferenceStore>());
    engine.Assets().SetContentRoot(*content);
    std::ifstream file(*content / DollBuilder::CONTENT_FILE);
    std::stringstream text;
    text << file.rdbuf();
    DollBuilder::RegisterTemplate(engine.Templates(),
                                  DollLayout::Parse(text.str(), DollBuilder::CONTENT_FILE));
    engine.RegisterSceneBuilder("scnGame", [](Scene& scene) { GameSceneBuilder::Build(scene); });
    engine.LoadSceneAdditiveAsync("scnGame");
    engine.StepFrames(3);
    GameManager* game = engine.FindObjectOfType<GameManager>();
    Player* player = game ? game->PlayerManager->CurrentPlayer : nullptr;
    if (!player) {
        state.SkipWithError("the first level has no doll");
        return;
    }
    game->StartGame();
    engine.AdvanceSeconds(4.0);  // the countdown and the start delay
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        if (player->GetTransform().Position().z > 50.0f) player->GetTransform().SetPosition({0, 0, 0});
        state.ResumeTiming();
    }
    ReportFrames(state, frames);
    state.counters["hp"] = player->GetHPofDoll();
}
BENCHMARK(BM_GameFrameWithTheDollRunning)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
BENCHMARK_MAIN();
