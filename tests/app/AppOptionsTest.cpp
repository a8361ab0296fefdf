/*
 * Feeds argument lists to AppOptions::Parse and compares the parsed fields, or the error text,
 * with what is expected. Lists that must be accepted go through one helper that returns the
 * options; refused ones sit in a table, each with a fragment its error must contain.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "script/Script.h"

using namespace app;

namespace {

// An ASSERT macro cannot be used in a function that returns a value, so a refused list is recorded
// as a failure and the test goes on with whatever Parse left in the options.
AppOptions MustParse(const std::vector<std::string>& args) {
    AppOptions options;
    std::string error;
    EXPECT_TRUE(AppOptions::Parse(args, options, error)) << error;
    return options;
}

TEST(AppOptionsTest, ReadsEveryOption) {
    // Both spellings of a value are mixed on purpose of coverage: the next argument, as in
    // "--time" "1.5", and the joined form, as in "--remote-config=/tmp/rc.json".
    const AppOptions o = MustParse({"--headless", "--script", "s.txt", "--dump", "--screenshot", "a.png",
                                    "--time", "1.5", "--frames", "90", "--size", "270x480", "--data-dir",
                                    "/tmp/d", "--remote-config=/tmp/rc.json", "--seed", "42", "--demo",
                                    "--mechanic", "tap-on-time"});
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.ScriptFile, "s.txt");
    EXPECT_TRUE(o.Dump);
    EXPECT_EQ(o.ScreenshotFile, "a.png");
    EXPECT_EQ(o.ScreenshotTime, 1.5);
    EXPECT_EQ(o.Frames, 90);
    EXPECT_EQ(o.Width, 270);
    EXPECT_EQ(o.Height, 480);
    EXPECT_EQ(o.DataDir, "/tmp/d");
    EXPECT_EQ(o.RemoteConfigFile, "/tmp/rc.json");
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_TRUE(o.Demo);
    EXPECT_EQ(o.Mechanic, "tap-on-time");
    EXPECT_EQ(o.Action, AppOptions::Command::Run);
}

TEST(AppOptionsTest, ReadsTheAdsFileAndTheScreenFacts) {
    const AppOptions o = MustParse({"--ads", "ads.json", "--dpi", "320", "--safe-area=0,34.5,540,925.5"});
    EXPECT_EQ(o.AdsFile, "ads.json");
    EXPECT_EQ(o.Dpi, 320.0f);
    // Stops the test here when the area is absent, since the next line dereferences the optional.
    ASSERT_TRUE(o.SafeArea);
    EXPECT_EQ(*o.SafeArea, (std::array<float, 4>{0, 34.5f, 540, 925.5f}));
    const AppOptions none = MustParse({});
    EXPECT_FALSE(none.Dpi) << "the screen's own density unless given";
    EXPECT_FALSE(none.SafeArea);
    EXPECT_TRUE(none.AdsFile.empty());
}

TEST(AppOptionsTest, SecondsCountAsFramesAndDefaultsHold) {
    // Seconds become frames at 60 a second: 2.5 gives 150, and 86400 gives 5184000, which is
    // exactly Script::MAX_FRAMES.
    EXPECT_EQ(MustParse({"--seconds", "2.5"}).Frames, 150);
    EXPECT_EQ(MustParse({"--seconds", "86400"}).Frames, Script::MAX_FRAMES) << "a whole day is allowed";
    EXPECT_EQ(MustParse({"--frames", "5184000"}).Frames, Script::MAX_FRAMES);
    EXPECT_EQ(MustParse({"--time", "86400"}).ScreenshotTime, 86400.0);
    const AppOptions o = MustParse({});
    EXPECT_FALSE(o.Headless);
    EXPECT_FALSE(o.Frames);
    EXPECT_EQ(o.Width, AppOptions::DEFAULT_WIDTH);
    EXPECT_EQ(o.Seed, AppOptions::DEFAULT_SEED);
}

TEST(AppOptionsTest, HelpVersionAndPrefsAreCommands) {
    EXPECT_EQ(MustParse({"--help"}).Action, AppOptions::Command::Help);
    EXPECT_EQ(MustParse({"--version"}).Action, AppOptions::Command::Version);
    // The data directory pair is taken out of the list, and the remaining words are kept in their
    // order for the prefs command.
    const AppOptions prefs = MustParse({"prefs", "--data-dir", "/tmp/x", "set", "SoundState", "1"});
    EXPECT_EQ(prefs.Action, AppOptions::Command::Prefs);
    EXPECT_EQ(prefs.DataDir, "/tmp/x");
    EXPECT_EQ(prefs.PrefsArgs, (std::vector<std::string>{"set", "SoundState", "1"}));
}

TEST(AppOptionsTest, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // A switch without a value, such as --dump, is unknown when written with "=yes". "2x3" has the
    // right form and is still refused, as are densities of 49 and 2001. A safe area needs exactly
    // four finite numbers; the cases refuse a negative offset, a zero width and an empty field.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value 'ten' for --frames"},
        {{"--frames", "-1"}, "bad value"},
        {{"--seconds", "inf"}, "bad value"},
        {{"--time", "-2"}, "bad value"},
        {{"--size", "540"}, "bad value"},
        {{"--size", "2x3"}, "bad value"},
        {{"--seed", "0x10"}, "bad value"},
        {{"--script="}, "bad value"},
        {{"--dump=yes"}, "unknown option"},
        {{"--mechanic", "Swipe"}, "bad value 'Swipe' for --mechanic"},
        {{"--mechanic"}, "--mechanic needs a value"},
        {{"--ads="}, "bad value"},
        {{"--dpi", "49"}, "bad value"},
        {{"--dpi", "nan"}, "bad value"},
        {{"--dpi", "2001"}, "bad value"},
        {{"--safe-area", "0,0,540"}, "bad value"},
        {{"--safe-area", "0,0,540,960,1"}, "bad value"},
        {{"--safe-area", "0,-1,540,960"}, "bad value"},
        {{"--safe-area", "0,0,0,960"}, "bad value"},
        {{"--safe-area", "0,0,540,inf"}, "bad value"},
        {{"--safe-area", "0,,540,960"}, "bad value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        AppOptions o;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.args, o, error));
        // A substring is enough, so rows that say only "bad value" do not check which option the
        // message names.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
