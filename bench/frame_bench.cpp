// bench-links: platform_core
// One engine frame with the load of a busy scene: 10,000 running tweens (mostly position and
// scale tweens of scene objects, some float tweens) and 1,000 routines waiting on a long timer.
// The tweens-only and routines-only runs show which part costs what.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/routine/Routine.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"

using namespace platform;

namespace {

constexpr int TWEENS = 10000;
constexpr int FLOAT_TWEENS = 1000;
constexpr int ROUTINES = 1000;
constexpr double FRAME = 1.0 / 60.0;

class Waiter : public Component {};

Routine WaitALongTime() {
    co_await WaitForSeconds(1000.0f);
}

// Endless yoyo loops, so every tween is still running however many frames the benchmark takes.
void AddTweens(Engine& engine, std::vector<float>& values, int tweenCount) {
    Scene& scene = engine.MainScene();
    const int floatTweens = tweenCount >= FLOAT_TWEENS ? FLOAT_TWEENS : 0;
    const int transformTweens = tweenCount - floatTweens;
    for (int i = 0; i < transformTweens / 2; ++i) {
        Transform& t = scene.CreateObject("Mover").GetTransform();
        const float duration = 0.5f + 0.1f * static_cast<float>(i % 9);
        TransformTween::Move(t, {1.0f, 2.0f, 3.0f}, duration).SetLoops(-1, LoopType::Yoyo);
        TransformTween::Scale(t, 2.0f, duration).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
    values.assign(static_cast<std::size_t>(floatTweens), 0.0f);
    for (float& value : values)
        engine.Tweens().To(WeakLife{}, &value, 1.0f, 0.8f).SetLoops(-1, LoopType::Yoyo);
}

void AddRoutines(Engine& engine, int count) {
    Scene& scene = engine.MainScene();
    for (int i = 0; i < count; ++i)
        scene.CreateObject("Waiter").AddComponent<Waiter>().StartRoutine(WaitALongTime());
}

void RunFrames(benchmark::State& state, int tweens, int routines) {
    Engine engine;
    std::vector<float> values;
    AddTweens(engine, values, tweens);
    AddRoutines(engine, routines);
    engine.StepFrames(2);  // components started, every tween past its first update
    for (auto _ : state) engine.Frame(FRAME);
    state.counters["tweens"] = static_cast<double>(engine.Tweens().ActiveCount());
    state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
}

void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    RunFrames(state, TWEENS, ROUTINES);
}

void BM_FrameWithTweensOnly(benchmark::State& state) {
    RunFrames(state, TWEENS, 0);
}

void BM_FrameWithRoutinesOnly(benchmark::State& state) {
    RunFrames(state, 0, ROUTINES);
}

BENCHMARK(BM_FrameWithTweensAndRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTweensOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithRoutinesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
