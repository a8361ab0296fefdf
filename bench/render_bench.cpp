// bench-links: dollclub_app
// Frame time of the renderer's demo scene at 540 × 960: every shape, soft shadows, a morphing
// skinned mesh, ~100 particles and the interface, drawn off-screen by whatever OpenGL the machine
// has (Mesa's llvmpipe software renderer on machines without a GPU; SDL's offscreen driver when
// there is no display). glFinish ends each frame so the time includes the drawing itself.
// The "logic only" run is the same frame without drawing, to show what the renderer adds.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/DemoHost.h"
#include "app/GlWindow.h"
#include "app/RenderSystem.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The demo scene on a virtual clock, settled for a second so its particles are flying.
struct DemoRun {
    platform::Engine engine;
    app::DemoHost host;
    DemoRun() {
        engine.Screen().Width = WIDTH;
        engine.Screen().Height = HEIGHT;
        host.Start(engine, app::HostContext{});
        engine.StepFrames(60);
    }
};

void BM_DemoFrameDrawn(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    app::GlWindow::Settings settings;
    settings.Visible = false;
    settings.Width = WIDTH;
    settings.Height = HEIGHT;
    auto window = app::GlWindow::Create(settings, error);
    if (!window) {
        state.SkipWithError(("no OpenGL context: " + error).c_str());
        return;
    }
    std::ostringstream errors;
    {
        auto run = std::make_unique<DemoRun>();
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
BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DemoFrameLogicOnly(benchmark::State& state) {
    DemoRun run;
    for (auto _ : state) run.engine.Step();
}
BENCHMARK(BM_DemoFrameLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
