/*
 * Plays the loading screen frame by frame and records the labels it shows until the game scene has
 * been loaded on top. The two scene builders write into the test's local variables: one notes that
 * the game scene was built, the other creates the step images, the label and the loader. The frame
 * loop reads those variables after each step and collects every change of the label.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"

namespace {

struct LoadingCase {
    int Steps;
    // Every label shown, in order, each with whether the game scene had loaded when it appeared.
    std::vector<std::pair<std::string, bool>> Labels;
};

class SceneLoaderTest : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(SceneLoaderTest, ShowsTheStepsThenLoadsTheGameSceneOnTop) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    bool gameBuilt = false;
    engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [&](platform::Scene&) { gameBuilt = true; });
    platform::Text* label = nullptr;
    std::vector<platform::Image*> steps;
    SceneLoader* loader = nullptr;
    // This runs only when the engine loads the scene, so the label and loader pointers stay null
    // until then. The loader gets its images and label here, before the loop looks at them.
    engine.RegisterSceneBuilder(SceneLoader::LOADING_SCENE, [&](platform::Scene& scene) {
        platform::GameObject& root = scene.CreateObject("Loading");
        for (int i = 0; i < GetParam().Steps; ++i)
            steps.push_back(
                &scene.CreateObject("Step", &root.GetTransform()).AddComponent<platform::Image>());
        label = &scene.CreateObject("Ratio", &root.GetTransform()).AddComponent<platform::Text>();
        loader = &root.AddComponent<SceneLoader>();
        loader->ProgressSteps = steps;
        loader->LoadingRatioText = label;
    });
    engine.LoadSceneAdditiveAsync(SceneLoader::LOADING_SCENE);

    std::vector<std::pair<std::string, bool>> labels;
    for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: every step and the load
        engine.Step();
        // Skips the frames before the scene is built, when the label is null, and those before the
        // first step, when its text is empty.
        if (!label || label->GetText().empty()) continue;
        const std::pair<std::string, bool> now{label->GetText(), gameBuilt};
        // Only a change of text adds an entry. With four steps, 100% appears before the game scene
        // loads and is not listed again when the flag turns true.
        if (labels.empty() || labels.back().first != now.first) {
            // The new label is not in the list yet, so size plus one is the current step: at 28%
            // one label is listed and two images must be on. After the load the count no longer
            // fits, as seven steps give eight labels.
            if (!gameBuilt) {
                int shown = 0;
                for (platform::Image* step : steps) shown += step->Enabled() ? 1 : 0;
                EXPECT_EQ(shown, static_cast<int>(labels.size()) + 1) << now.first;
            }
            labels.push_back(now);
        }
    }

    EXPECT_TRUE(gameBuilt);
    EXPECT_EQ(label->GetText(), "100%");
    EXPECT_EQ(engine.SceneCount(), 2) << "the loading scene stays";
    EXPECT_EQ(labels, GetParam().Labels);
    EXPECT_EQ(loader->CurrentProgressValue(), 100);
    for (platform::Image* step : steps) EXPECT_TRUE(step->Enabled());
}

// A step is worth a whole number of percent: 100 / 7 gives 14, so seven steps end at 98% and 100%
// comes only with the game scene. Four steps of 25 reach 100% by themselves. Without steps, the
// first label is the 100% shown after the load.
INSTANTIATE_TEST_SUITE_P(
    Steps, SceneLoaderTest,
    ::testing::Values(LoadingCase{7,
                                  {{"14%", false},
                                   {"28%", false},
                                   {"42%", false},
                                   {"56%", false},
                                   {"70%", false},
                                   {"84%", false},
                                   {"98%", false},
                                   {"100%", true}}},
                      LoadingCase{4, {{"25%", false}, {"50%", false}, {"75%", false}, {"100%", false}}},
                      // One step reads 100% before the game scene loads, and stays so after.
                      LoadingCase{1, {{"100%", false}}}, LoadingCase{0, {{"100%", true}}}));

}  // namespace
