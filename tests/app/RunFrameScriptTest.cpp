// The run's frame from the outside: the program on a fresh data folder, played by a script through
// the real pointer path, checked through the state dump at each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// The steering a drag of `refPixels` reference pixels adds up to on the 540-pixel-wide screen. (A
// script's drag lets go in its last frame; "frames 1" lets that frame's moves arrive before a dump.)
double SteeringOf(double refPixels) {
    // Half of the reference pixels are screen pixels, and a drag over the full width adds up to
    // 50. So 200 gives 100 / 540 * 50 = 9.26, and -100 gives -4.63.
    return refPixels * 0.5 / 540.0 * 50.0;
}

struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* mechanic;   // --mechanic, or nullptr for the content's own (swipe)
    const char* startLine;  // how the run is started from the menu
    const char* menuLabel;
};

class RunFrameScript : public ::testing::TestWithParam<Case> {};

// One script takes six dumps, and the checks go by their index: 0 the menu, 1 the countdown, 2
// after a drag during the countdown, 3 three seconds later, 4 after a drag of +200, 5 after a drag
// of -300. A dump added in between shifts all the later ones.
TEST_P(RunFrameScript, MenuStartCountdownThenDragsSteerAndTheDumpFollowsEachStep) {
    const Case& c = GetParam();
    TempFolder folder;
    const std::string script = folder.File("run.txt", std::string("wait 1\n"
                                                                  "dump\n") +
                                                          c.startLine +
                                                          "\nwait 0.2\n"
                                                          "dump\n"
                                                          "drag 540 700 740 700 0.4\n"
                                                          "frames 1\n"
                                                          "dump\n"
                                                          "wait 3\n"
                                                          "dump\n"
                                                          "drag 540 700 740 700 0.4\n"
                                                          "frames 1\n"
                                                          "dump\n"
                                                          "drag 540 700 240 700 0.4\n"
                                                          "frames 1\n"
                                                          "dump\n");
    std::vector<std::string> args{"--headless", "--data-dir", folder.Path().string(), "--script", script};
    // With nullptr the option is left out altogether, so the content decides.
    if (c.mechanic) {
        args.push_back("--mechanic");
        args.push_back(c.mechanic);
    }
    const auto run = RunProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = DumpLines(run.out);
    // Has to stop the test on a wrong count, because the lines below index the dumps directly.
    ASSERT_EQ(dumps.size(), 6u);

    const auto& menu = dumps[0];
    // The braces make an array of one element, so the whole list is compared and a second open
    // panel would fail here.
    EXPECT_EQ(menu["panels"], (nlohmann::json{"MainMenu"}));
    EXPECT_EQ(menu["interactable"], false);
    const auto& labels = menu["ui"]["labels"];
    EXPECT_NE(std::find(labels.begin(), labels.end(), c.menuLabel), labels.end()) << labels;

    const auto& started = dumps[1];
    EXPECT_EQ(started["panels"], (nlohmann::json{"Hud"}));
    EXPECT_EQ(started["interactable"], false) << "the countdown runs";
    EXPECT_EQ(started["hud"]["slider"], 0.0);
    EXPECT_EQ(started["camera"]["option"], "InGame") << "the doll's start turns the camera to the run";
    const auto& counting = started["ui"]["labels"];
    // Only 0.2 s have passed since the start, so the countdown still shows its first number.
    EXPECT_NE(std::find(counting.begin(), counting.end(), "3"), counting.end()) << counting;

    EXPECT_EQ(dumps[2]["steering"]["count"], 0) << "drags during the countdown do not steer";
    // The level's doll stands on the track from the menu on; the dump's pelvis is where she is seen.
    for (const auto& dump : dumps) {
        // Checked with ASSERT first: looking up a missing key in a const json object is undefined.
        ASSERT_TRUE(dump.contains("doll")) << dump["frame"];
        EXPECT_EQ(dump["doll"]["hp"], 10);
    }
    auto dollX = [&](std::size_t i) { return dumps[i]["doll"]["pelvis"][0].get<double>(); };
    EXPECT_NEAR(dollX(0), 0.0, 0.01) << "she starts in the middle of the track";
    EXPECT_NEAR(dollX(2), dollX(1), 0.01) << "drags during the countdown do not move her";
    // Three seconds on, with the countdown over, she is still in line: the early drag was dropped,
    // not kept for later.
    EXPECT_NEAR(dollX(3), dollX(1), 0.01);
    EXPECT_GT(dollX(4), dollX(3) + 0.2) << "a drag to the right moves her right";
    EXPECT_LT(dollX(5), dollX(4) - 0.2) << "a drag to the left moves her left";
    EXPECT_GT(dumps[3]["doll"]["position"][2].get<double>(), 5.0) << "she runs down the track";
    // The camera follows her down the track and sideways, behind her.
    EXPECT_LT(dumps[5]["camera"]["position"][2].get<double>(), dumps[5]["doll"]["pelvis"][2].get<double>());
    // Index 2 is z, the way down the track; the camera must have gained more than 5 on its place
    // at the start.
    EXPECT_GT(dumps[5]["camera"]["position"][2].get<double>(),
              dumps[1]["camera"]["position"][2].get<double>() + 5.0);
    EXPECT_GT(dumps[4]["camera"]["position"][0].get<double>(), 0.1);

    const auto& running = dumps[3];
    EXPECT_EQ(running["interactable"], true);
    EXPECT_EQ(running["panels"], (nlohmann::json{"Hud"}));

    const auto& right = dumps[4]["steering"];
    // The drag lasts 0.4 s and has to arrive as several moves, not as one jump at its end.
    EXPECT_GT(right["count"].get<int>(), 3);
    EXPECT_GT(right["last"].get<double>(), 0.0);
    // The total would be twice this, 18.5, if the drag made during the countdown had counted too.
    EXPECT_NEAR(right["total"].get<double>(), SteeringOf(200), 1e-3);
    const auto& left = dumps[5]["steering"];
    EXPECT_LT(left["last"].get<double>(), 0.0);
    // The total runs on from drag to drag: 9.26 to the right and 13.89 to the left leave -4.63,
    // while `last` shows the direction of the latest move.
    EXPECT_NEAR(left["total"].get<double>(), SteeringOf(200 - 300), 1e-3);
    EXPECT_EQ(dumps[5]["money"], 0);
    EXPECT_EQ(dumps[5]["hud"]["money"], 0);
}

// Each row runs the whole script with its own start gesture. The lambda puts the row's name in the
// test's name, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Mechanics, RunFrameScript,
    ::testing::Values(Case{"ContentMechanicSwipeUp", nullptr, "swipe 540 900 540 1500", "SWIPE TO PLAY"},
                      Case{"SwipeAcross", "swipe", "swipe 300 900 900 900", "SWIPE TO PLAY"},
                      Case{"TapOnPlay", "tap", "tap 540 380", "TAP TO PLAY"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Gives each mechanic the other one's gesture; half a second later the main menu must still be the
// one open panel. The suite name does not clash with the fixture's, whose tests run under the
// prefix "Mechanics/".
TEST(RunFrameScript, ATapDoesNotStartASwipeGameNorASwipeATapGame) {
    const struct {
        const char* mechanic;
        const char* line;
    } cases[] = {{"swipe", "tap 540 380"}, {"tap", "swipe 540 900 540 1500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mechanic);
        TempFolder folder;
        const std::string script =
            folder.File("run.txt", std::string("wait 1\n") + c.line + "\nwait 0.5\ndump\n");
        const auto run = RunProgram({"--headless", "--mechanic", c.mechanic, "--script", script});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(DumpLines(run.out).back()["panels"], (nlohmann::json{"MainMenu"}));
    }
}

}  // namespace
