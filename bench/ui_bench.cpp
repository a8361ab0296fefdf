// bench-links: dollclub_game
// One frame of the game's interface with every panel of the run built: the game scene as the
// program builds it, a run under way (the HUD shown, its slider and money changing, a coin flying
// now and then) and the finger dragging over the HUD, so every frame routes the pointer through all
// canvases. Also on their own: hit-testing the pointer against every canvas, building the ImGui
// draw lists of the shown interface (outlined labels included), and drawing the icons at start.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <cmath>

#include "content/GameSceneBuilder.h"
#include "content/InterfaceIcons.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "core/SceneLoader.h"
#include "input/HudPanel.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "platform/ui/UiDrawer.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFonts.h"
#include "platform/util/DebugLog.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct RunningGame {
    RunningGame() {
        DebugLog::SetEchoToStderr(false);
        GameServices::Of(engine).SetPreferenceStore(std::make_shared<MemoryPreferenceStore>());
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE,
                                    [](Scene& scene) { GameSceneBuilder::Build(scene); });
        engine.LoadSceneAdditiveAsync(SceneLoader::GAME_SCENE);
        engine.StepFrames(2);
        game = engine.FindObjectOfType<GameManager>();
        hud = game->UIManager->GetPanelAs<HudPanel>(Panels::Hud);
        game->StartGame();
        engine.AdvanceSeconds(3.5);  // past the countdown: the run takes input
        Input::Get(engine).PushPointerDown({540, 700});
        engine.Frame(FRAME);
    }
    // One frame: the finger moves, the HUD's slider changes, every 30th frame a coin flies.
    void Frame() {
        ++frame;
        const float x = 540.0f + 300.0f * std::sin(static_cast<float>(frame) * 0.1f);
        Input::Get(engine).PushPointerMove({x, 700});
        hud->UpdateScoreSliderValue(frame % 11);
        if (frame % 30 == 0) hud->CollectInGameMoney(1);
        engine.Frame(FRAME);
    }
    Engine engine;
    GameManager* game = nullptr;
    HudPanel* hud = nullptr;
    int frame = 0;
};

void BM_InterfaceFrame(benchmark::State& state) {
    RunningGame run;
    for (auto _ : state) run.Frame();
}
BENCHMARK(BM_InterfaceFrame);

void BM_PointerHitTest(benchmark::State& state) {
    RunningGame run;
    UiEventSystem& ui = UiEventSystem::Get(run.engine);
    int i = 0;
    for (auto _ : state) {
        const Vector2 at{static_cast<float>((i * 137) % 1080), static_cast<float>((i * 311) % 1920)};
        benchmark::DoNotOptimize(ui.Raycast(at));
        ++i;
    }
}
BENCHMARK(BM_PointerHitTest);

void BM_InterfaceDrawLists(benchmark::State& state) {
    RunningGame run;
    run.engine.Screen().Width = 540;
    run.engine.Screen().Height = 960;
    run.Frame();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {540, 960};
    UiFonts fonts;
    fonts.Load(*io.Fonts);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    UiDrawer drawer(&fonts);
    for (auto _ : state) {
        ImGui::NewFrame();
        drawer.Draw(run.engine, *ImGui::GetForegroundDrawList());
        ImGui::EndFrame();
    }
    ImGui::DestroyContext();
}
BENCHMARK(BM_InterfaceDrawLists);

// Drawing every interface icon once, as the game does while its scene is built.
void BM_DrawIcons(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < static_cast<int>(InterfaceIcon::Count); ++i)
            benchmark::DoNotOptimize(InterfaceIcons::Draw(static_cast<InterfaceIcon>(i)));
}
BENCHMARK(BM_DrawIcons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
