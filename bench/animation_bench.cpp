// bench-links: platform_core
// What the club's animated characters cost a frame: 500 animators on one shared controller (idle
// and walk loops, a non-looping cheer that exits to idle, a speed condition) advanced by one
// Engine::Frame, a tenth of them changing state each frame.
// Run: animation_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace {

std::shared_ptr<const platform::AnimatorController> MakeController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->AddState("Idle", 2.0f, true);
    controller->AddState("Walk", 1.0f, true);
    controller->AddState("DanceCheer", 1.5f, false);
    controller->SetExit("DanceCheer", "Idle");
    controller->AddTransition({"Idle", "Walk", "", {{"Speed", platform::AnimatorConditionMode::Greater, 0.1f}}});
    controller->AddTransition({"Walk", "Idle", "", {{"Speed", platform::AnimatorConditionMode::Less, 0.1f}}});
    controller->AddTransition({"", "DanceCheer", "Cheer", {}});
    return controller;
}

void BM_FrameWithAnimators(benchmark::State& state) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    const auto controller = MakeController();
    std::vector<platform::Animator*> animators;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& animator = engine.MainScene().CreateObject("Customer").AddComponent<platform::Animator>();
        animator.SetController(controller);
        animators.push_back(&animator);
    }
    engine.Step();  // Start
    std::size_t next = 0;
    for (auto _ : state) {
        // A tenth of the crowd changes what it does each frame.
        for (int i = 0; i < count / 10; ++i) {
            platform::Animator& a = *animators[next++ % animators.size()];
            if (next % 3 == 0)
                a.SetTrigger("Cheer");
            else
                a.SetFloat("Speed", a.GetFloat("Speed") > 0.5f ? 0.0f : 1.0f);
        }
        engine.Frame(1.0 / 60.0);
    }
    state.counters["animators"] = count;
}

BENCHMARK(BM_FrameWithAnimators)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
