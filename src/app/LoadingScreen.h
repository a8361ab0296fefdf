#pragma once
// The loading screen: a progress bar of step images that fill one by one with a percentage
// label, then the next scene is loaded beside it and the screen takes itself away.
//
// Stands in for the game's own scene loader until that is part of the program; it follows the
// same steps: hide every step; for step i of n show it, set the label to (100 / n) × (i + 1)
// followed by "%" (whole numbers, so 7 steps read 14% … 98%), wait 0.1 s of game time; then load
// NextScene additively and wait until it is there; show every step and "100%". After a short
// pause the loading scene unloads itself.
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Image;
class Scene;
class Text;
}  // namespace platform

namespace app {

class LoadingScreen : public platform::Component {
public:
    static constexpr const char* SCENE_NAME = "scnLoading";
    static constexpr const char* TITLE_TEXT = "Doll Club";
    static constexpr float STEP_SECONDS = 0.1f;
    static constexpr float LINGER_SECONDS = 0.3f;
    static constexpr int STEP_COUNT = 7;

    std::vector<platform::ComponentLink<platform::Image>> ProgressSteps;
    platform::ComponentLink<platform::Text> LoadingRatioText;
    std::string NextScene;

    int CurrentProgressValue() const { return mCurrentProgressValue; }
    bool IsDone() const { return mDone; }

    void OnEnable() override;

    // Builds the loading scene's screen (registered as the "scnLoading" builder); `nextScene`
    // is loaded when the bar is full.
    static void Build(platform::Scene& scene, const std::string& nextScene);

private:
    platform::Routine Load();
    void ShowProgress(int percent);

    int mCurrentProgressValue = 0;
    bool mStarted = false;
    bool mDone = false;
};

}  // namespace app
