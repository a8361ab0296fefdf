/*
 * Turns script text into a checked list of commands and answers questions about that list. Parse
 * hands each line to a LineParser, whose handlers fill one ScriptCommand and return an empty
 * string or a message; the first message ends the parse and no script comes back. Nothing is
 * played here: Frames in each command says how long it holds back the next one, and FrameLength,
 * Start and the start-only check in Parse all rest on that number.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/input/Key.h"
#include "platform/storage/RegularFile.h"
#include "platform/util/FloatChars.h"

namespace app {

namespace {

// Splits at whitespace of every kind, so tabs work and the carriage return of a Windows line
// ending vanishes; a blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a number: '12px' stops short of the end and is refused. Infinity and NaN
// are refused too, which the range checks of the callers need, since NaN is neither below nor
// above a bound.
std::optional<float> Number(const std::string& word) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = platform::FromChars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Parses one line into `command`; returns an empty string or what is wrong.
class LineParser {
public:
    LineParser(const std::string& line, ScriptCommand& command) : mWords(Words(line)), mCommand(command) {}

    // Needs at least one word in the line, which Parse makes sure of by skipping blank ones. `raw`
    // is the same line unsplit, for the two commands whose argument may hold spaces.
    std::string Run(const std::string& raw) {
        const std::string& name = mWords[0];
        if (name == "wait") return Duration(ScriptOp::Wait);
        if (name == "frames") return FrameCount();
        if (name == "press") return AtPoint(ScriptOp::Press);
        if (name == "move") return AtPoint(ScriptOp::Move);
        if (name == "release") return AtPoint(ScriptOp::Release);
        if (name == "tap") return AtPoint(ScriptOp::Tap);
        if (name == "drag") return Stroke(false);
        if (name == "swipe") return Stroke(true);
        if (name == "joystick") return Joystick();
        if (name == "key") return KeyName(ScriptOp::Key);
        if (name == "keydown") return KeyName(ScriptOp::KeyDown);
        if (name == "keyup") return KeyName(ScriptOp::KeyUp);
        if (name == "text") return TypedText(raw);
        if (name == "dump") return Bare(ScriptOp::Dump);
        if (name == "screenshot") return FileName(raw);
        if (name == "frame") return OneFrame();
        if (name == "pointer") return ExactPointer();
        if (name == "textbytes") return TextBytes();
        if (name == "screen") return ScreenSize();
        if (name == "dpi") return ScreenDpi();
        if (name == "safe-area") return SafeArea();
        if (name == "seed") return Seed();
        if (name == "mechanic") return Mechanic();
        if (name == "data-digest") return Digest();
        return "unknown command '" + name + "'";
    }

private:
    // The command's own word is not in `expected`: 'wait 2' is two words for one argument. Calling
    // this first keeps the later indexing of mWords in range.
    std::string Count(std::size_t expected, const char* usage) {
        return mWords.size() == expected + 1 ? "" : std::string("expected '") + usage + "'";
    }

    // Both notations end up as a fraction of the screen: with a reference of 1080, '540' and '50%'
    // both give 0.5. Nothing is clamped, so '120%' passes as 1.2, a point beyond the edge.
    std::string Coordinate(const std::string& word, float reference, float& out) {
        const bool percent = !word.empty() && word.back() == '%';
        const auto value = Number(percent ? word.substr(0, word.size() - 1) : word);
        if (!value) return "'" + word + "' is not a number";
        out = percent ? *value / 100.0f : *value / reference;
        return "";
    }

    std::string Point(std::size_t first, platform::Vector2& out) {
        std::string e = Coordinate(mWords[first], Script::REFERENCE_WIDTH, out.x);
        if (e.empty()) e = Coordinate(mWords[first + 1], Script::REFERENCE_HEIGHT, out.y);
        return e;
    }

    std::string Seconds(const std::string& word, int& frames) {
        double unused = 0;
        return Script::ReadSeconds(word, unused, frames);
    }

    std::string Duration(ScriptOp op) {
        if (auto e = Count(1, "wait SECONDS"); !e.empty()) return e;
        mCommand.Op = op;
        return Seconds(mWords[1], mCommand.Frames);
    }

    std::string FrameCount() {
        if (auto e = Count(1, "frames N"); !e.empty()) return e;
        mCommand.Op = ScriptOp::Frames;
        return Script::ReadFrameCount(mWords[1], mCommand.Frames);
    }

    // Only a tap takes a frame, the one between its press and its release; the other three have
    // length 0, so the next command runs in the same frame.
    std::string AtPoint(ScriptOp op) {
        const std::string usage = mWords[0] + " X Y";
        if (auto e = Count(2, usage.c_str()); !e.empty()) return e;
        mCommand.Op = op;
        mCommand.Frames = op == ScriptOp::Tap ? 1 : 0;
        if (auto e = Point(1, mCommand.From); !e.empty()) return e;
        mCommand.To = mCommand.From;
        return "";
    }

    std::string Stroke(bool swipe) {
        // Six words are the command, two points and a time. Only a swipe may leave out the time,
        // and then lasts 0.2 seconds, which is 12 frames; otherwise it is stored just like a drag.
        const bool timed = mWords.size() == 6;
        if (!(timed || (swipe && mWords.size() == 5)))
            return swipe ? "expected 'swipe X1 Y1 X2 Y2 [SECONDS]'" : "expected 'drag X1 Y1 X2 Y2 SECONDS'";
        mCommand.Op = ScriptOp::Drag;
        if (auto e = Point(1, mCommand.From); !e.empty()) return e;
        if (auto e = Point(3, mCommand.To); !e.empty()) return e;
        if (!timed) {
            mCommand.Frames = Script::SecondsToFrames(Script::DEFAULT_SWIPE_SECONDS);
            return "";
        }
        if (auto e = Seconds(mWords[5], mCommand.Frames); !e.empty()) return e;
        // Down and up need at least one frame between them to count as a stroke.
        mCommand.Frames = std::max(mCommand.Frames, 1);
        return "";
    }

    std::string Joystick() {
        if (mWords.size() == 2 && mWords[1] == "release") {
            mCommand.Op = ScriptOp::JoystickRelease;
            return "";
        }
        if (mWords.size() != 3) return "expected 'joystick DX DY' or 'joystick release'";
        mCommand.Op = ScriptOp::Joystick;
        for (int i = 0; i < 2; ++i) {
            const auto v = Number(mWords[static_cast<std::size_t>(i) + 1]);
            if (!v) return "'" + mWords[static_cast<std::size_t>(i) + 1] + "' is not a number";
            if (*v < -1 || *v > 1) return "joystick axes go from -1 to 1";
            (i == 0 ? mCommand.Axes.x : mCommand.Axes.y) = *v;
        }
        return "";
    }

    // The name is checked while parsing, so a misspelt key stops the script before it starts, but
    // it is the name that is kept. The full key takes one frame between down and up; the halves
    // take none.
    std::string KeyName(ScriptOp op) {
        const std::string usage = mWords[0] + " NAME";
        if (auto e = Count(1, usage.c_str()); !e.empty()) return e;
        if (!platform::KeyFromName(mWords[1])) return "unknown key '" + mWords[1] + "'";
        mCommand.Op = op;
        mCommand.Text = mWords[1];
        mCommand.Frames = op == ScriptOp::Key ? 1 : 0;
        return "";
    }

    // mWords[0] is the first word, so its first match is the command itself even on an indented
    // line. One separator is skipped and further spaces belong to the text: 'text  hi ' gives '
    // hi'. A line that ends with the command gives an empty string, without substr being asked for
    // a start past the end.
    std::string RestOfLine(const std::string& raw) {
        const std::size_t start = raw.find(mWords[0]) + mWords[0].size();
        std::string rest = start < raw.size() ? raw.substr(start + 1) : "";
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
        return rest;
    }

    std::string TypedText(const std::string& raw) {
        mCommand.Op = ScriptOp::Text;
        mCommand.Text = RestOfLine(raw);
        return mCommand.Text.empty() ? "expected 'text STRING'" : "";
    }

    std::string FileName(const std::string& raw) {
        mCommand.Op = ScriptOp::Screenshot;
        mCommand.Text = RestOfLine(raw);
        while (!mCommand.Text.empty() && mCommand.Text.front() == ' ') mCommand.Text.erase(0, 1);
        return mCommand.Text.empty() ? "expected 'screenshot FILE'" : "";
    }

    std::string Bare(ScriptOp op) {
        if (auto e = Count(0, "dump"); !e.empty()) return e;
        mCommand.Op = op;
        return "";
    }

    // --- exact input and the run's settings, as recordings write them

    std::string OneFrame() {
        if (auto e = Count(1, "frame SECONDS"); !e.empty()) return e;
        mCommand.Op = ScriptOp::Frame;
        int unused = 0;
        if (auto e = Script::ReadSeconds(mWords[1], mCommand.Seconds, unused); !e.empty()) return e;
        // One frame whatever its length: 'frame 0.5' lasts 0.5 seconds but counts 1, not the 30
        // that ReadSeconds works out.
        mCommand.Frames = 1;
        return "";
    }

    std::string ExactPointer() {
        if (auto e = Count(3, "pointer down|move|up X Y"); !e.empty()) return e;
        const std::string& what = mWords[1];
        if (what == "down")
            mCommand.Op = ScriptOp::PointerDown;
        else if (what == "move")
            mCommand.Op = ScriptOp::PointerMove;
        else if (what == "up")
            mCommand.Op = ScriptOp::PointerUp;
        else
            return "expected 'pointer down|move|up X Y'";
        // Taken as they are, without the division by the reference size that Coordinate does, so
        // From holds pixels here and not fractions; a '%' is refused.
        for (int i = 0; i < 2; ++i) {
            const std::string& word = mWords[static_cast<std::size_t>(i) + 2];
            const auto v = Number(word);
            if (!v) return "'" + word + "' is not a number";
            (i == 0 ? mCommand.From.x : mCommand.From.y) = *v;
        }
        mCommand.To = mCommand.From;
        return "";
    }

    // Two digits make a byte, so '4142' gives 'AB'. Unlike TypedText, this keeps spaces at the
    // end.
    std::string TextBytes() {
        if (auto e = Count(1, "textbytes HEX"); !e.empty()) return e;
        const std::string& hex = mWords[1];
        if (hex.size() % 2 != 0) return "'" + hex + "' is not an even number of hexadecimal digits";
        std::string bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            unsigned value = 0;
            const auto [ptr, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
            // from_chars stops at the first bad character, so the end must be checked too: '4g'
            // reads as 4 but uses one of its two characters.
            if (ec != std::errc() || ptr != hex.data() + i + 2) return "'" + hex + "' is not hexadecimal";
            bytes.push_back(static_cast<char>(value));
        }
        mCommand.Op = ScriptOp::Text;
        mCommand.Text = bytes;
        return "";
    }

    // Both ends are allowed. The bounds are cast to int only for the message, where to_string
    // would print 16384.000000; `out` stays as it was on an error.
    std::string Bounded(const std::string& word, float low, float high, float& out) {
        const auto v = Number(word);
        if (!v) return "'" + word + "' is not a number";
        if (*v < low || *v > high)
            return "'" + word + "' is not from " + std::to_string(static_cast<int>(low)) + " to " +
                   std::to_string(static_cast<int>(high));
        out = *v;
        return "";
    }

    std::string ScreenSize() {
        if (auto e = Count(2, "screen WIDTH HEIGHT"); !e.empty()) return e;
        mCommand.Op = ScriptOp::Screen;
        for (std::size_t i = 0; i < 2; ++i) {
            // A minimised window can be 0 pixels high; recordings write what the window was.
            if (auto e = Bounded(mWords[i + 1], 0, 16384, mCommand.Values[i]); !e.empty()) return e;
            // Start casts these to int, so a fraction such as 800.5 is refused here and not cut
            // off there.
            if (mCommand.Values[i] != std::floor(mCommand.Values[i]))
                return "'" + mWords[i + 1] + "' is not whole";
        }
        return "";
    }

    std::string ScreenDpi() {
        if (auto e = Count(1, "dpi N"); !e.empty()) return e;
        mCommand.Op = ScriptOp::Dpi;
        // Wider than --dpi's bounds: a recording writes whatever the window reported.
        if (auto e = Bounded(mWords[1], 0, 100000, mCommand.Values[0]); !e.empty()) return e;
        // Bounded lets its lower end through, so zero needs a check of its own.
        return mCommand.Values[0] > 0 ? "" : "the dots per inch must be above 0";
    }

    std::string SafeArea() {
        if (auto e = Count(1, "safe-area X,Y,W,H"); !e.empty()) return e;
        mCommand.Op = ScriptOp::SafeArea;
        std::istringstream parts(mWords[1]);
        std::size_t n = 0;
        for (std::string part; std::getline(parts, part, ',');) {
            // Checked before the value is stored, since a fifth part would land past the end of
            // the four Values.
            if (n == 4) return "expected 'safe-area X,Y,W,H'";
            if (auto e = Bounded(part, 0, 16384, mCommand.Values[n]); !e.empty()) return e;
            ++n;
        }
        if (n != 4) return "expected 'safe-area X,Y,W,H'";
        return "";
    }

    std::string Seed() {
        if (auto e = Count(1, "seed N"); !e.empty()) return e;
        mCommand.Op = ScriptOp::Seed;
        const std::string& word = mWords[1];
        // The seed is unsigned, so from_chars refuses a minus sign as well as a number over 64
        // bits.
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), mCommand.Seed);
        return ec == std::errc() && ptr == word.data() + word.size() ? "" : "'" + word + "' is not a seed";
    }

    std::string Mechanic() {
        if (auto e = Count(1, "mechanic M"); !e.empty()) return e;
        mCommand.Op = ScriptOp::Mechanic;
        mCommand.Text = mWords[1];
        const std::string& m = mCommand.Text;
        return m == "swipe" || m == "tap" || m == "tap-on-time" || m == "other"
                   ? ""
                   : "unknown mechanic '" + m + "' (swipe, tap, tap-on-time or other)";
    }

    std::string Digest() {
        if (auto e = Count(1, "data-digest HEX"); !e.empty()) return e;
        mCommand.Op = ScriptOp::DataDigest;
        mCommand.Text = mWords[1];
        const bool hex = mCommand.Text.size() == 16 &&
                         mCommand.Text.find_first_not_of("0123456789abcdef") == std::string::npos;
        return hex ? "" : "'" + mCommand.Text + "' is not 16 lower-case hexadecimal digits";
    }

    std::vector<std::string> mWords;
    // The caller's object. It may be half filled when Run returns an error, and Parse then drops
    // it.
    ScriptCommand& mCommand;
};

std::string TooLong(const std::string& word) {
    return "'" + word + "' is longer than a day (at most " +
           std::to_string(Script::MAX_FRAMES / Script::FRAMES_PER_SECOND) + " seconds, " +
           std::to_string(Script::MAX_FRAMES) + " frames)";
}

std::string Negative(const std::string& word) {
    return "'" + word + "' cannot be negative";
}

}  // namespace

// Rounds to the nearest frame, so very short times can vanish: 0.01 seconds is 0.6 and becomes 1
// frame, 0.008 is 0.48 and becomes 0.
int Script::SecondsToFrames(double seconds) {
    return static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND));
}

std::string Script::ReadSeconds(const std::string& word, double& seconds, int& frames) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = platform::FromChars(word.data(), end, value);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return "'" + word + "' is not a number of seconds";
    // Out of range: far too big, or too small to matter; strtod says which, with its sign.
    if (ec == std::errc::result_out_of_range) {
        value = std::strtod(word.c_str(), nullptr);
        // Overflow gives an infinity, which is refused; a number such as 1e-400 comes back as
        // about zero and goes on to the checks below.
        if (std::isinf(value)) return value < 0 ? Negative(word) : TooLong(word);
    }
    if (!std::isfinite(value)) return "'" + word + "' is not a finite number";
    if (value < 0) return Negative(word);
    // The half frame matches the rounding: 86400.005 seconds are 5184000.3 frames and round down
    // to the limit, while 86400.01 are 5184000.6 and would round past it.
    if (value * FRAMES_PER_SECOND >= static_cast<double>(MAX_FRAMES) + 0.5) return TooLong(word);
    seconds = value;
    frames = SecondsToFrames(value);
    return "";
}

std::string Script::ReadFrameCount(const std::string& word, int& frames) {
    long long value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return "'" + word + "' is not a whole number of frames";
    // The value is of no use after an overflow, so the sign is read from the word.
    if (ec == std::errc::result_out_of_range) return word[0] == '-' ? Negative(word) : TooLong(word);
    if (value < 0) return Negative(word);
    if (value > MAX_FRAMES) return TooLong(word);
    frames = static_cast<int>(value);
    return "";
}

std::optional<Script> Script::Parse(const std::string& text, ScriptError& error) {
    Script script;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        // A '#' counts only at the start of the first word; after 'tap 10 20' it is one more word
        // and breaks the count.
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand command;
        command.Line = lineNumber;
        const std::string problem = LineParser(line, command).Run(line);
        if (!problem.empty()) {
            error = {lineNumber, problem + ": " + line};
            return std::nullopt;
        }
        // The seed and the mechanic are fixed when the run starts.
        const bool startOnly = command.Op == ScriptOp::Seed || command.Op == ScriptOp::Mechanic ||
                               command.Op == ScriptOp::DataDigest;
        // `command` is not in the list yet, so this sums only what came before. 'wait 0' adds
        // nothing, and a seed may still follow it.
        if (startOnly && script.FrameLength() > 0) {
            error = {lineNumber,
                     "'" + words[0] + "' must come before the first command that takes time: " + line};
            return std::nullopt;
        }
        script.mCommands.push_back(command);
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, ScriptError& error) {
    // Read as every other file the program is handed: a FIFO, a device or a huge file is refused
    // instead of blocking the start or filling the memory.
    std::string text, reason;
    if (platform::RegularFile::Read(path, text, &reason, MAX_FILE_BYTES) != platform::RegularFile::Outcome::Read) {
        error = {0, "cannot read the script file: it " + reason};
        return std::nullopt;
    }
    return Parse(text, error);
}

// The sum is wider than the int of each command: 415 waits of a full day already exceed 2147483647
// frames.
long long Script::FrameLength() const {
    long long frames = 0;
    for (const ScriptCommand& c : mCommands) frames += c.Frames;
    return frames;
}

// When a setting is repeated before time passes, the last one wins.
ScriptStart Script::Start() const {
    ScriptStart start;
    for (const ScriptCommand& c : mCommands) {
        // The length decides, not the kind of command, so 'frames 0' or a press does not end the
        // opening part.
        if (c.Frames > 0) break;
        switch (c.Op) {
            case ScriptOp::Seed:
                start.Seed = c.Seed;
                break;
            case ScriptOp::Mechanic:
                start.Mechanic = c.Text;
                break;
            case ScriptOp::DataDigest:
                start.DataDigest = c.Text;
                break;
            case ScriptOp::Screen:
                start.Size = std::array<int, 2>{static_cast<int>(c.Values[0]), static_cast<int>(c.Values[1])};
                break;
            case ScriptOp::Dpi:
                start.Dpi = c.Values[0];
                break;
            case ScriptOp::SafeArea:
                start.SafeArea = c.Values;
                break;
            default:
                break;
        }
    }
    return start;
}

// Looks through the whole list, as a screenshot may come after time has passed, where Start no
// longer looks.
bool Script::HasScreenshots() const {
    for (const ScriptCommand& c : mCommands)
        if (c.Op == ScriptOp::Screenshot) return true;
    return false;
}

}  // namespace app
