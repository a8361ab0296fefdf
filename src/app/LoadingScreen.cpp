/*
 * Runs the loading sequence as one coroutine and builds the screen it drives. OnEnable starts
 * Load, which paces the bar by a fixed time per step, so the percentage does not measure the load:
 * the next scene is requested only after the last step's wait. Build creates the canvas, bar and
 * label, then hands the loader links to them. Load tests each link before use, so a screen lacking
 * some of its parts still runs through to the unload.
 */
#include "app/LoadingScreen.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

using namespace platform;

void LoadingScreen::OnEnable() {
    // Enabling the component again must not start a second Load beside the first.
    if (mStarted) return;
    mStarted = true;
    StartRoutine(Load());
}

void LoadingScreen::ShowProgress(int percent) {
    // Recorded even when there is no label to show it.
    mCurrentProgressValue = percent;
    if (Text* label = LoadingRatioText.Get()) label->SetText(std::to_string(percent) + "%");
}

Routine LoadingScreen::Load() {
    for (auto& step : ProgressSteps)
        if (Image* image = step.Get()) image->SetEnabled(false);
    // With no steps the loop is skipped, so the division by n never meets zero.
    const int n = static_cast<int>(ProgressSteps.size());
    for (int i = 0; i < n; ++i) {
        if (Image* image = ProgressSteps[static_cast<std::size_t>(i)].Get()) image->SetEnabled(true);
        ShowProgress(100 / n * (i + 1));
        co_await WaitForSeconds(STEP_SECONDS);
    }
    AsyncOperationPtr load;
    if (!NextScene.empty()) load = GetEngine().LoadSceneAdditiveAsync(NextScene);
    // The lambda holds its own copy of the pointer. A null one, from an empty NextScene, counts as
    // loaded, so the wait ends.
    auto loaded = WaitUntil([load] { return !load || load->IsDone(); });  // named: see Routine.h
    co_await loaded;
    for (auto& step : ProgressSteps)
        if (Image* image = step.Get()) image->SetEnabled(true);
    ShowProgress(100);
    // Set before the pause, so IsDone turns true while the screen is still up.
    mDone = true;
    co_await WaitForSeconds(LINGER_SECONDS);
    // Comes last because it unloads the scene this component belongs to.
    GetEngine().UnloadSceneAsync(GetScene().Name());
}

namespace {

// Creates a bare rectangle under parent and returns it, so callers can chain on the Image or Text
// it should carry.
RectTransform& Element(Scene& scene, const char* name, Transform& parent, Vector2 anchorMin,
                       Vector2 anchorMax, Vector2 position, Vector2 size) {
    GameObject& o = scene.CreateObject(name, &parent);
    RectTransform& rect = o.AddComponent<RectTransform>();
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    rect.SizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

void LoadingScreen::Build(Scene& scene, const std::string& nextScene) {
    GameObject& canvasObject = scene.CreateObject("LoadingCanvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SortOrder = 100;  // above the scene it loads, until it goes
    Transform& root = canvasObject.GetTransform();

    Image& background = Element(scene, "Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                            .GetGameObject()
                            .AddComponent<Image>();
    background.Color = Color{0.36f, 0.16f, 0.45f};
    background.UseGradient = true;
    background.GradientColor = Color{0.85f, 0.35f, 0.60f};

    Text& title = Element(scene, "Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 360}, {1000, 220})
                      .GetGameObject()
                      .AddComponent<Text>();
    title.SetText(TITLE_TEXT);
    title.FontSize = 150;
    title.Style = FontStyle::Bold;
    title.RaycastTarget = false;

    RectTransform& bar =
        Element(scene, "ProgressBar", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {840, 90});
    Image& track = bar.GetGameObject().AddComponent<Image>();
    track.Color = Color{0.18f, 0.07f, 0.24f};
    track.CornerRadius = 45;

    // Added before the steps are made, so that the loop can append their links to it.
    LoadingScreen& loader = canvasObject.AddComponent<LoadingScreen>();
    loader.NextScene = nextScene;
    // Centres the row: 7 steps at a pitch of 118 put the first centre at -354 and the last at 354.
    // With half a step at each end the row is 818 wide, inside the bar's 840.
    const float stepWidth = 110, gap = 8, first = -(STEP_COUNT - 1) * (stepWidth + gap) / 2;
    for (int i = 0; i < STEP_COUNT; ++i) {
        const std::string name = "Step" + std::to_string(i + 1);
        Image& step = Element(scene, name.c_str(), bar.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                              {first + static_cast<float>(i) * (stepWidth + gap), 0}, {stepWidth, 66})
                          .GetGameObject()
                          .AddComponent<Image>();
        step.Color = Color{1.0f, 0.55f, 0.80f};
        step.CornerRadius = 30;
        // The order of this list is the order in which Load fills the bar.
        loader.ProgressSteps.emplace_back(&step);
    }

    Text& ratio = Element(scene, "LoadingRatio", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -340}, {600, 120})
                      .GetGameObject()
                      .AddComponent<Text>();
    ratio.FontSize = 80;
    ratio.RaycastTarget = false;
    // The label is given no text here; ShowProgress writes it from the first step on.
    loader.LoadingRatioText = &ratio;
}

}  // namespace app
