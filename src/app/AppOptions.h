#pragma once
// The command line of the dollclub program.
//
//   dollclub [OPTIONS]                      play (a window when there is a display, else headless)
//   dollclub prefs list|get KEY|set KEY VALUE|...   read or change the saved preferences
//
// Options (a value may also follow '=', as in --seed=7):
//   --headless            no window: the virtual clock at 60 frames a second, nothing sleeps
//   --script FILE         play the input script (see Script.h)
//   --dump                print the game state as a line of JSON when the run ends
//   --screenshot FILE     write a PNG of the frame at --time, else after the script, else at the end
//   --time SECONDS        when --screenshot is taken
//   --frames N            run N frames (headless: then stop; window: then close)
//   --seconds S           run S seconds (as frames at 60 a second)
//   --size WxH            screen size in pixels (default 540x960)
//   --data-dir DIR        where saved data lives
//   --remote-config FILE  remote configuration values (JSON)
//   --seed N              seed of the game's random numbers
//   --demo                play the renderer's demo scene instead of the game
//   --stats               at the end, print what the frames cost (FrameStats) on the error stream
//   --help, --version
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr std::uint64_t DEFAULT_SEED = 0x5eed;

    enum class Command { Run, Help, Version, Prefs };
    Command Action = Command::Run;
    std::vector<std::string> PrefsArgs;  // the words after "prefs"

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
    std::uint64_t Seed = DEFAULT_SEED;
    bool Demo = false;
    bool Stats = false;

    // Fills `out` from the words after the program name; false with a message in `error`.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
    static const char* Version();
};

}  // namespace app
