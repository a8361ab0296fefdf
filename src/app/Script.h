#pragma once
// Input scripts: timed finger, joystick and key input for headless runs, tests and demos.
//
// One command per line; words are separated by spaces; blank lines and lines starting with '#'
// are skipped. Commands run in order at the start of a frame (before the game's update); a
// command that takes time holds back the ones after it, the others run in the same frame.
//
//   wait S                    let S seconds pass (counted as frames at 60 a second, rounded)
//   frames N                  let N frames pass
//   press X Y                 finger down at the point
//   move X Y                  finger moves to the point (while down: a drag)
//   release X Y               finger up at the point
//   tap X Y                   press, and release one frame later
//   drag X1 Y1 X2 Y2 S        press at 1, move evenly to 2 over S seconds (a point each frame), release
//   swipe X1 Y1 X2 Y2 [S]     a drag, by default over 0.2 seconds
//   joystick DX DY            hold the on-screen joystick at axes DX, DY (each -1..1)
//   joystick release          let go of the joystick
//   key NAME                  key down, and up one frame later ("key B", "key Escape"; the names
//                             of platform/input/Key.h, in any case)
//   keydown NAME / keyup NAME the two halves
//   text STRING               type the rest of the line into the focused text field
//   dump                      print the game state as one line of JSON
//   screenshot FILE           write this frame as a PNG
//
// Exact input, as a recording (Recorder.h) writes it:
//   frame DT                  run one frame that lasts DT seconds (0 to a day; a headless run's
//                             virtual clock takes it; in a window the frame takes its real time)
//   pointer down|move|up X Y  the finger at exactly the screen pixel X, Y (bottom-left origin)
//   textbytes HEX             type the UTF-8 bytes given in hexadecimal (spaces and all)
//   screen W H                the screen is W x H pixels from here on (whole, 0 to 16384)
//   dpi N                     the screen's dots per inch from here on (above 0)
//   safe-area X,Y,W,H         the screen's safe area in pixels from here on
//   seed N                    the run's random seed (over --seed)
//   mechanic M                the run's mechanic (over --mechanic): swipe, tap, tap-on-time, other
//   data-digest HEX           the data folder the run started from (Recorder::DataDigest); a run
//                             whose folder differs says so on its error stream and goes on
// seed, mechanic and data-digest may only come before the first command that takes time; screen, dpi and
// safe-area given there are the screen the run starts with (over --size, --dpi, --safe-area).
//
// Points: X and Y are pixels of the 1080 × 1920 reference screen, (0, 0) at the BOTTOM-left,
// y up, scaled to the actual screen; or a percentage of the screen's width / height written with
// a '%' ("tap 50% 10%"). Numbers may have decimals.
//
// Lengths of time (wait, frames, the time of a drag or swipe) are at least 0 and at most one day
// of frames (MAX_FRAMES); the program's --frames, --seconds and --time keep the same bound and say
// the same words when it is broken (ReadSeconds, ReadFrameCount).
//
// A malformed line is an error naming its line number; nothing of a script with an error runs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace app {

enum class ScriptOp {
    Wait,
    Frames,
    Press,
    Move,
    Release,
    Tap,
    Drag,
    Joystick,
    JoystickRelease,
    Key,
    KeyDown,
    KeyUp,
    Text,
    Dump,
    Screenshot,
    Frame,
    PointerDown,
    PointerMove,
    PointerUp,
    Screen,
    Dpi,
    SafeArea,
    Seed,
    Mechanic,
    DataDigest,
};

struct ScriptCommand {
    int Line = 0;
    ScriptOp Op = ScriptOp::Wait;
    // Points as fractions of the screen (0..1 across, bottom-left origin).
    platform::Vector2 From;
    platform::Vector2 To;
    // Joystick axes.
    platform::Vector2 Axes;
    int Frames = 0;
    std::string Text;  // key name, typed text, file name or mechanic
    // frame: its length in seconds.
    double Seconds = 0;
    // pointer: the exact screen pixel (in From); screen: width, height; dpi: the dots per inch;
    // safe-area: x, y, width, height.
    std::array<float, 4> Values{};
    std::uint64_t Seed = 0;
};

// What a script sets before its first command that takes time: how the run starts.
struct ScriptStart {
    std::optional<std::uint64_t> Seed;
    std::string Mechanic;  // empty: not set
    std::optional<std::array<int, 2>> Size;
    std::optional<float> Dpi;
    std::optional<std::array<float, 4>> SafeArea;
    std::string DataDigest;  // empty: not set
};

struct ScriptError {
    int Line = 0;
    std::string Message;
};

class Script {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr float DEFAULT_SWIPE_SECONDS = 0.2f;
    // The longest length of time the program takes: one day of frames. Longer is surely a typing
    // slip, and would keep a headless run busy for hours.
    static constexpr long long MAX_FRAMES = 24LL * 60 * 60 * FRAMES_PER_SECOND;
    // The largest script file read: hours of a recording (about 30 bytes a frame, more while the
    // finger moves) fit; anything bigger is refused rather than read into memory.
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u * 1024u;

    // Parses the whole text; on the first malformed line returns nothing and fills `error`.
    static std::optional<Script> Parse(const std::string& text, ScriptError& error);
    // Reads and parses a file; an unreadable file (missing, not a regular file, larger than
    // MAX_FILE_BYTES) is an error on line 0 saying why.
    static std::optional<Script> Load(const std::string& path, ScriptError& error);
    // Seconds to whole frames, as waits count them (for seconds within MAX_FRAMES).
    static int SecondsToFrames(double seconds);
    // Reads a length of time: seconds (decimals allowed) or whole frames. Fills `frames` (and
    // `seconds`) and answers "" when it is a number from 0 to MAX_FRAMES' worth; otherwise answers
    // what is wrong, quoting the word: "'-1' cannot be negative", "'inf' is not a finite number",
    // "'86401' is longer than a day (at most 86400 seconds, 5184000 frames)".
    static std::string ReadSeconds(const std::string& word, double& seconds, int& frames);
    static std::string ReadFrameCount(const std::string& word, int& frames);

    const std::vector<ScriptCommand>& Commands() const { return mCommands; }
    // Frames the whole script takes to run (its waits, drags, taps and keys).
    long long FrameLength() const;
    bool HasScreenshots() const;
    // The settings of the commands before the first one that takes time.
    ScriptStart Start() const;

private:
    std::vector<ScriptCommand> mCommands;
};

}  // namespace app
