// bench-links: dollclub_app
// What a drawn frame costs at the portrait window's size (540 × 960) and at a phone's full size
// (1080 × 1920), for four scenes: the game's stage as the player first sees it (after the loading
// screen), the renderer's demo scene (every shape, soft shadows, a morphing skinned mesh,
// ~100 particles and the interface), a run down the busiest level (level 12, every kind of
// track element) from the run camera with the HUD, sampled over the whole run, and the idle club
// from the idle camera. Drawn off-screen by whatever OpenGL the machine has (Mesa's
// llvmpipe software renderer on machines without a GPU; SDL's offscreen driver when there is no
// display); glFinish ends each frame so the time includes the drawing itself.
//
// "Time" is the wall time of a frame; "CPU" is the processor time of the whole process over it,
// every thread counted (the software renderer's drawing threads too), which is what a frame costs
// the machine. The level-12 run also reports main_thread_ms, the processor time of the game's own
// thread in a frame, and draw_calls_mean. The software renderer's thread count is chosen for the first window made (see
// GlWindow), so run one size alone (--benchmark_filter=.../1080) to see it as the game would.
// The "logic only" run is the demo frame without drawing, to show what the renderer adds.
// RENDER_BENCH_CAPTURE=<folder> makes the level-12 run write every 20th sampled frame there as
// level12-<width>-<sample>.png, to compare pictures across renderer changes (the run is on a
// virtual clock, so the same sample is the same moment of the run).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "demo/DemoHost.h"
#include "app/DollClubHost.h"
#include "render/GlWindow.h"
#include "render/RenderSystem.h"
#include "core/GameManager.h"
#include "platform/assets/ContentFolder.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/util/DebugLog.h"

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

std::unique_ptr<app::GlWindow> HiddenWindow(benchmark::State& state, int width, int height) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    std::string error;
    app::GlWindow::Settings settings;
    settings.Visible = false;
    settings.Width = width;
    settings.Height = height;
    auto window = app::GlWindow::Create(settings, error);
    if (!window) state.SkipWithError(("no OpenGL context: " + error).c_str());
    return window;
}

// Processor time of the calling thread alone: the game and what the driver does on the thread
// that calls it (for the software renderer: vertices, triangle set-up and binning).
double MainThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void ReportStats(benchmark::State& state, const app::RenderStats& stats) {
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["triangles"] = stats.Triangles;
    state.counters["particles"] = stats.Particles;
    state.counters["shadows"] = stats.Shadows;
}

// Draws a frame of `engine` every benchmark iteration (glFinish: the drawing threads done).
void DrawEveryFrame(benchmark::State& state, platform::Engine& engine, app::GlWindow& window,
                    std::ostream& errors) {
    app::RenderSystem render(window, app::RenderSystem::Target::Offscreen, errors);
    render.SetDrawEveryFrame(true);
    engine.AddSystem(render);
    for (auto _ : state) {
        engine.Step();
        glFinish();
    }
    ReportStats(state, render.LastStats());
    state.SetLabel(window.Describe());
    engine.RemoveSystem(render);
}

template <typename Host>
void BM_FrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto window = HiddenWindow(state, width, height);
    if (!window) return;
    std::ostringstream errors;
    {
        auto run = std::make_unique<SceneRun<Host>>(width, height);
        DrawEveryFrame(state, run->engine, *window, errors);
        run.reset();
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920});
    b->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();
}
BENCHMARK_TEMPLATE(BM_FrameDrawn, app::DollClubHost)->Name("BM_GameStageFrameDrawn")->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_FrameDrawn, app::DemoHost)->Name("BM_DemoFrameDrawn")->Apply(Sizes);

// The game on level 12: the remote configuration plays it first and without interstitials, the
// run is started as the menu's swipe would, and the finger slides the doll onto the line that
// meets every kind of element (as the whole-level run test plays it).
struct Level12Run {
    static constexpr int FRAMES_TO_MENU = 120;
    static constexpr int FRAMES_TO_STEER = 210;  // 3.5 s: the countdown is over
    platform::Engine engine;
    app::DollClubHost host;
    std::filesystem::path config;

    Level12Run(int width, int height) {
        platform::DebugLog::SetEchoToStderr(false);
        engine.Screen().Width = width;
        engine.Screen().Height = height;
        config = std::filesystem::temp_directory_path() / "dollclub-render-bench-level12.json";
        std::ofstream(config) << R"({"UniqueLevelsOrderV11":"12","RecurringLevelsOrderV11":"12",)"
                              << R"("IsInterstitialOn":false})";
        app::HostContext context;
        context.Headless = true;
        context.RemoteConfigFile = config;
        std::string error;
        context.ContentFolder = platform::ContentFolder::Locate({}, error).value_or("content");
        host.Start(engine, context);
        engine.StepFrames(FRAMES_TO_MENU);
        if (auto* game = engine.FindObjectOfType<GameManager>()) game->StartGame();
        engine.StepFrames(FRAMES_TO_STEER);
        auto& input = platform::Input::Get(engine);
        const float y = 0.47f * static_cast<float>(height), x = 0.5f * static_cast<float>(width);
        input.PushPointerDown({x, y});
        engine.Step();
        for (int i = 1; i <= 18; ++i) {
            input.PushPointerMove({x + 0.0185f * static_cast<float>(width) * static_cast<float>(i) / 18, y});
            engine.Step();
        }
        input.PushPointerUp({x + 0.0185f * static_cast<float>(width), y});
    }
    ~Level12Run() { std::filesystem::remove(config); }
};

// One drawn frame every quarter of a second of the run (the frames between are stepped without
// drawing, outside the timing), from the moment she starts steering to her finish: 160 samples
// over 40 s of the level.
// "EachAlone": the same with merging and instancing off, every renderer drawn on its own.
void Level12RunFrameDrawn(benchmark::State& state, bool merged) {
    constexpr int FRAMES_BETWEEN_SAMPLES = 15;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto window = HiddenWindow(state, width, height);
    if (!window) return;
    std::ostringstream errors;
    {
        auto run = std::make_unique<Level12Run>(width, height);
        app::RenderSystem render(*window, app::RenderSystem::Target::Offscreen, errors);
        render.Scene().SetStaticBatching(merged);
        render.Scene().SetInstancing(merged);
        run->engine.AddSystem(render);
        app::RenderStats busiest;
        const char* captureFolder = std::getenv("RENDER_BENCH_CAPTURE");
        int sample = 0;
        long long drawCalls = 0;
        double mainThreadSeconds = 0;
        for (auto _ : state) {
            state.PauseTiming();
            render.SetDrawEveryFrame(false);
            run->engine.StepFrames(FRAMES_BETWEEN_SAMPLES - 1);
            render.SetDrawEveryFrame(true);
            glFinish();
            if (captureFolder && ++sample % 20 == 0)
                render.RequestCapture(std::string(captureFolder) + "/level12-" + std::to_string(width) + "-" +
                                      std::to_string(sample) + ".png");
            state.ResumeTiming();
            const double threadStart = MainThreadSeconds();
            run->engine.Step();
            glFinish();
            mainThreadSeconds += MainThreadSeconds() - threadStart;
            // The counters are those of the busiest frame sampled, and the mean draw calls.
            if (render.LastStats().DrawCalls > busiest.DrawCalls) busiest = render.LastStats();
            drawCalls += render.LastStats().DrawCalls;
        }
        ReportStats(state, busiest);
        const auto samples = static_cast<double>(state.iterations());
        state.counters["draw_calls_mean"] = static_cast<double>(drawCalls) / samples;
        state.counters["main_thread_ms"] = mainThreadSeconds * 1000 / samples;
        state.SetLabel(window->Describe());
        run->engine.RemoveSystem(render);
        run.reset();
    }
}
void BM_Level12RunFrameDrawn(benchmark::State& state) {
    Level12RunFrameDrawn(state, true);
}
void BM_Level12RunFrameDrawnEachAlone(benchmark::State& state) {
    Level12RunFrameDrawn(state, false);
}
void Level12Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"width", "height"})->Args({540, 960})->Args({1080, 1920});
    b->Unit(benchmark::kMillisecond)->Iterations(160)->MeasureProcessCPUTime()->UseRealTime();
}
BENCHMARK(BM_Level12RunFrameDrawn)->Apply(Level12Sizes);
BENCHMARK(BM_Level12RunFrameDrawnEachAlone)->Apply(Level12Sizes);

// The idle club from the idle camera, the overdog standing at its entrance: the game on its menu
// is sent into the club without a run (the menu's page stays over it, as in the stage frame), and
// each frame is drawn once the camera has settled.
void BM_ClubFrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto window = HiddenWindow(state, width, height);
    if (!window) return;
    std::ostringstream errors;
    {
        auto run = std::make_unique<SceneRun<app::DollClubHost>>(width, height);
        if (auto* game = run->engine.FindObjectOfType<GameManager>()) game->IdleEntered();
        run->engine.StepFrames(120);
        DrawEveryFrame(state, run->engine, *window, errors);
        run.reset();
    }
}
BENCHMARK(BM_ClubFrameDrawn)->Apply(Sizes);

void BM_DemoFrameLogicOnly(benchmark::State& state) {
    SceneRun<app::DemoHost> run(540, 960);
    for (auto _ : state) run.engine.Step();
}
BENCHMARK(BM_DemoFrameLogicOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
