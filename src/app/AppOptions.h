#pragma once
// The command line of the dollclub program.
//
//   dollclub [OPTIONS]                      play (a window when there is a display, else headless)
//   dollclub prefs list|get KEY|set KEY VALUE|...   read or change the saved preferences
//   dollclub levels check|list|render ...         check, list or draw the level files (LevelsCommand.h)
//   dollclub icon SIZE FILE [OPTIONS]       draw the game's icon, SIZE x SIZE pixels (PortraitHost.h)
//
// Options (a value may also follow '=', as in --seed=7):
//   --headless            no window: the virtual clock at 60 frames a second, nothing sleeps
//   --script FILE         play the input script (see Script.h)
//   --dump                print the game state as a line of JSON when the run ends
//   --screenshot FILE     write a PNG of the frame at --time, else after the script, else at the end
//   --time SECONDS        when --screenshot is taken
//   --frames N            run N frames (headless: then stop; window: then close)
//   --seconds S           run S seconds (as frames at 60 a second)
//                         (--time, --frames and --seconds: 0 to one day, Script::MAX_FRAMES)
//   --size WxH            screen size in pixels (default 540x960)
//   --data-dir DIR        where saved data lives
//   --remote-config FILE  remote configuration values (JSON)
//   --content-dir DIR     where the game's data files are (default: found beside the program)
//   --ads FILE            how the test ad network behaves (JSON, see TestAdSettings)
//   --dpi N               the screen's dots per inch (MIN_DPI to MAX_DPI)
//   --safe-area X,Y,W,H   the screen's safe area in pixels from the bottom-left (default: all of it)
//   --seed N              seed of the game's random numbers
//   --mechanic M          the run's control mechanic for this run: swipe, tap, tap-on-time or other
//   --record FILE         write the run down as a script that replays it exactly (Recorder.h)
//   --watch               rebuild the level when its files change on disk (LevelFileWatcher.h)
//   --demo                play the renderer's demo scene instead of the game
//   --autoplay            the game plays itself (AutoplayBot), headless or in the window
//   --levels N            with --autoplay (refused without it): end after N completed levels (1 to 10000)
//   --stats               at the end, print what the frames cost (FrameStats) on the error stream
//   --whole-frames        the window draws every frame whole (RenderSystem::SetDrawParts off)
//   --help, --version
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr std::uint64_t DEFAULT_SEED = 0x5eed;

    enum class Command { Run, Help, Version, Prefs, Levels };
    Command Action = Command::Run;
    std::vector<std::string> PrefsArgs;  // the words after "prefs"
    std::vector<std::string> LevelsArgs;  // the words after "levels"

    bool Headless = false;
    std::string ScriptFile;
    bool Dump = false;
    std::string ScreenshotFile;
    std::optional<double> ScreenshotTime;
    std::optional<long long> Frames;  // from --frames or --seconds
    int Width = DEFAULT_WIDTH;
    int Height = DEFAULT_HEIGHT;
    std::string DataDir;
    std::string RemoteConfigFile;
    std::string ContentDir;  // empty: found relative to the program
    std::string AdsFile;
    static constexpr float MIN_DPI = 50.0f;
    static constexpr float MAX_DPI = 2000.0f;
    std::optional<float> Dpi;
    // x, y, width, height in pixels; checked against the screen when the run starts.
    std::optional<std::array<float, 4>> SafeArea;
    std::uint64_t Seed = DEFAULT_SEED;
    bool Demo = false;
    // `icon SIZE FILE`: a headless run of the doll's portrait that ends with its picture.
    bool Portrait = false;
    static constexpr int MIN_ICON_SIZE = 16;
    static constexpr int MAX_ICON_SIZE = 2048;
    // Frames before the icon's picture: the scene's loading and her pose's first steps, so she stands still.
    static constexpr int PORTRAIT_FRAMES = 40;
    std::string RecordFile;  // empty: no recording
    bool Watch = false;
    std::string Mechanic;  // empty: the game options' own
    bool Stats = false;
    bool WholeFrames = false;
    bool Autoplay = false;
    static constexpr int MAX_LEVELS = 10000;
    int Levels = 0;  // --levels; 0: not given

    // Fills `out` from the words after the program name; false with a message in `error`.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
    static const char* Version();

private:
    static bool ParseIcon(const std::vector<std::string>& args, AppOptions& out, std::string& error);
};

}  // namespace app
