#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/Key.h"

namespace app {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<float> Number(const std::string& word) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Parses one line into `command`; returns an empty string or what is wrong.
class LineParser {
public:
    LineParser(const std::string& line, ScriptCommand& command) : mWords(Words(line)), mCommand(command) {}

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
        return "unknown command '" + name + "'";
    }

private:
    std::string Count(std::size_t expected, const char* usage) {
        return mWords.size() == expected + 1 ? "" : std::string("expected '") + usage + "'";
    }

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

    std::string KeyName(ScriptOp op) {
        const std::string usage = mWords[0] + " NAME";
        if (auto e = Count(1, usage.c_str()); !e.empty()) return e;
        if (!platform::KeyFromName(mWords[1])) return "unknown key '" + mWords[1] + "'";
        mCommand.Op = op;
        mCommand.Text = mWords[1];
        mCommand.Frames = op == ScriptOp::Key ? 1 : 0;
        return "";
    }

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

    std::vector<std::string> mWords;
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

int Script::SecondsToFrames(double seconds) {
    return static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND));
}

std::string Script::ReadSeconds(const std::string& word, double& seconds, int& frames) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return "'" + word + "' is not a number of seconds";
    // Out of range: far too big, or too small to matter; strtod says which, with its sign.
    if (ec == std::errc::result_out_of_range) {
        value = std::strtod(word.c_str(), nullptr);
        if (std::isinf(value)) return value < 0 ? Negative(word) : TooLong(word);
    }
    if (!std::isfinite(value)) return "'" + word + "' is not a finite number";
    if (value < 0) return Negative(word);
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
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand command;
        command.Line = lineNumber;
        const std::string problem = LineParser(line, command).Run(line);
        if (!problem.empty()) {
            error = {lineNumber, problem + ": " + line};
            return std::nullopt;
        }
        script.mCommands.push_back(command);
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, ScriptError& error) {
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    if (!file || std::filesystem::is_directory(path, ignored)) {
        error = {0, "cannot read the script file"};
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = {0, "cannot read the script file"};
        return std::nullopt;
    }
    return Parse(text.str(), error);
}

long long Script::FrameLength() const {
    long long frames = 0;
    for (const ScriptCommand& c : mCommands) frames += c.Frames;
    return frames;
}

bool Script::HasScreenshots() const {
    for (const ScriptCommand& c : mCommands)
        if (c.Op == ScriptOp::Screenshot) return true;
    return false;
}

}  // namespace app
