#pragma once
// The dollclub program: picks the front end (a window, or headless), runs the frame loop, and
// answers the command line (help, version, prefs, dumps, screenshots).
//
// Headless: a VirtualClock of 1/60 s, no window, no sleeping; the same options, seed and script
// give the same dumps, byte for byte. A headless run ends when the script is over (and the frame
// after it, when a screenshot is to be taken then), or after --frames / --seconds (a longer script
// is cut short there), or at the --time screenshot; with none of these it runs
// DEFAULT_HEADLESS_FRAMES. INT or TERM end it at the end of the frame under way (StopSignals), as
// the window's quit does. Without --data-dir it reads and saves nothing.
// --autoplay that gives up (a level that cannot be played) ends with a line why and status 1.
// Window: a RealClock at 60 frames a second until the window is closed, Esc, or --frames; while
// the window is minimised or hidden the game is suspended (WindowLoop). In a window that is not
// 9 : 16 the game keeps its portrait area with bars beside it (Letterbox).
// --record writes the run down (Recorder) in either front end; a script's start settings (seed,
// mechanic, screen) win over the options, so a recording replays with the settings it was made with.
// Before every frame the host gets BetweenFrames (--watch looks at the level files there).
// Screenshots headless are drawn with a hidden OpenGL context (SDL's offscreen driver when there
// is no display); if none can be made the run goes on and ends with status 1.
//
// One game per data folder: the folder is locked (DataFolderLock) for the run; a game that finds it
// held by another plays without saving (one line on `err`, the store's notice on screen).
// Settings: a run with a data folder applies the player's settings file there (SettingsFile) over
// the built-in settings before the game starts; every run starts from the built-in ones.
//
// Exit status: 0 done; 1 a screenshot was not written, the content folder is missing or autoplay
// gave up (for prefs: the key is missing or the store failed; for levels: a level file has
// problems); 2 bad options or a bad script.
//
// Lifetime: Run once. Afterwards the engine stays up (for checks) until the App is destroyed.
// Everything GL lives inside the App; output goes to the given streams (dumps and help on `out`,
// problems on `err`).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/Script.h"

namespace platform {
class DataFolderLock;
class DebugConsole;
class Engine;
struct ScreenInfo;
}  // namespace platform

namespace app {

class FrameStats;
class GameHost;
class GlWindow;
class Recorder;
class RenderSystem;
class ScriptBridge;
class ScriptPlayer;
class StopSignals;
class AutoplayBot;
class WindowInput;
class WindowLoop;

class App {
public:
    static constexpr long long DEFAULT_HEADLESS_FRAMES = 600;
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;

    using HostMaker = std::function<std::unique_ptr<GameHost>(const AppOptions&)>;

    // `makeHost` chooses the content (HostFactory's CreateHost when empty; tests pass their own).
    App(AppOptions options, std::ostream& out, std::ostream& err, HostMaker makeHost = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start, then Frame until it says the run is over, then Stop. The desktop's loop does that;
    // in the browser the page calls Frame once an animation frame.
    int Run();

    // Everything before the first frame. A status when the program is done already (help, a
    // command, bad options or script, no content), nothing when frames are to run.
    std::optional<int> Start();
    // Runs one frame (none while the page is hidden); false when the run is over.
    bool Frame();
    // After the last frame: stats, the dump, the recording; the exit status.
    int Stop();

    // In the browser the page calls the frames and nothing may block or sleep between them.
#ifdef __EMSCRIPTEN__
    static constexpr bool FRAMES_CALLED_BY_PAGE = true;
#else
    static constexpr bool FRAMES_CALLED_BY_PAGE = false;
#endif

    // Whether the run plays without a window (known after Start).
    bool Headless() const { return mHeadless; }

    // After Run: the engine the run used (null when it ended before starting one).
    platform::Engine* GetEngine() const { return mEngine.get(); }

private:
    int RunPrefs();
    // Finds the content folder for a game run; false (with a line on `err`) when it is missing.
    bool LocateContent();
    bool LoadScript();
    void ApplyScriptStart(const ScriptStart& start);
    // --record: opens the file (false with a line on `err`) and, at the end, closes it.
    bool OpenRecording();
    bool FinishRecording();
    void OpenFrontEnd();
    void SetUpEngine();
    // --safe-area over the whole screen (a line on `err` when it does not fit).
    void ApplySafeArea(platform::ScreenInfo& screen);
    // Takes the data folder for this game; why it saves nothing when another game holds it.
    std::optional<std::string> LockDataFolder(const std::filesystem::path& folder);
    bool StepOnce(long long frame);
    void FitScreenToWindow();
    void OpenDevices();
    bool HeadlessRunOver(long long framesRun) const;
    // --frames (or --seconds) was given and that many frames have run.
    bool FramesUsedUp(long long framesRun) const;
    bool ScreenshotDue(long long frame) const;
    void RequestCapture(const std::string& file);
    void PrintDump();
    void SetUpAutoplay();
    void DriveAutoplay();
    void DrawDebugConsole();

    AppOptions mOptions;
    HostMaker mMakeHost;
    std::ostream& mOut;
    std::ostream& mErr;
    std::optional<Script> mScript;
    bool mHeadless = false;
    bool mScreenshotsImpossible = false;
    int mFailedCaptures = 0;
    long long mScriptDoneAt = -1;  // frames run when the script was over
    bool mScreenshotTaken = false;
    long long mFramesStarted = 0;
    std::filesystem::path mContentFolder;
    std::string mScriptDataDigest;  // the data folder a recording started from (empty: not said)

    std::unique_ptr<platform::DataFolderLock> mDataFolderLock;  // held while the frames run
    // Declared in the order they are needed; destroyed in reverse (see ~App).
    std::unique_ptr<GlWindow> mWindow;
    std::unique_ptr<platform::Engine> mEngine;
    std::unique_ptr<GameHost> mHost;
    std::unique_ptr<RenderSystem> mRender;
    std::unique_ptr<ScriptBridge> mScriptBridge;
    std::unique_ptr<ScriptPlayer> mPlayer;
    std::unique_ptr<Recorder> mRecorder;
    std::unique_ptr<ScriptBridge> mBotBridge;  // --autoplay's own input path
    std::unique_ptr<AutoplayBot> mBot;
    std::unique_ptr<WindowInput> mWindowInput;
    std::unique_ptr<WindowLoop> mLoop;
    std::unique_ptr<FrameStats> mFrameStats;
    std::unique_ptr<StopSignals> mStopSignals;  // headless only
    std::unique_ptr<platform::DebugConsole> mConsole;
    bool mConsoleOpened = false;
    bool mDevicesOpened = false;
};

}  // namespace app
