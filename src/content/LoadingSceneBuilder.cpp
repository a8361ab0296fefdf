/*
 * Builds the loading screen back to front: background and bubbles first, then the title, the bar
 * and the percentage. The SceneLoader sits on the canvas object, and the helpers for the last
 * three store pointers to their elements in it, which is how it reaches what it has to run. No
 * image or text here is a raycast target, so the screen takes no pointer input.
 */
#include "content/LoadingSceneBuilder.h"

#include <array>
#include <string>

#include "core/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::Image;
using platform::RectPlacement;
using platform::Text;
using platform::Transform;
using platform::UiBuilder;

namespace {

constexpr platform::Vector2 CENTRE{0.5f, 0.5f};
// Heights are offsets from the screen's centre, positive upwards, so the title stands above it and
// the bar below.
constexpr float TITLE_Y = 320, BAR_Y = -240;
constexpr float BAR_WIDTH = 860, BAR_HEIGHT = 104, BAR_PADDING = 14, STEP_GAP = 10;

void BuildBackground(Transform& root) {
    Image& background = UiBuilder::CreateImage(root, LoadingSceneBuilder::BACKGROUND,
                                               RectPlacement::Stretch(), LoadingSceneBuilder::BACKGROUND_TOP);
    background.UseGradient = true;
    background.GradientColor = LoadingSceneBuilder::BACKGROUND_BOTTOM;
    background.RaycastTarget = false;

    // Soft bubbles drifting behind everything: x, y, diameter, opacity.
    struct Bubble {
        float x, y, size, alpha;
    };
    // Every bubble lies inside the 1080 × 1920 reference: the first one's left edge is at -390 -
    // 130 = -520, and the screen's is at -540.
    constexpr std::array<Bubble, 5> BUBBLES{{
        {-390, 780, 260, 0.10f},
        {420, 640, 180, 0.08f},
        {-300, -720, 340, 0.08f},
        {380, -560, 150, 0.12f},
        {-60, 40, 110, 0.07f},
    }};
    int index = 0;
    for (const Bubble& b : BUBBLES) {
        Image& bubble = UiBuilder::CreateImage(root, "Bubble" + std::to_string(++index),
                                               RectPlacement::At(CENTRE, {b.x, b.y}, {b.size, b.size}),
                                               Color{1, 1, 1, b.alpha});
        bubble.Shape = platform::ImageShape::Ellipse;
        bubble.RaycastTarget = false;
    }
}

// A title image: a badge behind the title text.
Image& BuildTitleImage(Transform& root, const char* name) {
    Image& badge = UiBuilder::CreateImage(root, name, RectPlacement::At(CENTRE, {0, TITLE_Y}, {920, 300}),
                                          LoadingSceneBuilder::BADGE_COLOR);
    badge.CornerRadius = 90;
    badge.UseGradient = true;
    badge.GradientColor = LoadingSceneBuilder::BADGE_SHADE;
    badge.RaycastTarget = false;
    return badge;
}

void BuildTitle(Transform& root, SceneLoader& loader) {
    // Both badges take the same rectangle and the title is their sibling, not their child, so the
    // loader can hide either one without moving or hiding the text.
    loader.Android_Name = &BuildTitleImage(root, LoadingSceneBuilder::ANDROID_NAME);
    loader.iOS_Name = &BuildTitleImage(root, LoadingSceneBuilder::IOS_NAME);
    Text& title = UiBuilder::CreateText(root, LoadingSceneBuilder::TITLE,
                                        RectPlacement::At(CENTRE, {0, TITLE_Y}, {880, 260}),
                                        LoadingSceneBuilder::TITLE_TEXT, 150);
    title.Style = platform::FontStyle::Bold;
    title.Color = LoadingSceneBuilder::TITLE_COLOR;
    title.Wrap = false;
    title.RaycastTarget = false;
}

void BuildProgressBar(Transform& root, SceneLoader& loader) {
    Image& bar = UiBuilder::CreateImage(root, LoadingSceneBuilder::PROGRESS_BAR,
                                        RectPlacement::At(CENTRE, {0, BAR_Y}, {BAR_WIDTH, BAR_HEIGHT}),
                                        LoadingSceneBuilder::BAR_COLOR);
    bar.CornerRadius = BAR_HEIGHT / 2;
    bar.RaycastTarget = false;

    constexpr int n = LoadingSceneBuilder::STEP_COUNT;
    // The steps share what padding and gaps leave: (860 - 28 - 60) / 7 is about 110.3 wide, and
    // 104 - 28 = 76 high.
    const float stepWidth = (BAR_WIDTH - 2 * BAR_PADDING - (n - 1) * STEP_GAP) / n;
    const float stepHeight = BAR_HEIGHT - 2 * BAR_PADDING;
    // Centre of the leftmost step, about -360.9. Six strides of 120.3 bring the last one to
    // +360.9, so the row is centred in the bar.
    const float firstX = -(BAR_WIDTH - 2 * BAR_PADDING - stepWidth) / 2;
    for (int i = 0; i < n; ++i) {
        const float x = firstX + static_cast<float>(i) * (stepWidth + STEP_GAP);
        Image& step = UiBuilder::CreateImage(
            bar.GetTransform(), LoadingSceneBuilder::PROGRESS_STEP + std::to_string(i + 1),
            RectPlacement::At(CENTRE, {x, 0}, {stepWidth, stepHeight}), LoadingSceneBuilder::STEP_COLOR);
        step.CornerRadius = stepHeight / 2;
        step.UseGradient = true;
        step.GradientColor = LoadingSceneBuilder::STEP_SHADE;
        step.RaycastTarget = false;
        // The list runs from left to right, so index 0 is the leftmost step, named with the number
        // 1.
        loader.ProgressSteps.push_back(&step);
    }
}

void BuildPercentage(Transform& root, SceneLoader& loader) {
    // Starts empty. Its centre is at -390, so its top edge at -325 stays 33 units clear of the
    // bar's lower edge at -292.
    Text& ratio = UiBuilder::CreateText(root, LoadingSceneBuilder::LOADING_RATIO,
                                        RectPlacement::At(CENTRE, {0, BAR_Y - 150}, {600, 130}), "", 84);
    ratio.Style = platform::FontStyle::Bold;
    ratio.RaycastTarget = false;
    loader.LoadingRatioText = &ratio;
}

}  // namespace

void LoadingSceneBuilder::Build(platform::Scene& scene) {
    platform::Canvas& canvas = UiBuilder::CreateCanvas(scene, CANVAS, SORT_ORDER);
    Transform& root = canvas.GetTransform();
    BuildBackground(root);
    // The loader's Awake and OnEnable (which starts the bar) run once the whole scene is built.
    SceneLoader& loader = canvas.GetGameObject().AddComponent<SceneLoader>();
    // These three calls write into the loader, so it has to be added before them.
    BuildTitle(root, loader);
    BuildProgressBar(root, loader);
    BuildPercentage(root, loader);
}
