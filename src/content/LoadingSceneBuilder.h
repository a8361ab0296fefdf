#pragma once
// Builds "scnLoading", the first scene of the game: one canvas above everything else with the
// game's title on a badge, a rounded progress bar of seven step images and the percentage below
// it, all run by the SceneLoader (which then loads "scnGame" on top).
//
// Laid out on the 1080 × 1920 reference, centred, so it keeps its look on any portrait screen;
// the background stretches to the whole screen. The two title images are badges behind the title
// text: the loader shows the Android one and hides the iOS one.
//
// Names and colours are public so checks can find the pieces on a screenshot.
#include "platform/math/Color.h"

namespace platform {
class Scene;
}

class LoadingSceneBuilder {
public:
    static constexpr const char* CANVAS = "LoadingCanvas";
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* ANDROID_NAME = "Android_Name";
    static constexpr const char* IOS_NAME = "iOS_Name";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* PROGRESS_STEP = "ProgressStep";  // + 1 .. STEP_COUNT
    static constexpr const char* LOADING_RATIO = "LoadingRatioText";
    static constexpr const char* TITLE_TEXT = "DOLL CLUB";
    static constexpr int STEP_COUNT = 7;
    // Above the game scene's interface for as long as both are loaded.
    static constexpr int SORT_ORDER = 100;

    static constexpr platform::Color BACKGROUND_TOP{0.33f, 0.13f, 0.45f, 1};
    static constexpr platform::Color BACKGROUND_BOTTOM{0.91f, 0.38f, 0.62f, 1};
    static constexpr platform::Color BADGE_COLOR{1.0f, 0.90f, 0.95f, 1};
    static constexpr platform::Color BADGE_SHADE{1.0f, 0.74f, 0.87f, 1};
    static constexpr platform::Color TITLE_COLOR{0.38f, 0.09f, 0.42f, 1};
    static constexpr platform::Color BAR_COLOR{0.20f, 0.06f, 0.27f, 1};
    static constexpr platform::Color STEP_COLOR{1.0f, 0.86f, 0.35f, 1};
    static constexpr platform::Color STEP_SHADE{1.0f, 0.62f, 0.30f, 1};

    // Builds the loading scene into `scene` (registered as the "scnLoading" builder).
    static void Build(platform::Scene& scene);
};
