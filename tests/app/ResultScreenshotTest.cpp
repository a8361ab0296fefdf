// The result screen and the finish on headless screenshots: the success page with its big reward,
// multiplier strip and arrow; the failure page with its replay button; the confetti over the finish
// platform. Set DOLLCLUB_SHOT_DIR to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "render/PngFile.h"
#include "content/DollBuilder.h"
#include "content/DollLayout.h"
#include "content/GameOverlayBuilder.h"
#include "content/GameSceneBuilder.h"
#include "content/ResultPanelBuilder.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "finish/Confetti.h"
#include "finish/LevelFinishPlatform.h"
#include "levels/LevelManager.h"
#include "panels/LevelFinishedPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "ui/CustomButton.h"
#include "ui/UIManager.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The game, with `show` run 0.5 s after the game scene is up.
class ResultHost final : public GameHost {
public:
    explicit ResultHost(std::function<void(GameManager&)> show) : mShow(std::move(show)) {}
    std::string Name() const override { return "game"; }
    // Starts the wrapped game first, then registers a builder for the game scene. The builder
    // captures `this`, so the host must live as long as the engine can still build that scene.
    void Start(platform::Engine& engine, const HostContext& context) override {
        mGame.Start(engine, context);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [this](platform::Scene& scene) {
            // The scene has to be built before the search below, because the GameManager is one of
            // the objects it creates. The pointer is used unchecked, so a game scene without one
            // would crash here.
            GameSceneBuilder::Build(scene);
            GameManager* game = scene.FindObjectOfType<GameManager>(true);
            // Delays that `show` passes to Invoke count from this moment, not from the scene's
            // start: an "End" set for 3.5 s comes about 4 s after the scene is built. A scene
            // built a second time would run `show` again.
            game->Invoke("Showcase", 0.5f, [this, game] { mShow(*game); });
        });
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame.DumpState(engine, dump);
    }

private:
    DollClubHost mGame;
    std::function<void(GameManager&)> mShow;
};

// Either `image` holds the picture, or `skip` holds the program's error text when the machine
// cannot take screenshots. `run` keeps the app, so a test can still ask for its scene objects
// after the program has ended.
struct Shot {
    std::optional<Image> image;
    test_support::Run run;
    std::string skip;
};

// Runs the program for `time` seconds and takes the picture at the end. The file lies in a
// temporary folder, so it is read into memory, and copied if asked for, before `folder` goes out
// of scope.
Shot Take(const std::string& name, double time, std::function<void(GameManager&)> show) {
    TempFolder folder;
    const std::string file = folder.File(name + ".png");
    Shot shot;
    // The 540x960 size fixes the pixel scale of all rectangles the tests measure. The factory
    // holds its own copy of `show` and hands it to the host it makes.
    shot.run =
        RunProgram({"--headless", "--size", "540x960", "--time", std::to_string(time), "--screenshot", file},
                   [show](const AppOptions&) { return std::make_unique<ResultHost>(show); });
    // Checked before the exit status, so that a machine without screenshots leads to a skipped
    // test and not a failed one.
    if (shot.run.err.find("screenshots cannot be taken") != std::string::npos) {
        shot.skip = shot.run.err;
        return shot;
    }
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // returns a Shot.
    EXPECT_EQ(shot.run.status, 0) << shot.run.err;
    shot.image = PngFile::Read(file);
    // The folder must exist already: copy_file does not create it, and throws when it fails.
    // Overwriting lets repeated runs use the same folder.
    if (const char* keep = std::getenv("DOLLCLUB_SHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return shot;
}

// Gives the rectangle as it stands when the run has ended, the moment of the picture. Neither
// lookup is checked, so `name` must be an object of the game scene that has a RectTransform.
platform::Rect ScreenRectOf(test_support::Run& run, const char* name) {
    platform::Scene* scene = run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    return scene->Find(name)->GetComponent<platform::RectTransform>()->GetScreenRect();
}

// Share of the pixels in a screen rectangle (origin bottom-left) that `match` accepts.
double Share(const Image& image, const platform::Rect& r,
             const std::function<bool(const std::uint8_t*)>& match) {
    // Leaves out a 4 pixel rim, so edges and neighbouring pieces do not count, and clamps to the
    // picture. A rectangle at x = 100 with width 50 is read from column 104 to 145. The y goes to
    // `At` unflipped, so both count rows from the bottom.
    int hits = 0, all = 0;
    for (int y = std::max(0, static_cast<int>(r.y) + 4);
         y < std::min(image.Height, static_cast<int>(r.y + r.height) - 4); ++y)
        for (int x = std::max(0, static_cast<int>(r.x) + 4);
             x < std::min(image.Width, static_cast<int>(r.x + r.width) - 4); ++x) {
            ++all;
            if (match(image.At(x, y))) ++hits;
        }
    // A rectangle off the screen, or 8 pixels or less across, has no pixels to count and gives 0.
    // That fails a "greater than" check but passes a "less than" one.
    return all ? static_cast<double>(hits) / all : 0.0;
}

// The colour tests read red, green and blue from p[0], p[1] and p[2]. Green and Gold cannot both
// accept a pixel: one needs red below 140, the other above 200.
bool Green(const std::uint8_t* p) {
    return p[1] > 150 && p[0] < 140 && p[2] < 150;
}
bool Gold(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 120 && p[2] < 90;
}
// Blue above 90 keeps this apart from Gold, which needs it below 90.
bool Pink(const std::uint8_t* p) {
    return p[0] > 180 && p[1] < 130 && p[2] > 90;
}
bool Dark(const std::uint8_t* p) {
    return p[0] < 90 && p[1] < 50 && p[2] < 100;
}
// Takes middling brightness with green and blue both within 30 of red, so (180, 170, 190) passes
// and white does not. The bytes are promoted to int before the subtraction, so a negative
// difference does not wrap.
bool Grey(const std::uint8_t* p) {
    return p[0] > 150 && p[0] < 210 && std::abs(p[0] - p[2]) < 30 && std::abs(p[0] - p[1]) < 30;
}

TEST(ResultScreenshot, TheSuccessPageShowsTheRewardTheStripWithTheArrowAndTheGreenClaimButton) {
    // The level is completed about 4 s after the scene is built, which leaves at most 5 s for the
    // page to open and the no-thanks button to grow in.
    Shot shot = Take("result-success", 9.0, [](GameManager& game) {
        game.StartGame();
        game.Invoke("End", 3.5f, [&game] { game.LevelCompleted(); });
    });
    if (!shot.image) GTEST_SKIP() << shot.skip;
    auto* panel = shot.run.app->GetEngine()->FindObjectOfType<LevelFinishedPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_GT(Share(*shot.image, ScreenRectOf(shot.run, ResultPanelBuilder::CLAIM_BUTTON), Green), 0.25)
        << "a green button under its icons and amount";
    EXPECT_GT(Share(*shot.image, ScreenRectOf(shot.run, "Band2"), Pink), 0.3) << "the x5 band in the middle";
    EXPECT_GT(Share(*shot.image, ScreenRectOf(shot.run, "Band0"), Green), 0.3);
    EXPECT_GT(Share(*shot.image, ScreenRectOf(shot.run, "ArrowHead"), Dark), 0.3)
        << "the arrow's head is drawn";
    EXPECT_GT(Share(*shot.image, ScreenRectOf(shot.run, ResultPanelBuilder::CONTINUE_BUTTON), Grey), 0.3)
        << "the no-thanks button has grown in";
    // Looks at the place the replay button has in the layout and expects hardly any gold there.
    EXPECT_LT(Share(*shot.image, ScreenRectOf(shot.run, ResultPanelBuilder::REPLAY_BUTTON), Gold), 0.1)
        << "no replay button on the success page";
}

TEST(ResultScreenshot, TheFailurePageShowsTheReplayButtonAndNoClaim) {
    // The level fails about 4 s into the scene, so the page has at most 3 s to appear.
    Shot shot = Take("result-failure", 7.0, [](GameManager& game) {
        game.StartGame();
        game.Invoke("End", 3.5f, [&game] { game.LevelFailed(); });
    });
    if (!shot.image) GTEST_SKIP() << shot.skip;
    EXPECT_GT(Share(*shot.image, ScreenRectOf(shot.run, ResultPanelBuilder::REPLAY_BUTTON), Gold), 0.4);
    EXPECT_LT(Share(*shot.image, ScreenRectOf(shot.run, ResultPanelBuilder::CLAIM_BUTTON), Green), 0.05);
}

bool White(const std::uint8_t* p) {
    return p[0] > 235 && p[1] > 235 && p[2] > 235;
}
// The sign's digits as they show through the result page's shade: light and colourless.
bool PaleGrey(const std::uint8_t* p) {
    // There is no upper limit, so white passes too. Only neighbouring channels are compared.
    return p[0] > 90 && std::abs(p[0] - p[1]) < 25 && std::abs(p[1] - p[2]) < 25;
}

// After "No, thanks" the reward's coins fly from the reward to the money counter: each copy is the
// coin itself, not a white square, and the finish's level sign does not show through the page.
TEST(ResultScreenshot, ThePaidRewardFliesAsCoinsAndNoLevelSignShowsThroughThePage) {
    Shot shot = Take("result-paid", 8.0, [](GameManager& game) {
        game.StartGame();
        game.Invoke("End", 3.5f, [&game] { game.LevelCompleted(); });
        // Both delays count from the same moment, so this comes 2 s after "End", once the page is
        // open. The picture follows at most 2 s later, while coins are still flying.
        game.Invoke("Continue", 5.5f, [&game] {
            game.UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish)->OnButtonClickedContinue();
        });
    });
    if (!shot.image) GTEST_SKIP() << shot.skip;
    platform::Scene* scene = shot.run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    std::vector<platform::RectTransform*> flying;
    for (platform::RectTransform* rect : scene->FindObjectsOfType<platform::RectTransform>())
        if (rect->GetGameObject().Name() == "FlyingReward") flying.push_back(rect);
    // Without this the loop below could pass with no coin to look at.
    ASSERT_GE(flying.size(), 3u) << "coins still on their way";
    for (platform::RectTransform* coin : flying) {
        const platform::Rect r = coin->GetScreenRect();
        // The middle of the copy, where a coin is gold all over.
        const platform::Rect middle{r.x + r.width / 4, r.y + r.height / 4, r.width / 2, r.height / 2};
        EXPECT_GT(Share(*shot.image, middle, Gold), 0.5) << "at " << r.x << ", " << r.y;
        // The whole copy is measured here, since a white square would show at the corners, outside
        // the round coin.
        EXPECT_LT(Share(*shot.image, r, White), 0.1) << "at " << r.x << ", " << r.y;
    }
    EXPECT_LT(Share(*shot.image, ScreenRectOf(shot.run, "LevelNumber"), PaleGrey), 0.01)
        << "the sign's number is not drawn over the result page";
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 is clear of one starting there.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Completing the first level asks for a store review; its notice stays up while the arrow swings, so
// it must lie clear of everything on the page.
TEST(ResultScreenshot, TheStoreNoticeOnTheFirstResultPageCoversNothingOnIt) {
    Shot shot = Take("result-review", 6.5, [](GameManager& game) {
        game.StartGame();
        game.Invoke("End", 3.5f, [&game] { game.LevelCompleted(); });
    });
    if (!shot.image) GTEST_SKIP() << shot.skip;
    platform::Scene* scene = shot.run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    platform::GameObject* notice = scene->Find(GameOverlayBuilder::REVIEW_NOTICE);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->ActiveInHierarchy()) << "the notice of the review asked for at level 1";
    auto* panel = shot.run.app->GetEngine()->FindObjectOfType<LevelFinishedPanel>();
    ASSERT_TRUE(panel && panel->IsShown());
    // The notice's parent is the plate behind it, and its rectangle is the one that must stay
    // clear of the page.
    const platform::Rect plate =
        notice->GetTransform().Parent()->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
    EXPECT_GT(plate.width, 0);
    // The pieces are found by path from the panel, so those of the success page are meant.
    // "MoneyTotal" sits directly under the panel.
    const std::string page = std::string(ResultPanelBuilder::SUCCESS_PAGE) + "/";
    for (const std::string& name :
         {page + "Title", page + "Card", page + ResultPanelBuilder::CLAIM_BUTTON,
          page + ResultPanelBuilder::CONTINUE_BUTTON, std::string("MoneyTotal")}) {
        platform::Transform* piece = panel->GetTransform().Find(name);
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_FALSE(Overlap(plate, piece->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect()))
            << "the notice lies over " << name;
    }
    EXPECT_GE(plate.x, 0);
    // The origin is at the bottom, so this is the plate's top edge against the 960 pixel height
    // that Take asks for.
    EXPECT_LE(plate.y + plate.height, 960) << "on the screen";
}

// A doll from the doll template, put on the track 12 m before the finish stage and made the run's doll.
void RunDollIntoTheFinish(GameManager& game) {
    // The cast is unchecked: the level must already be loaded and its finish must be a
    // LevelFinishPlatform.
    auto* finish = static_cast<LevelFinishPlatform*>(game.LevelManager->LevelFinishPlatform);
    platform::Scene& scene = game.GetScene();
    // The template has to be registered before Instantiate asks for it by name.
    DollBuilder::RegisterTemplate(scene.GetEngine().Templates(), DollLayout::Default());
    const platform::Vector3 stage = finish->GetTransform().Position();
    // With the stage at z = 100 the doll starts at z = 84, in line with the stage and at height 0.
    platform::GameObject* doll = scene.Instantiate(DollBuilder::TEMPLATE, {stage.x, 0, stage.z - 16});
    Player* player = doll->GetComponent<Player>();
    player->Initialize(game);
    // Set before StartGame, so the run starts with this doll as the current player.
    game.PlayerManager->CurrentPlayer = player;
    game.StartGame();
}

TEST(ResultScreenshot, TheFinishShowsTheDollOnTheRaisedLiftUnderTheConfetti) {
    // Nothing ends the level by hand here; the doll has to reach the finish herself. The 8 s and
    // her starting distance belong together: the lift must be up by then, but the result panel not
    // yet shown.
    Shot shot = Take("finish-performance", 8.0, RunDollIntoTheFinish);
    if (!shot.image) GTEST_SKIP() << shot.skip;
    platform::Engine& engine = *shot.run.app->GetEngine();
    auto* finish = engine.FindObjectOfType<LevelFinishPlatform>();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->FinishStarted());
    // The height is local to the lift's parent, so it does not depend on where the level puts the
    // platform.
    EXPECT_NEAR(finish->Lift->LocalPosition().y, LevelFinishPlatform::LIFT_UP_Y, 1e-3f);
    auto* confetti = engine.FindObjectOfType<Confetti>();
    ASSERT_NE(confetti, nullptr);
    ASSERT_FALSE(confetti->SpawnedConfetti().empty()) << "the level was completed";
    // The doll stands on the stand, in view of the camera's final place.
    const platform::Camera* camera = platform::Camera::Main(engine);
    const platform::Vector3 view = camera->WorldToViewportPoint(finish->PlayerPos->Position());
    // Viewport z is the distance in front of the camera. A point behind it could still give an x
    // within the limits below, which accept the middle 40 percent of the width, pixels 162 to 378
    // of 540.
    EXPECT_GT(view.z, 0);
    EXPECT_GT(view.x, 0.3f);
    EXPECT_LT(view.x, 0.7f);
    auto* panel = engine.FindObjectOfType<LevelFinishedPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown()) << "the result waits a second after the end";
}

}  // namespace
