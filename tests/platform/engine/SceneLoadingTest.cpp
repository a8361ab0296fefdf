/*
 * Checks that additive scene loads and unloads take effect in an engine step, not at the call that
 * asks for them. A load hands back an operation object, which the tests watch before and after the
 * step.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Looks for its sibling during Awake and keeps the answer, which shows whether the scene was
// complete by then.
struct SeesManager : Component {
    bool foundManager = false;
    void Awake() override { foundManager = GetScene().Find("Manager") != nullptr; }
};

TEST(SceneLoadingTest, AdditiveLoadBuildsAtTheEndOfTheFrameBesideTheLoadedScene) {
    Engine engine;
    engine.CreateScene("scnLoading");
    engine.RegisterSceneBuilder("scnGame", [](Scene& scene) {
        // Made before Manager on purpose of order: if Awake ran inside AddComponent, the lookup
        // would find nothing.
        scene.CreateObject("Early").AddComponent<SeesManager>();
        scene.CreateObject("Manager");
    });
    AsyncOperationPtr op = engine.LoadSceneAdditiveAsync("scnGame");
    bool completed = false;
    // Setting the callback after the call is in time, because the load cannot finish before Step.
    op->OnCompleted = [&] { completed = true; };
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.SceneCount(), 1);
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engine.SceneCount(), 2);
    ASSERT_NE(engine.GetScene("scnGame"), nullptr);
    // Awake runs after the whole scene exists, whatever the order objects were made in.
    EXPECT_TRUE(engine.FindObjectOfType<SeesManager>()->foundManager);

    engine.UnloadSceneAsync("scnLoading");
    engine.Step();
    EXPECT_EQ(engine.SceneCount(), 1);
}

TEST(SceneLoadingTest, UnknownSceneIsLoggedAndTheOperationStillEnds) {
    Engine engine;
    DebugLogCapture capture;
    // No builder has this name. The operation must still finish, or code waiting on it would wait
    // for ever.
    AsyncOperationPtr op = engine.LoadSceneAdditiveAsync("scnMissing");
    engine.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(engine.SceneCount(), 0);
    EXPECT_TRUE(capture.Contains("scnMissing"));
}

}  // namespace
