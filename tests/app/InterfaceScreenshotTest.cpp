// The interface as the player sees it, on headless screenshots at the two portrait sizes: the
// outlined labels over the scene, the broadcast message and the tutorial. Set DOLLCLUB_SHOT_DIR to
// keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "render/PngFile.h"
#include "content/GameOverlayBuilder.h"
#include "content/GameSceneBuilder.h"
#include "content/MainMenuBuilder.h"
#include "content/SmallPanelsBuilder.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "input/HudPanel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

using namespace app;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The game, with one panel shown or one message sent 0.5 s after the game scene is up (about 1.3 s
// into the run).
class ShowcaseHost final : public GameHost {
public:
    explicit ShowcaseHost(std::function<void(GameManager&)> show) : mShow(std::move(show)) {}
    std::string Name() const override { return "game"; }
    void Start(platform::Engine& engine, const HostContext& context) override {
        // The real host starts first, so a builder it registers for the same scene cannot replace
        // the one registered here.
        mGame.Start(engine, context);
        engine.RegisterSceneBuilder(SceneLoader::GAME_SCENE, [this](platform::Scene& scene) {
            GameSceneBuilder::Build(scene);
            GameManager* game = scene.FindObjectOfType<GameManager>(true);
            // The delayed call holds this host and the game by pointer, so both must still be
            // there half a second later.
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

// What one run leaves behind. The skip text is filled only when screenshots cannot be taken, and
// then image is empty. Keeping run alive lets a test measure the live interface after the picture
// has been made.
struct Shot {
    std::optional<Image> image;
    test_support::Run run;
    std::string skip;
};

// Runs the game, calls show once through the host and takes the picture at the given time. The
// image is read into memory because the temporary folder goes away on return.
Shot Take(const std::string& name, const std::string& size, double time,
          std::function<void(GameManager&)> show) {
    TempFolder folder;
    const std::string file = folder.File(name + ".png");
    Shot shot;
    shot.run =
        RunProgram({"--headless", "--size", size, "--time", std::to_string(time), "--screenshot", file},
                   [show](const AppOptions&) { return std::make_unique<ShowcaseHost>(show); });
    // Looked at before the exit status, so a machine that cannot draw leads to a skip and not to a
    // failure.
    if (shot.run.err.find("screenshots cannot be taken") != std::string::npos) {
        shot.skip = shot.run.err;
        return shot;
    }
    EXPECT_EQ(shot.run.status, 0) << shot.run.err;
    shot.image = PngFile::Read(file);
    // The size is part of the kept name, as in menu-540x960.png, so the pictures of both sizes
    // stay side by side. An older picture of the same name is overwritten.
    if (const char* keep = std::getenv("DOLLCLUB_SHOT_DIR"))
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + "-" + size + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    return shot;
}

// Pixels in a screen rectangle (origin bottom-left) that are near white, and near the outline ink.
struct Ink {
    int white = 0, dark = 0;
};
// The loops are clipped to the image, so a rectangle partly off the screen counts only its visible
// part. Edges are cut to whole pixels and the far one is left out: x from 10.7 to 20.2 covers
// columns 10 to 19.
Ink CountInk(const Image& image, const platform::Rect& r) {
    Ink ink;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(image.Height, static_cast<int>(r.y + r.height)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(image.Width, static_cast<int>(r.x + r.width)); ++x) {
            const std::uint8_t* p = image.At(x, y);
            // White needs all three channels above 235, so 240, 240, 230 counts as neither white
            // nor dark. The softened pixels at a letter's edge fall between the two ranges in the
            // same way.
            if (p[0] > 235 && p[1] > 235 && p[2] > 235) ++ink.white;
            if (p[0] < 90 && p[1] < 50 && p[2] < 100) ++ink.dark;
        }
    return ink;
}

// Reads the layout from the engine that the run still holds, after the picture was taken. The name
// must belong to an object of the game scene that has a RectTransform.
platform::Rect ScreenRectOf(test_support::Run& run, const char* name) {
    platform::Scene* scene = run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    return scene->Find(name)->GetComponent<platform::RectTransform>()->GetScreenRect();
}

TEST(InterfaceScreenshot, ABroadcastMessageIsWhiteWithADarkOutlineOverTheSceneAtBothSizes) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        std::optional<Image> plain;
        {
            // The same scene at the same moment without the message gives the picture to compare
            // against.
            Shot without = Take("no-message", size, 2.0, [](GameManager&) {});
            if (!without.image) GTEST_SKIP() << without.skip;
            // Moved out so that the image outlives this block, while the run that made it ends
            // here.
            plain = std::move(without.image);
        }  // one front end at a time: it owns the process's ImGui context
        Shot shot = Take("message", size, 2.0, [](GameManager& game) {
            game.UIManager->ShowBroadcastMessageTo("Ads not ready...", MessageAnimation::Pop);
        });
        ASSERT_TRUE(shot.image);
        const platform::Rect label = ScreenRectOf(shot.run, SmallPanelsBuilder::MESSAGE_LABEL);
        const Ink before = CountInk(*plain, label);
        const Ink after = CountInk(*shot.image, label);
        const float area = label.width * label.height;
        // Takes the difference because the scene behind the label may have dark pixels of its own.
        EXPECT_GT(after.dark - before.dark, area * 0.01f) << "the letters' outline";
        int changed = 0;
        for (int y = std::max(0, static_cast<int>(label.y));
             y < std::min(plain->Height, static_cast<int>(label.y + label.height)); ++y)
            for (int x = std::max(0, static_cast<int>(label.x));
                 x < std::min(plain->Width, static_cast<int>(label.x + label.width)); ++x) {
                const std::uint8_t* a = plain->At(x, y);
                const std::uint8_t* b = shot.image->At(x, y);
                // Sums the change over the three channels, so small differences between two runs
                // are ignored: 30 in each makes 90 and does not count, 31 in each makes 93 and
                // does.
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90) ++changed;
            }
        EXPECT_GT(changed, area * 0.05f) << "the message stands out from the scene below it";
    }
}

TEST(InterfaceScreenshot, TheTitleAndThePlayLabelReadOverTheScene) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        // Nothing is shown on purpose, so the picture holds the menu as the game itself opens it.
        Shot shot = Take("menu", size, 2.0, [](GameManager&) {});
        if (!shot.image) GTEST_SKIP() << shot.skip;
        for (const char* name : {MainMenuBuilder::TITLE, MainMenuBuilder::PLAY_LABEL}) {
            const platform::Rect label = ScreenRectOf(shot.run, name);
            const Ink ink = CountInk(*shot.image, label);
            const float area = label.width * label.height;
            EXPECT_GT(ink.white, area * 0.05f) << name;
            EXPECT_GT(ink.dark, area * 0.01f) << name;
        }
    }
}

TEST(InterfaceScreenshot, TheRunShowsTheHudWithItsScoreFillAndAFlyingCoin) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        // The showcase runs at about 1.3 s, so a picture at 1.55 s comes roughly a quarter of a
        // second later, while the coin is still flying.
        Shot shot = Take("hud", size, 1.55, [](GameManager& game) {
            game.StartGame();
            auto* hud = game.UIManager->GetPanelAs<HudPanel>(Panels::Hud);
            hud->UpdateScoreSliderValue(6);
            hud->CollectInGameMoney(1);
        });
        if (!shot.image) GTEST_SKIP() << shot.skip;
        auto* hud = shot.run.app->GetEngine()->FindObjectOfType<HudPanel>();
        ASSERT_NE(hud, nullptr);
        const platform::Rect fill = hud->ScoreSlider->FillRect->GetScreenRect();
        const platform::Rect track =
            hud->ScoreSlider->GetGameObject().GetComponent<platform::RectTransform>()->GetScreenRect();
        // On a track 200 pixels wide the fill may measure from 110 to 130.
        EXPECT_NEAR(fill.width / track.width, 0.6f, 0.05f) << "six of ten";
        int pink = 0;
        // Leaves out two rows and four columns at each edge, where the fill blends with what
        // surrounds it. The share below is still taken of the whole fill, which makes the check
        // slightly stricter.
        for (int y = static_cast<int>(fill.y) + 2; y < static_cast<int>(fill.y + fill.height) - 2; ++y)
            for (int x = static_cast<int>(fill.x) + 4; x < static_cast<int>(fill.x + fill.width) - 4; ++x) {
                const std::uint8_t* p = shot.image->At(x, y);
                // Strong red with little green and some blue: 230, 80, 150 counts, while white
                // fails on its green.
                if (p[0] > 180 && p[1] < 120 && p[2] > 90) ++pink;
            }
        EXPECT_GT(pink, fill.width * fill.height * 0.5f);
        EXPECT_TRUE(hud->MoneyList[0]->Enabled()) << "the coin is still on its way";
    }
}

TEST(InterfaceScreenshot, AReviewRequestShowsTheStoreNoticeOnAPlate) {
    Shot shot = Take("review", "540x960", 1.8, [](GameManager& game) { game.UIManager->OpenRateUsPopup(); });
    if (!shot.image) GTEST_SKIP() << shot.skip;
    platform::Scene* scene = shot.run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    platform::GameObject* notice = scene->Find(GameOverlayBuilder::REVIEW_NOTICE);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveInHierarchy()) << "shown after a review request at level 1";
    const platform::Rect r = notice->GetComponent<platform::RectTransform>()->GetScreenRect();
    // Counted from the bottom, so the notice's lower edge must be above 480, which puts all of it
    // in the upper half.
    EXPECT_GT(r.y, 960 * 0.5f) << "in the upper half of the screen";
    EXPECT_GT(CountInk(*shot.image, r).dark, r.width * r.height * 0.01f) << "outlined letters";
}

TEST(InterfaceScreenshot, TheTutorialShowsItsCardsOnTheDarkenedScreen) {
    // At 2.5 s the tutorial has been open for about 1.2 s.
    Shot shot = Take("tutorial", "540x960", 2.5,
                     [](GameManager& game) { game.UIManager->GetPanel(Panels::Tutorial)->ShowPanel(); });
    if (!shot.image) GTEST_SKIP() << shot.skip;
    platform::Scene* scene = shot.run.app->GetEngine()->GetScene(SceneLoader::GAME_SCENE);
    for (const char* card : {"Step0", "Step1", "Step2"}) {
        const platform::Rect r = scene->Find(card)->GetComponent<platform::RectTransform>()->GetScreenRect();
        // Together with the next check this keeps the whole height of the card between the bottom
        // and the top of the 960 pixel screen.
        EXPECT_GT(r.y, 0.0f) << card << " is on the screen";
        EXPECT_LT(r.y + r.height, 960.0f) << card;
        // Less than half is asked for, which leaves room for the card's text and pictures.
        EXPECT_GT(CountInk(*shot.image, r).white, r.width * r.height * 0.4f) << card << ": a white card";
    }
}

}  // namespace
