/*
 * Checks how script text becomes a list of commands: their kinds, frames, points and line numbers,
 * the starting values gathered by Start, and the message for a line that cannot be read. Times in
 * seconds turn into frames at 60 a second, and points in reference pixels or percentages turn into
 * fractions of the screen. Recorded input is the exception: its pixels and step lengths must come
 * back as the very numbers written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "script/Script.h"

using namespace app;

namespace {

Script MustParse(const std::string& text) {
    ScriptError error;
    auto script = Script::Parse(text, error);
    EXPECT_TRUE(script) << "line " << error.Line << ": " << error.Message;
    // An empty script lets the caller go on after a failed parse without reading a missing value.
    return script ? *script : Script{};
}

TEST(ScriptTest, ReadsEveryCommandWithItsTimeAndPoints) {
    const Script s = MustParse(
        "# a comment, then a blank line\n"
        "\n"
        "wait 1.5\n"
        "frames 10\n"
        "press 540 960\n"
        "move 50% 25%\n"
        "release 0 0\n"
        "tap 1080 1920\n"
        "drag 100 200 300 400 0.5\n"
        "swipe 540 300 540 1500\n"
        "joystick 0.5 -1\n"
        "joystick release\n"
        "key escape\n"
        "keydown B\n"
        "keyup B\n"
        "text Hello world  \n"
        "dump\n"
        "screenshot out dir/shot.png\n");
    const auto& c = s.Commands();
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].Op, ScriptOp::Wait);
    EXPECT_EQ(c[0].Frames, 90);
    EXPECT_EQ(c[0].Line, 3);
    EXPECT_EQ(c[1].Frames, 10);
    EXPECT_EQ(c[2].Op, ScriptOp::Press);
    // 540 / 1080 and 960 / 1920 are both exactly 0.5, so plain equality will do. The drag's 400 /
    // 1920 has no exact float and is compared with a small margin.
    EXPECT_EQ(c[2].From, (platform::Vector2{0.5f, 0.5f}))
        << "reference pixels become fractions of the screen";
    EXPECT_EQ(c[3].From, (platform::Vector2{0.5f, 0.25f})) << "percentages too";
    EXPECT_EQ(c[5].Op, ScriptOp::Tap);
    EXPECT_EQ(c[5].Frames, 1);
    EXPECT_EQ(c[5].From, (platform::Vector2{1, 1}));
    EXPECT_EQ(c[6].Op, ScriptOp::Drag);
    EXPECT_EQ(c[6].Frames, 30);
    EXPECT_NEAR(c[6].To.y, 400.0f / 1920.0f, 1e-6f);
    EXPECT_EQ(c[7].Frames, Script::SecondsToFrames(Script::DEFAULT_SWIPE_SECONDS));
    EXPECT_EQ(c[8].Op, ScriptOp::Joystick);
    EXPECT_EQ(c[8].Axes, (platform::Vector2{0.5f, -1}));
    EXPECT_EQ(c[9].Op, ScriptOp::JoystickRelease);
    EXPECT_EQ(c[10].Op, ScriptOp::Key);
    EXPECT_EQ(c[10].Frames, 1);
    EXPECT_EQ(c[13].Text, "Hello world") << "the rest of the line, trailing blanks dropped";
    EXPECT_EQ(c[14].Op, ScriptOp::Dump);
    EXPECT_EQ(c[15].Text, "out dir/shot.png");
    EXPECT_TRUE(s.HasScreenshots());
    // The wait, the frames, the tap, the drag, the swipe and the key, 144 in all. The other
    // commands take no time and add nothing.
    EXPECT_EQ(s.FrameLength(), 90 + 10 + 1 + 30 + 12 + 1);
}

TEST(ScriptTest, RecordedFramesAndExactInputReadBackToTheSameNumbers) {
    const Script s = MustParse(
        "seed 123456789012\n"
        "mechanic tap-on-time\n"
        "data-digest 0123456789abcdef\n"
        "screen 600 1000\n"
        "dpi 96.5\n"
        "safe-area 0,40,600,920\n"
        "pointer down 270.25 480.125\n"
        "textbytes 20c3a9\n"
        "frame 0.016667172000000001\n"
        "screen 700 1100\n"
        "pointer up 0.1 959.9\n"
        "frame 0.5\n");
    const auto& c = s.Commands();
    // The lines that set the start, such as seed and screen, are commands too and take up the
    // first six places.
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(c[6].Op, ScriptOp::PointerDown);
    EXPECT_EQ(c[6].From, (platform::Vector2{270.25f, 480.125f})) << "screen pixels, not fractions";
    EXPECT_EQ(c[7].Op, ScriptOp::Text);
    // Two hexadecimal digits make one byte, so six digits give three bytes, the first of them the
    // space.
    EXPECT_EQ(c[7].Text, " \xc3\xa9") << "bytes, a leading space too";
    EXPECT_EQ(c[8].Op, ScriptOp::Frame);
    // Compared for equality on purpose: a step that came back slightly different would make a
    // replay drift from its recording.
    EXPECT_EQ(c[8].Seconds, 0.016667172000000001) << "every digit of the step is kept";
    EXPECT_EQ(c[10].From.x, 0.1f);
    EXPECT_EQ(s.FrameLength(), 2) << "each frame command is one frame";

    // Gathers the settings that apply before any time has passed, wherever they stand among the
    // opening commands.
    const ScriptStart start = s.Start();
    EXPECT_EQ(start.Seed, 123456789012u);
    EXPECT_EQ(start.Mechanic, "tap-on-time");
    EXPECT_EQ(start.DataDigest, "0123456789abcdef");
    ASSERT_TRUE(start.Size);
    EXPECT_EQ((*start.Size)[0], 600) << "the screen before the first frame, not the later one";
    EXPECT_EQ((*start.Size)[1], 1000);
    EXPECT_EQ(start.Dpi, 96.5f);
    ASSERT_TRUE(start.SafeArea);
    EXPECT_EQ((*start.SafeArea)[1], 40.0f);
    EXPECT_FALSE(MustParse("wait 1\nscreen 100 100\n").Start().Size) << "a screen after time has passed is a change";
}

TEST(ScriptTest, MalformedLineIsReportedWithItsNumber) {
    struct Case {
        std::string line;
        std::string says;
    };
    // Each entry pairs a bad line with a part of the message it must cause. Where a line breaks
    // several rules, the entry also fixes which one is reported: "seed -7" comes too late in the
    // file as well, but its value is what gets named.
    const Case cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "expected 'wait SECONDS'"},
        {"wait soon", "not a number of seconds"},
        {"wait -1", "cannot be negative"},
        {"wait 1e9", "longer than a day"},
        {"frames 2.5", "not a whole number"},
        {"frames -3", "'-3' cannot be negative"},
        {"press 10", "expected 'press X Y'"},
        {"press 10 abc", "'abc' is not a number"},
        {"press 10 nan", "not a number"},
        {"tap 10% 20%%", "not a number"},
        {"drag 1 2 3 4", "expected 'drag X1 Y1 X2 Y2 SECONDS'"},
        {"swipe 1 2 3", "expected 'swipe"},
        {"joystick 2 0", "from -1 to 1"},
        {"joystick hold", "expected 'joystick DX DY'"},
        {"key", "expected 'key NAME'"},
        {"keyup", "expected 'keyup NAME'"},
        {"key Hyper", "unknown key 'Hyper'"},
        {"text", "expected 'text STRING'"},
        {"dump now", "expected 'dump'"},
        {"screenshot", "expected 'screenshot FILE'"},
        {"frame", "expected 'frame SECONDS'"},
        {"frame -0.1", "cannot be negative"},
        {"pointer press 1 2", "expected 'pointer down|move|up X Y'"},
        {"pointer down 1 x", "'x' is not a number"},
        {"textbytes 4g", "not hexadecimal"},
        {"textbytes abc", "even number"},
        {"screen 540 96.5", "not whole"},
        {"screen 540 -1", "not from 0 to 16384"},
        {"dpi 0", "above 0"},
        {"safe-area 0,0,540", "expected 'safe-area X,Y,W,H'"},
        {"safe-area 0,0,540,960,1", "expected 'safe-area X,Y,W,H'"},
        {"seed 7", "must come before the first command that takes time"},
        {"seed -7", "not a seed"},
        {"mechanic fly", "unknown mechanic 'fly'"},
        {"data-digest 12ab", "not 16 lower-case hexadecimal digits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptError error;
        // The line under test always stands third, after a command and a comment, so the number
        // shows that comments are counted. The wait before it is also what makes "seed 7" come too
        // late.
        EXPECT_FALSE(Script::Parse("wait 1\n# fine so far\n" + c.line + "\nwait 1\n", error));
        EXPECT_EQ(error.Line, 3);
        EXPECT_NE(error.Message.find(c.says), std::string::npos) << error.Message;
        EXPECT_NE(error.Message.find(c.line), std::string::npos) << "the message quotes the line";
    }
}

TEST(ScriptTest, LengthsOfTimeUpToADayAreTaken) {
    // A day is 86400 x 60 = 5184000 frames, the most one command may take, and that limit itself
    // is still allowed. Zero is a valid length, even when written with a minus sign.
    const Script s = MustParse("wait 86400\nframes 5184000\ndrag 1 2 3 4 86400\nwait 0\nframes -0\n");
    ASSERT_EQ(s.Commands().size(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s.Commands()[static_cast<std::size_t>(i)].Frames, Script::MAX_FRAMES);
    EXPECT_EQ(s.Commands()[3].Frames, 0);
    EXPECT_EQ(s.Commands()[4].Frames, 0);
    EXPECT_EQ(s.FrameLength(), 3 * Script::MAX_FRAMES) << "no overflow past what an int holds";
}

TEST(ScriptTest, UnreadableFileIsAnErrorOnLineZero) {
    ScriptError error;
    EXPECT_FALSE(Script::Load("/nonexistent/script.txt", error));
    EXPECT_EQ(error.Line, 0);
    // On Linux a folder can often be opened like a file and fails only when it is read, so opening
    // alone does not prove that there is a script.
    EXPECT_FALSE(Script::Load(std::filesystem::temp_directory_path().string(), error))
        << "a folder is no script";
}

TEST(ScriptTest, WindowsLineEndsAndSpacesAreAccepted) {
    // The carriage return must not end up in the last word of a line, where "0.25\r" would not be
    // a number. 0.25 s gives 15 frames.
    const Script s = MustParse("  tap   10   20  \r\nwait 0.25\r\n");
    ASSERT_EQ(s.Commands().size(), 2u);
    EXPECT_EQ(s.Commands()[1].Frames, 15);
}

}  // namespace
