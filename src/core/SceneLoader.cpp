#include "core/SceneLoader.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void Show(platform::Image* image, bool shown) {
    if (image) image->SetEnabled(shown);
}

}  // namespace

void SceneLoader::Awake() {
    // The desktop and headless builds show the Android title.
    Show(Android_Name, true);
    Show(iOS_Name, false);
}

void SceneLoader::OnEnable() {
    if (mLoadingStarted) return;
    mLoadingStarted = true;
    StartRoutine(Load());
}

platform::Routine SceneLoader::Load() {
    for (platform::Image* step : ProgressSteps) Show(step, false);
    const int count = static_cast<int>(ProgressSteps.size());
    for (int i = 0; i < count; ++i) {
        Show(ProgressSteps[static_cast<std::size_t>(i)], true);
        ShowProgress(100 / count * (i + 1));
        co_await platform::WaitForSeconds(STEP_SECONDS);
    }
    const platform::AsyncOperationPtr load = GetEngine().LoadSceneAdditiveAsync(GAME_SCENE);
    // Shown the moment the game scene is built, not when the wait below next looks: the game may send
    // the loading screen away at the end of the very next frame, which is then the one that shows 100%.
    load->OnCompleted = [this, life = Watch()] {
        if (!life.expired()) ShowLoaded();
    };
    // A named awaiter, not a temporary: GCC 12 destroys a capturing lambda in a co_await operand
    // twice, which would release the operation early.
    auto loaded = platform::WaitUntil([load] { return load->IsDone(); });
    co_await loaded;
    ShowLoaded();
}

void SceneLoader::ShowLoaded() {
    for (platform::Image* step : ProgressSteps) Show(step, true);
    ShowProgress(100);
}

void SceneLoader::ShowProgress(int percent) {
    mCurrentProgressValue = percent;
    if (LoadingRatioText) LoadingRatioText->SetText(std::to_string(percent) + "%");
}
