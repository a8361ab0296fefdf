// bench-links: dollclub_app
// What a drawn frame costs at the portrait window's size (540 × 960) and at a phone's full size
// (1080 × 1920), for two scenes: the game's stage as the player first sees it (after the loading
// screen), and the renderer's demo scene (every shape, soft shadows, a morphing skinned mesh,
// ~100 particles and the interface). Drawn off-screen by whatever OpenGL the machine has (Mesa's
// llvmpipe software renderer on machines without a GPU; SDL's offscreen driver when there is no
// display); glFinish ends each frame so the time includes the drawing itself.
//
// "Time" is the wall time of a frame; "CPU" is the processor time of the whole process over it,
// every thread counted (the software renderer's drawing threads too), which is what a frame costs
// the machine. The software renderer's thread count is chosen for the first window made (see
// GlWindow), so run one size alone (--benchmark_filter=.../1080) to see it as the game would.
// The "logic only" run is the demo frame without drawing, to show what the renderer adds.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/DemoHost.h"
#include "app/DollClubHost.h"
#include "app/GlWindow.h"
#include "app/RenderSystem.h"
#include "platform/engine/Engine.h"

namespace {

// A scene on a virtual clock, settled so that the loading screen is gone and particles fly.
template <typename Host>
struct SceneRun {
    platform::Engine engine;
    Host host;
    SceneRun(int width, int height) {
        engine.Screen().Width = width;
        engine.Screen().Height = height;
        host.Start(engine, app::HostContext{});
        engine.StepFrames(120);
    }
};

template <typename Host>
void BM_FrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    app::GlWindow::Settings settings;
    settings.Visible = false;
    settings.Width = width;
    settings.Height = height;
    auto window = app::GlWindow::Create(settings, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    std::ostringstream errors;
    {
        auto run = std::make_unique<SceneRun<Host>>(width, height);
        app::RenderSystem render(*window, app::RenderSystem::Target::Offscreen, errors);
        render.SetDrawEveryFrame(true);
        run->engine.AddSystem(render);
        for (auto _ : state) {
            run->engine.Step();
            glFinish();
        }
        const app::RenderStats& stats = render.LastStats();
        state.counters["draw_calls"] = stats.DrawCalls;
        state.counters["triangles"] = stats.Triangles;
        state.counters["particles"] = stats.Particles;
        state.counters["shadows"] = stats.Shadows;
        state.SetLabel(window->Describe());
        run->engine.RemoveSystem(render);
        run.reset();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
}
BENCHMARK_TEMPLATE(BM_FrameDrawn, app::DollClubHost)->Name("BM_GameStageFrameDrawn")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_FrameDrawn, app::DemoHost)->Name("BM_DemoFrameDrawn")->Apply(Sizes);

void BM_DemoFrameLogicOnly(benchmark::State& state) {
    SceneRun<app::DemoHost> run(540, 960);
    for (auto _ : state) run.engine.Step();
}
BENCHMARK(BM_DemoFrameLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
