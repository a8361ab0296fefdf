/*
 * Turns the words after the program name into an AppOptions, or into false with one message in
 * `error`. Parse resets `out` and looks at the first word: prefs and levels keep their remaining
 * words unread, and icon goes to ParseIcon, which hands the words after its file name back to
 * Parse and then sets the portrait's values on top. Other command lines run through one loop over
 * two tables, plain flags and options with a value, whose setters write straight into `out`. A
 * failure can therefore leave `out` half filled, and it is meant to be used only after true.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <type_traits>

#include "script/Script.h"
#include "app/Version.h"
#include "platform/util/FloatChars.h"

namespace app {

namespace {

// Accepts the text only when the number fills it completely. `out` may be written even when the
// answer is false, so callers that must keep an old value parse into a local first.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>) {
        read = platform::FromChars(text.data(), text.data() + text.size(), out);
    } else {
        read = std::from_chars(text.data(), text.data() + text.size(), out);
    }
    const auto [ptr, ec] = read;
    // The error code catches text without a number and values too large for T; the pointer catches
    // leftovers. "12px" reads 12 but stops at 'p', so it is refused.
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "540x960" splits at index 3 into 540 and 960. Only the first 'x' splits, so "540x960x2" leaves
// "960x2" for the height and fails there. Both sides must be 16 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 16 &&
           height >= 16 && width <= 8192 && height <= 8192;
}

// "X,Y,W,H": four finite numbers, none negative, the width and height above 0.
bool ParseSafeArea(const std::string& text, std::array<float, 4>& out) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t comma = text.find(',', start);
        const bool last = i + 1 == out.size();
        // A comma must follow each piece but the last. "0,0,540" fails at the third piece, which
        // has no comma after it, and "0,0,9,9,1" at the fourth, which has one.
        if (last != (comma == std::string::npos)) return false;
        const std::string piece = text.substr(start, last ? std::string::npos : comma - start);
        // The finite test has to be there: a NaN compares false with both bounds and would pass
        // them.
        if (!ParseNumber(piece, out[i]) || !std::isfinite(out[i]) || out[i] < 0 || out[i] > 8192)
            return false;
        // After the last piece `comma` is npos and this wraps to 0, which does no harm because the
        // loop ends there.
        start = comma + 1;
    }
    // The corner may lie at 0, but an area without width or height is refused.
    return out[2] > 0 && out[3] > 0;
}

}  // namespace

// "icon SIZE FILE [OPTIONS]": the options of a run (--content-dir, --seed ...) and then what makes it
// the portrait: headless, a square screen, the picture written once she has settled.
bool AppOptions::ParseIcon(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    int size = 0;
    // The count is tested first because the later tests index args[1] and args[2]; args[0] is the
    // word "icon" itself.
    if (args.size() < 3 || !ParseNumber(args[1], size) || size < MIN_ICON_SIZE || size > MAX_ICON_SIZE ||
        args[2].empty()) {
        error = "icon needs a size (" + std::to_string(MIN_ICON_SIZE) + " to " + std::to_string(MAX_ICON_SIZE) +
                " pixels) and a PNG file: dollclub icon SIZE FILE";
        return false;
    }
    // Parse resets `out`, so the portrait's own values can only be set after this call.
    if (!Parse(std::vector<std::string>(args.begin() + 3, args.end()), out, error)) return false;
    // The Action test also turns away --help, --version and a nested prefs or levels, since those
    // change the command.
    if (out.Action != Command::Run || out.Demo || out.Autoplay || !out.ScriptFile.empty()) {
        error = "icon takes only the options of where content is (--content-dir, --seed)";
        return false;
    }
    out.Portrait = true;
    out.Headless = true;
    out.Width = out.Height = size;
    out.ScreenshotFile = args[2];
    // A --time among the options is dropped and Frames replaces any --frames or --seconds, so the
    // picture is due at the end of the 40 portrait frames, two thirds of a second at 60 a second.
    out.ScreenshotTime.reset();
    out.Frames = PORTRAIT_FRAMES;
    return true;
}

// The version is the build's project version (one place: the top CMakeLists.txt).
const char* AppOptions::Version() {
    // The two literals are joined while compiling, so DOLLCLUB_VERSION has to be a quoted string.
    return "dollclub " DOLLCLUB_VERSION;
}

const char* AppOptions::Usage() {
    // The limits and defaults in this text are typed by hand: a change to MIN_DPI, MAX_DPI,
    // MAX_LEVELS or the default size in AppOptions.h must be repeated here.
    return "Usage: dollclub [OPTIONS]\n"
           "       dollclub prefs list | get KEY | set KEY VALUE | set-int KEY VALUE | set-string KEY VALUE "
           "|\n"
           "                      delete KEY | help\n"
           "       dollclub levels check | list [--content-dir DIR]\n"
           "       dollclub levels render DIR [--content-dir DIR]\n"
           "       dollclub icon SIZE FILE [--content-dir DIR]\n"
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
           "                        (--time, --frames, --seconds: 0 to one day, 5184000 frames)\n"
           "  --size WxH            screen size in pixels (default 540x960)\n"
           "  --data-dir DIR        where saved data lives (window default: $XDG_DATA_HOME/dollclub;\n"
           "                        headless without it nothing is read or saved)\n"
           "  --remote-config FILE  remote configuration values as a JSON object\n"
           "  --content-dir DIR     where the game's data files are (default: found beside the program)\n"
           "  --ads FILE            how the test ad network behaves (load times, availability, outcome)\n"
           "  --dpi N               the screen's dots per inch, 50 to 2000 (the banner's height)\n"
           "  --safe-area X,Y,W,H   the screen's safe area in pixels from the bottom-left (default: all)\n"
           "  --seed N              seed of the random numbers (same seed and script: same run)\n"
           "  --mechanic M          how a run is started and played, for this run: swipe, tap,\n"
           "                        tap-on-time or other (default: content/game-options.json)\n"
           "  --record FILE         write the whole run (every frame's time and input) as a script that\n"
           "                        replays it exactly: --headless --script FILE on a copy of the data folder\n"
           "  --watch               when the level's files change on disk, check them and rebuild the level\n"
           "                        in place (the run restarts; a file with a problem is shown, not used)\n"
           "  --demo                play the renderer's demo scene instead of the game\n"
           "  --autoplay            the game plays itself: starts runs, steers, takes the reward, walks the\n"
           "                        club to the next run (headless without --levels: one level)\n"
           "  --levels N            with --autoplay (only): stop after N completed levels (1 to 10000)\n"
           "  --stats               at the end, print the start-up time and what a frame costs\n"
           "  --whole-frames        draw every frame whole (a window otherwise draws again only what changed)\n"
           "  --help                this text\n"
           "  --version             the program's version\n"
           "\n"
           "Exit status: 0 done (also after INT or TERM headless), 1 a screenshot or the recording was not\n"
           "written, the content folder is missing or autoplay gave up (prefs: no such key, or the store\n"
           "failed; levels: a level file has problems), 2 bad options or a bad script.\n";
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    // Starting from the defaults keeps values of an earlier call out of the result.
    out = AppOptions{};
    // A command word counts only in first place. In "--dump prefs" the loop below meets "prefs"
    // and reports an unknown option.
    if (!args.empty() && args[0] == "prefs") {
        out.Action = Command::Prefs;
        out.PrefsArgs.assign(args.begin() + 1, args.end());
        // The prefs tool takes --data-dir before its words: "prefs --data-dir D list".
        if (out.PrefsArgs.size() >= 2 && out.PrefsArgs[0] == "--data-dir") {
            // "prefs --data-dir D list" leaves DataDir as D and PrefsArgs as just "list". The form
            // with '=' is not split here and stays among the words.
            out.DataDir = out.PrefsArgs[1];
            out.PrefsArgs.erase(out.PrefsArgs.begin(), out.PrefsArgs.begin() + 2);
        }
        return true;
    }
    if (!args.empty() && args[0] == "levels") {
        out.Action = Command::Levels;
        // The words are kept unread, so a --content-dir among them does not reach out.ContentDir.
        out.LevelsArgs.assign(args.begin() + 1, args.end());
        return true;
    }

    if (!args.empty() && args[0] == "icon") return ParseIcon(args, out, error);

    using Setter = std::function<bool(const std::string&)>;
    std::string detail;  // what a setter found wrong, when it says more than "bad value"
    // Each setter stores its value and answers whether it was acceptable. The lambdas hold
    // references to `out` and `detail`, so the table must not outlive this call.
    const std::map<std::string, Setter> valued = {
        {"--script",
         [&](const std::string& v) {
             // "--script=" arrives as an empty value and is refused, because an empty name is how
             // AppOptions says that the option was not given. The other file and folder options do
             // the same.
             out.ScriptFile = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             out.ScreenshotFile = v;
             return !v.empty();
         }},
        // Lengths of time share the script's bound (a day of frames) and its words for a bad one.
        {"--time",
         [&](const std::string& v) {
             double t = 0;
             int unused = 0;
             // ReadSeconds yields both the seconds and a frame count; --time keeps the first and
             // --seconds the second.
             detail = Script::ReadSeconds(v, t, unused);
             if (detail.empty()) out.ScreenshotTime = t;
             return detail.empty();
         }},
        {"--frames",
         [&](const std::string& v) {
             int n = 0;
             detail = Script::ReadFrameCount(v, n);
             if (detail.empty()) out.Frames = n;
             return detail.empty();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double unused = 0;
             int n = 0;
             detail = Script::ReadSeconds(v, unused, n);
             // Shares Frames with --frames, so of the two the one given later wins.
             if (detail.empty()) out.Frames = n;
             return detail.empty();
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
        {"--content-dir",
         [&](const std::string& v) {
             out.ContentDir = v;
             return !v.empty();
         }},
        {"--mechanic",
         [&](const std::string& v) {
             out.Mechanic = v;
             // The words are matched exactly, so "Swipe" is refused.
             return v == "swipe" || v == "tap" || v == "tap-on-time" || v == "other";
         }},
        {"--record",
         [&](const std::string& v) {
             out.RecordFile = v;
             return !v.empty();
         }},
        {"--ads",
         [&](const std::string& v) {
             out.AdsFile = v;
             return !v.empty();
         }},
        {"--dpi",
         [&](const std::string& v) {
             float dpi = 0;
             // Written as a negated range so that a NaN, which fails both comparisons, is refused
             // too.
             if (!ParseNumber(v, dpi) || !(dpi >= MIN_DPI && dpi <= MAX_DPI)) return false;
             out.Dpi = dpi;
             return true;
         }},
        {"--levels",
         [&](const std::string& v) {
             int n = 0;
             // 0 is refused because Levels uses it for "not given".
             if (!ParseNumber(v, n) || n < 1 || n > MAX_LEVELS) return false;
             out.Levels = n;
             return true;
         }},
        {"--safe-area",
         [&](const std::string& v) {
             std::array<float, 4> area{};
             if (!ParseSafeArea(v, area)) return false;
             out.SafeArea = area;
             return true;
         }},
    };
    // --help and --version only set Action and the loop goes on, so a bad option after them still
    // fails, and the later of the two wins.
    const std::map<std::string, std::function<void()>> flags = {
        {"--headless", [&] { out.Headless = true; }}, {"--dump", [&] { out.Dump = true; }},
        {"--demo", [&] { out.Demo = true; }},         {"--watch", [&] { out.Watch = true; }},         {"--help", [&] { out.Action = Command::Help; }},
        {"-h", [&] { out.Action = Command::Help; }},  {"--version", [&] { out.Action = Command::Version; }},
        {"--stats", [&] { out.Stats = true; }},
        {"--whole-frames", [&] { out.WholeFrames = true; }},
        {"--autoplay", [&] { out.Autoplay = true; }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only words starting with "--" are split, at the first '='. "--script=a=b.txt" gives the
        // name "--script" and the value "a=b.txt".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // A flag with an inline value skips this branch and is not in the other table either, so
        // "--dump=1" ends as an unknown option.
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
            // The next word is the value whatever it looks like, even one that begins with "--";
            // the increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        if (!v->second(value)) {
            // `detail` holds words only when one of the time or frame setters has just failed,
            // since a success leaves it empty.
            error = "bad value '" + value + "' for " + name + (detail.empty() ? "" : ": " + detail);
            return false;
        }
    }
    // Without the bot nothing completes levels on its own, so the count would never be reached.
    if (out.Levels > 0 && !out.Autoplay) {
        // Tested after the loop, so --levels may stand before or after --autoplay.
        error = "--levels counts the levels --autoplay completes; it needs --autoplay";
        return false;
    }
    return true;
}

}  // namespace app
