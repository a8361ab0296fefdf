// bench-links: dollclub_game
// One 1/60 s game frame of the doll running down a long track: rag-doll physics (15 bodies and
// their joints), the pose and balance steering, blend-shape tweens, the animator, routines and
// 120 track triggers her body parts pass through. The doll is put back at the start when she
// reaches the end. Reports the mean and the 99th percentile of single frames (counters mean_us,
// p99_us) besides Google Benchmark's own time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/DollBuilder.h"
#include "core/GameManager.h"
#include "core/Tags.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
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
    std::sort(frames.begin(), frames.end());
    double sum = 0;
    for (double f : frames) sum += f;
    state.counters["mean_us"] = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    state.counters["p99_us"] =
        frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["hp"] = player.GetHPofDoll();
}
BENCHMARK(BM_DollRunningFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
BENCHMARK_MAIN();
