// bench-links: platform_core
// What the window's frame clock costs while it waits for the next frame at 60 a second: the
// thread's processor time per frame (the wall time is a 60th of a second by design), and how
// unevenly the frames come, jitter_us (the mean distance of a frame's length from a 60th). Each
// iteration is one frame with no work of its own, so the figures are the clock's alone. Run with
// --benchmark_repetitions=3.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/time/FrameClock.h"

namespace {

void BM_RealClockFrameAt60(benchmark::State& state) {
    platform::RealClock clock;
    double offSeconds = 0.0;
    for (auto _ : state) {
        const double seconds = clock.NextFrame(60);
        benchmark::DoNotOptimize(seconds);
        offSeconds += std::abs(seconds - 1.0 / 60.0);
    }
    state.counters["jitter_us"] = benchmark::Counter(offSeconds * 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RealClockFrameAt60)->Iterations(120)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
