// What the test ad network draws in the real program: the banner strip and a rewarded video over the
// game, checked on headless screenshots, and a script closing the video by its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "AppTestSupport.h"
#include "app/DollClubHost.h"
#include "render/PngFile.h"
#include "app/TestAdScreen.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SurvivingScene.h"
#include "services/AdsManager.h"

using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Asks the ads manager for a rewarded video once, as a claim button would, after `At` seconds.
class ClaimOnce : public platform::Component {
public:
    double At = 2.0;
    void Update() override {
        if (mDone || GetEngine().GetTime().RealTime() < At) return;
        if (auto* ads = Brevan::Ads::AdsManager::Known(GetEngine())) ads->ShowRewarded([] {}, [] {});
        mDone = true;
    }

private:
    bool mDone = false;
};

// The game, plus the claim above.
class GameWithAClaim final : public app::GameHost {
public:
    std::string Name() const override { return mGame.Name(); }
    void Start(platform::Engine& engine, const app::HostContext& context) override {
        mGame.Start(engine, context);
        platform::SurvivingScene::Of(engine).CreateObject("Claim").AddComponent<ClaimOnce>();
    }
    void DumpState(platform::Engine& engine, nlohmann::ordered_json& dump) override {
        mGame.DumpState(engine, dump);
    }

private:
    app::DollClubHost mGame;
};

bool Near(const std::uint8_t* pixel, const platform::Color& expected, int tolerance) {
    return std::abs(pixel[0] - expected.r * 255) <= tolerance &&
           std::abs(pixel[1] - expected.g * 255) <= tolerance &&
           std::abs(pixel[2] - expected.b * 255) <= tolerance;
}

std::string Describe(const std::uint8_t* p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class AdsScreenshot : public ::testing::Test {
protected:
    std::optional<app::Image> Shoot(std::vector<std::string> args, app::App::HostMaker makeHost = {}) {
        args.insert(args.end(), {"--headless", "--screenshot", file});
        run = RunProgram(args, std::move(makeHost));
        if (run.err.find("screenshots cannot be taken") != std::string::npos) return std::nullopt;
        EXPECT_EQ(run.status, 0) << run.err;
        auto image = app::PngFile::Read(file);
        EXPECT_TRUE(image) << "no PNG at " << file;
        return image;
    }

    TempFolder folder;
    std::string file = folder.File("shot.png");
    app::test_support::Run run;
};

TEST_F(AdsScreenshot, TheBannerIsDrawnAcrossTheBottomAboveTheInset) {
    // 320 dots per inch: a 100 pixel banner on a 40 pixel inset.
    auto image = Shoot({"--time", "2", "--dpi", "320", "--safe-area", "0,40,540,920"});
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    using app::TestAdScreen;
    EXPECT_TRUE(Near(image->At(20, 90), TestAdScreen::BANNER_COLOR, 12)) << Describe(image->At(20, 90));
    EXPECT_TRUE(Near(image->At(120, 130), TestAdScreen::BANNER_COLOR, 12)) << Describe(image->At(120, 130));
    // A thin border all round (6 units on a half-size canvas: 3 pixels).
    const int edge[][2] = {{270, 41}, {270, 138}, {1, 90}, {538, 90}};
    for (const auto& at : edge)
        EXPECT_TRUE(Near(image->At(at[0], at[1]), TestAdScreen::BANNER_BORDER_COLOR, 12))
            << at[0] << "," << at[1] << ": " << Describe(image->At(at[0], at[1]));
    // The label's letters in the middle of the strip, and nowhere near its ends.
    auto labelPixels = [&](int x0, int x1) {
        int n = 0;
        for (int y = 60; y < 120; ++y)
            for (int x = x0; x < x1; ++x) n += Near(image->At(x, y), TestAdScreen::BANNER_LABEL_COLOR, 40);
        return n;
    };
    EXPECT_GT(labelPixels(200, 340), 40) << "\"Test ad\" is written in the middle";
    EXPECT_EQ(labelPixels(10, 120), 0);
    EXPECT_FALSE(Near(image->At(270, 150), TestAdScreen::BANNER_BORDER_COLOR, 12))
        << "nothing above its height";
    EXPECT_FALSE(Near(image->At(270, 20), TestAdScreen::BANNER_BORDER_COLOR, 12)) << "nothing in the inset";
}

TEST_F(AdsScreenshot, ARewardedVideoCoversTheGameWithItsCountdownAndCloseButton) {
    auto image =
        Shoot({"--time", "2.5"}, [](const app::AppOptions&) { return std::make_unique<GameWithAClaim>(); });
    if (!image) GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    EXPECT_TRUE(Near(image->At(30, 300), app::TestAdScreen::OVERLAY_COLOR, 12))
        << Describe(image->At(30, 300));
    // The close button's centre on the 540 × 960 screen: half the reference position.
    const auto close = image->At(static_cast<int>(app::TestAdScreen::CLOSE_BUTTON_CENTRE.x / 2) - 30,
                                 static_cast<int>(app::TestAdScreen::CLOSE_BUTTON_CENTRE.y / 2));
    EXPECT_TRUE(Near(close, app::TestAdScreen::CLOSE_COLOR, 12)) << Describe(close);
    int bright = 0;  // the countdown's white digits in the middle of the screen
    for (int x = 100; x < 440; ++x)
        for (int y = 420; y < 540; ++y) bright += image->At(x, y)[0] > 200 ? 1 : 0;
    EXPECT_GT(bright, 500);
}

struct ScriptCase {
    const char* Name;
    const char* Ads;         // the --ads file, or nullptr
    const char* Finish;      // script lines after the first dump
    nlohmann::json Outcome;  // null: still on screen at the second dump
};

class AdsScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(AdsScriptTest, TheRewardedVideoEndsAsTheSettingsOrTheCloseButtonSayAndTheGameGoesOn) {
    TempFolder folder;
    std::vector<std::string> args{
        "--headless", "--script",
        folder.File("run.txt", std::string("wait 2.5\ndump\n") + GetParam().Finish + "dump\n")};
    if (GetParam().Ads) args.insert(args.end(), {"--ads", folder.File("ads.json", GetParam().Ads)});
    const auto run =
        RunProgram(args, [](const app::AppOptions&) { return std::make_unique<GameWithAClaim>(); });
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = app::test_support::DumpLines(run.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["paused"], true) << "the game waits under the ad";
    EXPECT_EQ(dumps[0]["ads"]["rewardedShown"], 1);
    EXPECT_TRUE(dumps[0]["ads"]["rewardedOutcome"].is_null()) << "still on screen";
    const auto& labels = dumps[0]["ui"]["labels"];
    EXPECT_NE(std::find(labels.begin(), labels.end(), app::TestAdScreen::REWARDED_TITLE), labels.end());
    EXPECT_EQ(dumps[1]["paused"], GetParam().Outcome.is_null());
    EXPECT_EQ(dumps[1]["ads"]["rewardedOutcome"], GetParam().Outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AdsScriptTest,
    ::testing::Values(ScriptCase{"ClosedByItsButton", nullptr, "tap 990 1830\nwait 0.1\n", "closed"},
                      ScriptCase{"WatchedToTheEnd", nullptr, "wait 5\n", "finished"},
                      ScriptCase{"Skipped", R"({"rewarded": {"outcome": "skipped"}})", "wait 5\n", "skipped"},
                      ScriptCase{"TapsBesideTheButtonDoNotClose", R"({"rewarded": {"seconds": 60}})",
                                 "tap 540 960\ntap 990 1500\nwait 0.1\n", nullptr}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.Name); });

}  // namespace
