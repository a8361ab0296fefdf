#include <gtest/gtest.h>

#include "content/LoadingSceneBuilder.h"
#include "core/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"

namespace {

class LoadingSceneBuilderTest : public ::testing::Test {
protected:
    LoadingSceneBuilderTest() {
        platform::DebugLog::SetEchoToStderr(false);
        engine.Screen().Width = 1080;
        engine.Screen().Height = 1920;
        engine.RegisterSceneBuilder(SceneLoader::LOADING_SCENE, &LoadingSceneBuilder::Build);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [this](platform::Scene&) { ++gameLoads; });
        engine.LoadSceneAdditiveAsync(SceneLoader::LOADING_SCENE);
        engine.Step();
        loader = engine.FindObjectOfType<SceneLoader>();
    }

    platform::Rect ScreenRect(const platform::Component& c) const {
        return c.GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
    }

    platform::Engine engine;
    SceneLoader* loader = nullptr;
    int gameLoads = 0;
};

TEST_F(LoadingSceneBuilderTest, LoaderShowsTheAndroidTitleAndSevenStepsSideBySideInsideTheBar) {
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->Android_Name, nullptr);
    ASSERT_NE(loader->iOS_Name, nullptr);
    EXPECT_TRUE(loader->Android_Name->Enabled());
    EXPECT_FALSE(loader->iOS_Name->Enabled());
    ASSERT_NE(loader->LoadingRatioText, nullptr);
    // One step of seven is 14.28 percent, shown as 14.
    EXPECT_EQ(loader->LoadingRatioText->GetText(), "14%") << "the first step shows in the first frame";

    engine.StepFrames(2);  // the canvas lays its elements out in its late update
    ASSERT_EQ(loader->ProgressSteps.size(), 7u);
    const platform::GameObject* barObject =
        engine.GetScene(SceneLoader::LOADING_SCENE)->Find(LoadingSceneBuilder::PROGRESS_BAR);
    ASSERT_NE(barObject, nullptr);
    const platform::Rect bar = barObject->GetComponent<platform::RectTransform>()->GetScreenRect();
    // Starts at the bar's left edge, so the first step is held inside the bar by the same check
    // that keeps later steps from overlapping.
    float lastRight = bar.x;
    for (const platform::Image* step : loader->ProgressSteps) {
        const platform::Rect r = ScreenRect(*step);
        EXPECT_GE(r.x, lastRight) << "steps run left to right without overlapping";
        EXPECT_LE(r.x + r.width, bar.x + bar.width);
        EXPECT_GE(r.y, bar.y);
        EXPECT_LE(r.y + r.height, bar.y + bar.height);
        lastRight = r.x + r.width;
    }
    // Measured from the left of the first step to the right of the last: a bar 700 wide needs a
    // span of more than 630.
    EXPECT_GT(lastRight - ScreenRect(*loader->ProgressSteps.front()).x, bar.width * 0.9f)
        << "together the steps fill the bar";

    const auto canvases = platform::Canvas::RootCanvasesInDrawOrder(engine);
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_GT(canvases.front()->SortOrder, 0) << "drawn above the game scene's interface";
}

TEST_F(LoadingSceneBuilderTest, BarFillsThenTheGameSceneIsLoadedOnceAndTheLabelReadsOneHundred) {
    // One second must be enough to fill the bar and ask for the game scene. The loader is still
    // read afterwards, so its scene must not be gone by then.
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(gameLoads, 1);
    EXPECT_EQ(loader->LoadingRatioText->GetText(), "100%");
    for (const platform::Image* step : loader->ProgressSteps) EXPECT_TRUE(step->Enabled());
}

}  // namespace
