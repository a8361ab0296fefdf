/*
 * Covers the icon command from its arguments to the finished picture. The option tests call
 * AppOptions::Parse directly, while the last test runs the program, reads back the PNG it wrote
 * and sorts pixels into backdrop and doll with IsBackdrop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/AppOptions.h"
#include "app/PngFile.h"
#include "app/PortraitHost.h"
#include "AppTestSupport.h"

using app::AppOptions;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

TEST(PortraitIconOptions, IconIsAHeadlessSquarePictureRun) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse({"icon", "128", "out.png", "--content-dir", "c"}, o, error)) << error;
    EXPECT_EQ(o.Action, AppOptions::Command::Run);
    EXPECT_TRUE(o.Portrait);
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.Width, 128);
    EXPECT_EQ(o.Height, 128);
    EXPECT_EQ(o.ScreenshotFile, "out.png");
    EXPECT_EQ(o.ContentDir, "c");
    EXPECT_EQ(o.Frames, AppOptions::PORTRAIT_FRAMES);
}

TEST(PortraitIconOptions, BadIconCommandsAreRefused) {
    // Parse must return false and its message must contain this text; the sizes 8 and 4096 lie on
    // either side of the allowed range.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"icon"}, "icon needs a size"},
        {{"icon", "64"}, "icon needs a size"},
        {{"icon", "big", "a.png"}, "icon needs a size"},
        {{"icon", "8", "a.png"}, "16 to 2048"},
        {{"icon", "4096", "a.png"}, "16 to 2048"},
        {{"icon", "64", "a.png", "--autoplay"}, "icon takes only"},
        {{"icon", "64", "a.png", "--script", "s.txt"}, "icon takes only"},
        {{"icon", "64", "a.png", "--fly"}, "unknown option '--fly'"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.args, o, error)) << c.args.size();
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Compares red, green and blue, each within 10 steps of 255, and ignores any alpha. A backdrop
// channel of 0.5 becomes 127.5, so bytes 118 to 137 match.
bool IsBackdrop(const std::uint8_t* p) {
    const platform::Color& c = app::PortraitHost::BACKDROP;
    const float want[] = {c.r * 255, c.g * 255, c.b * 255};
    for (int i = 0; i < 3; ++i)
        if (std::abs(static_cast<float>(p[i]) - want[i]) > 10) return false;
    return true;
}

// The icon is the doll herself, drawn by the game: her head fills the middle, the backdrop the
// corners (an icon of the empty backdrop, or of a doll the camera misses, fails).
TEST(PortraitIcon, TheDollFillsTheMiddleOfTheBackdrop) {
    TempFolder folder;
    const std::string file = folder.File("icon.png");
    const auto run = RunProgram({"icon", "64", file});
    // Looked at before the exit status, so a machine that cannot draw skips the test and does not
    // fail it.
    if (run.err.find("screenshots cannot be taken") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here: " << run.err;
    ASSERT_EQ(run.status, 0) << run.err;
    const auto image = app::PngFile::Read(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width, 64);
    ASSERT_EQ(image->Height, 64);
    EXPECT_TRUE(IsBackdrop(image->At(1, 62)));
    EXPECT_TRUE(IsBackdrop(image->At(62, 62)));
    // The block is 24 columns by 32 rows, 768 pixels, so at least 577 of them must differ from the
    // backdrop.
    int doll = 0, total = 0;
    for (int y = 24; y < 56; ++y)
        for (int x = 20; x < 44; ++x, ++total) doll += IsBackdrop(image->At(x, y)) ? 0 : 1;
    EXPECT_GT(doll, total * 3 / 4) << doll << " of " << total << " middle pixels are the doll";
}

}  // namespace
