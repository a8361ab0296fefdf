#pragma once
// The loading scene's progress bar: fills its steps one by one with the percentage beside it, then
// loads the game scene on top of the loading scene (which stays until the first level has loaded) and
// shows "100%". A plain scene component of "scnLoading"; it starts when first enabled.
//
// With n steps the label reads (100 / n in whole numbers) × (i + 1) followed by "%" at step i, so the
// last figure before "100%" is below 100 when n does not divide 100 (7 steps: 14% ... 98%).
// Without any step it goes straight to loading.
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class SceneLoader : public platform::Component {
public:
    static constexpr const char* LOADING_SCENE = "scnLoading";
    static constexpr const char* GAME_SCENE = "scnGame";
    static constexpr float STEP_SECONDS = 0.1f;

    // Scene references.
    std::vector<platform::Image*> ProgressSteps;
    platform::Text* LoadingRatioText = nullptr;
    platform::Image* Android_Name = nullptr;
    platform::Image* iOS_Name = nullptr;

    void Awake() override;
    void OnEnable() override;

    int CurrentProgressValue() const { return mCurrentProgressValue; }

private:
    platform::Routine Load();
    void ShowProgress(int percent);
    // Every step shown and "100%": the game scene is loaded.
    void ShowLoaded();

    int mCurrentProgressValue = 0;
    bool mLoadingStarted = false;
};
