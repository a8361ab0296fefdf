// The ads in the real program: the test ad network set up from --ads, the screen facts from --dpi and
// --safe-area, the application key from the settings files, all seen through the dump.
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/services/TestAdNetwork.h"
#include "services/AdsManager.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// One run of the program: the options it gets and the banner expected in its dump. Name becomes
// part of the test's name, so it must be unique and hold only characters that googletest accepts
// there.
struct BannerRun {
    const char* Name;
    std::string AdsFile;  // empty: no --ads
    std::vector<std::string> Screen;
    nlohmann::json Banner;
};

class AdsRun : public ::testing::TestWithParam<BannerRun> {};

TEST_P(AdsRun, TheDumpShowsTheBannerAsTheNetworkAndTheScreenMakeIt) {
    // Lives to the end of the test, so ads.json is still there while the program runs.
    TempFolder folder;
    std::vector<std::string> args{"--headless", "--dump", "--seconds", "2"};
    if (!GetParam().AdsFile.empty())
        args.insert(args.end(), {"--ads", folder.File("ads.json", GetParam().AdsFile)});
    args.insert(args.end(), GetParam().Screen.begin(), GetParam().Screen.end());
    const auto run = RunProgram(args);
    // Stops the test on a failed run, before the dump is read: back() below needs at least one
    // line.
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dump = DumpLines(run.out).back();
    ASSERT_TRUE(dump.contains("ads")) << dump.dump();
    // Compares the whole object, so a missing or additional field fails as well as a wrong value.
    EXPECT_EQ(dump["ads"]["banner"], GetParam().Banner);
    EXPECT_EQ(dump["ads"]["interstitialsShown"], 0);
    EXPECT_EQ(dump["ads"]["rewardedShown"], 0);
    EXPECT_TRUE(dump["ads"]["rewardedOutcome"].is_null());
    EXPECT_EQ(dump["ads"]["allAdsDeactivated"], false);
    EXPECT_EQ(dump["ads"]["idleTimer"], "runOut") << "not started before the first visit to the club";
}

// At 320 dpi the height is 100; the same ratio at 200 dpi gives 62.5, and the inset of 30 makes it
// 92.5, expected as 92. The safe area 0,30,540,930 ends at 30 + 930 = 960 and counts, while
// 0,30,540,960 would end at 990 and is ignored. A load of 5 seconds outlasts the 2-second run, so
// that banner is neither loaded nor shown.
INSTANTIATE_TEST_SUITE_P(
    Runs, AdsRun,
    ::testing::Values(BannerRun{"Defaults", "", {}, {{"loaded", true}, {"shown", true}, {"height", 131.0}}},
                      BannerRun{"DensityAndInset",
                                "",
                                {"--dpi", "200", "--safe-area", "0,30,540,930"},
                                {{"loaded", true}, {"shown", true}, {"height", 92.0}}},
                      BannerRun{"InsetThatDoesNotFitIsIgnored",
                                "",
                                {"--dpi", "320", "--safe-area", "0,30,540,960"},
                                {{"loaded", true}, {"shown", true}, {"height", 100.0}}},
                      BannerRun{"NoBannerToLoad",
                                R"({"banner": {"available": false}})",
                                {},
                                {{"loaded", false}, {"shown", false}, {"height", 0.0}}},
                      BannerRun{"StillLoading",
                                R"({"banner": {"loadSeconds": 5}})",
                                {},
                                {{"loaded", false}, {"shown", false}, {"height", 0.0}}}),
    [](const ::testing::TestParamInfo<BannerRun>& info) { return std::string(info.param.Name); });

TEST(AdsRunTest, TheKeyComesFromThePlayersSettingsOverTheGamesOwn) {
    struct Case {
        const char* What;
        const char* Settings;  // nullptr: no settings file
        const char* Key;
    };
    // The last case has a settings file with a key in it, yet expects the same key as the first,
    // which has no file.
    const Case cases[] = {
        {"the game's own key", nullptr, "7c2d95fa0"},
        {"the player's key", R"({"adAppKey": "0123abcde"})", "0123abcde"},
        {"an unusable player's key falls back to the game's", R"({"adAppKey": "NOT-A-KEY"})", "7c2d95fa0"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share one test; a failed ASSERT also
        // ends the cases after it.
        SCOPED_TRACE(c.What);
        // A new folder for each case, so one case's settings file cannot reach the next.
        TempFolder folder;
        if (c.Settings) folder.File("settings.json", c.Settings);
        const auto run = RunProgram({"--headless", "--seconds", "1", "--data-dir", folder.Path().string()});
        ASSERT_EQ(run.status, 0) << run.err;
        // The engine belongs to the app held by run, so this reference is used only while run is
        // in scope.
        platform::Engine& engine = *run.app->GetEngine();
        EXPECT_TRUE(platform::TestAdNetwork::Get(engine).IsInitialized());
        EXPECT_EQ(platform::TestAdNetwork::Get(engine).AppKey(), c.Key);
        // Must be an ASSERT, because the next line dereferences the same pointer.
        ASSERT_NE(Brevan::Ads::AdsManager::Known(engine), nullptr);
        EXPECT_TRUE(Brevan::Ads::AdsManager::Known(engine)->SetsUpTheNetwork());
    }
}

}  // namespace
