#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "app/Script.h"

namespace app {

namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 16 &&
           height >= 16 && width <= 8192 && height <= 8192;
}

}  // namespace

const char* AppOptions::Version() {
    return "dollclub 0.1.0";
}

const char* AppOptions::Usage() {
    return "Usage: dollclub [OPTIONS]\n"
           "       dollclub prefs list | get KEY | set KEY VALUE | set-int KEY VALUE | set-string KEY VALUE "
           "|\n"
           "                      delete KEY | help\n"
           "\n"
           "Plays Doll Club in a portrait window (the mouse is the finger; Esc quits). Without a display\n"
           "it runs headless.\n"
           "\n"
           "  --headless            no window: a virtual clock at 60 frames a second, nothing sleeps\n"
           "  --script FILE         play an input script (press, drag, tap, wait, key, dump, ...)\n"
           "  --dump                print the game state as one line of JSON when the run ends\n"
           "  --screenshot FILE     write a PNG of the frame at --time, else after the script, else at the "
           "end\n"
           "  --time SECONDS        when to take --screenshot\n"
           "  --frames N            run N frames, then stop\n"
           "  --seconds S           run S seconds (frames at 60 a second), then stop\n"
           "  --size WxH            screen size in pixels (default 540x960)\n"
           "  --data-dir DIR        where saved data lives (default $XDG_DATA_HOME/dollclub)\n"
           "  --remote-config FILE  remote configuration values as a JSON object\n"
           "  --seed N              seed of the random numbers (same seed and script: same run)\n"
           "  --demo                play the renderer's demo scene instead of the game\n"
           "  --stats               at the end, print the start-up time and what a frame costs\n"
           "  --help                this text\n"
           "  --version             the program's version\n"
           "\n"
           "Exit status: 0 done, 1 a screenshot was not written (prefs: no such key, or the store failed),\n"
           "2 bad options or a bad script.\n";
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    out = AppOptions{};
    if (!args.empty() && args[0] == "prefs") {
        out.Action = Command::Prefs;
        out.PrefsArgs.assign(args.begin() + 1, args.end());
        // The prefs tool takes --data-dir before its words: "prefs --data-dir D list".
        if (out.PrefsArgs.size() >= 2 && out.PrefsArgs[0] == "--data-dir") {
            out.DataDir = out.PrefsArgs[1];
            out.PrefsArgs.erase(out.PrefsArgs.begin(), out.PrefsArgs.begin() + 2);
        }
        return true;
    }

    using Setter = std::function<bool(const std::string&)>;
    const std::map<std::string, Setter> valued = {
        {"--script",
         [&](const std::string& v) {
             out.ScriptFile = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             out.ScreenshotFile = v;
             return !v.empty();
         }},
        {"--time",
         [&](const std::string& v) {
             double t = 0;
             if (!ParseNumber(v, t) || !std::isfinite(t) || t < 0) return false;
             out.ScreenshotTime = t;
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             long long n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             out.Frames = n;
             return true;
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0 || s > 7 * 24 * 3600) return false;
             out.Frames = Script::SecondsToFrames(s);
             return true;
         }},
        {"--size", [&](const std::string& v) { return ParseSize(v, out.Width, out.Height); }},
        {"--data-dir",
         [&](const std::string& v) {
             out.DataDir = v;
             return !v.empty();
         }},
        {"--remote-config",
         [&](const std::string& v) {
             out.RemoteConfigFile = v;
             return !v.empty();
         }},
        {"--seed", [&](const std::string& v) { return ParseNumber(v, out.Seed); }},
    };
    const std::map<std::string, std::function<void()>> flags = {
        {"--headless", [&] { out.Headless = true; }}, {"--dump", [&] { out.Dump = true; }},
        {"--demo", [&] { out.Demo = true; }},         {"--help", [&] { out.Action = Command::Help; }},
        {"-h", [&] { out.Action = Command::Help; }},  {"--version", [&] { out.Action = Command::Version; }},
        {"--stats", [&] { out.Stats = true; }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (auto f = flags.find(name); f != flags.end() && !inlineValue) {
            f->second();
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (!v->second(value)) {
            error = "bad value '" + value + "' for " + name;
            return false;
        }
    }
    return true;
}

}  // namespace app
