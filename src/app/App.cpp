#include "app/App.h"

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "autoplay/AutoplayBot.h"
#include "render/FontAtlas.h"
#include "app/FrameStats.h"
#include "render/GlWindow.h"
#include "app/HostFactory.h"
#include "tools/LevelsCommand.h"
#include "script/Recorder.h"
#include "render/RenderSystem.h"
#include "script/ScriptBridge.h"
#include "script/ScriptPlayer.h"
#include "app/StateDump.h"
#include "app/StopSignals.h"
#include "app/WindowInput.h"
#include "app/WindowLoop.h"
#include "core/AttributionEventTokens.h"
#include "core/SettingsFile.h"
#include "platform/assets/ContentFolder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HapticsSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PrefsCommand.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/ui/DebugConsole.h"
#include "platform/ui/ImmediateButtons.h"
#include "services/AdsAppKey.h"

namespace app {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether a window can be shown, and if not why; SDL itself would quietly fall back to its
// offscreen driver, which shows nothing.
bool DisplayAvailable(std::string& reason) {
    if (App::FRAMES_CALLED_BY_PAGE) return true;  // the page's canvas
    const std::string driver = Env("SDL_VIDEODRIVER");
    if (!driver.empty()) {
        if (driver != "offscreen" && driver != "dummy") return true;
        reason = "SDL_VIDEODRIVER is '" + driver + "'";
        return false;
    }
    if (!Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty()) return true;
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

// The player's settings file over the built-in settings. Every run starts from the built-in
// tokens, so a run without a data folder (or without the file) has exactly those.
// Returns the ad application key the settings choose (AdsAppKey), for the host's ads.
std::string ApplySettings(const std::optional<std::filesystem::path>& dataFolder,
                          const std::filesystem::path& contentFolder) {
    AttributionEventTokens::ResetToDefaults();
    const SettingsFile settings = dataFolder ? SettingsFile::InFolder(*dataFolder) : SettingsFile{};
    if (const nlohmann::ordered_json* tokens = settings.Object(SettingsFile::ATTRIBUTION_TOKENS))
        AttributionEventTokens::Configure(tokens->dump());
    return Brevan::Ads::AdsAppKey::Read(settings, contentFolder);
}

}  // namespace

App::App(AppOptions options, std::ostream& out, std::ostream& err, HostMaker makeHost)
    : mOptions(std::move(options)),
      mMakeHost(makeHost ? std::move(makeHost) : HostMaker(CreateHost)),
      mOut(out),
      mErr(err) {}

App::~App() {
    if (mEngine && mRender) mEngine->RemoveSystem(*mRender);
    mRecorder.reset();
    mBot.reset();
    mBotBridge.reset();
    mPlayer.reset();
    mScriptBridge.reset();
    mLoop.reset();
    mWindowInput.reset();
    mConsole.reset();
    // The engine's scenes go before the GL objects and the ImGui context they may be drawn with;
    // the window (and its context) goes last.
    mEngine.reset();
    mHost.reset();
    mRender.reset();
    mWindow.reset();
    mDataFolderLock.reset();
}

int App::Run() {
    if (const std::optional<int> status = Start()) return *status;
    while (Frame()) {
    }
    return Stop();
}

std::optional<int> App::Start() {
    switch (mOptions.Action) {
        case AppOptions::Command::Help:
            mOut << AppOptions::Usage();
            return EXIT_OK;
        case AppOptions::Command::Version:
            mOut << AppOptions::Version() << "\n";
            return EXIT_OK;
        case AppOptions::Command::Prefs:
            return RunPrefs();
        case AppOptions::Command::Levels:
            return RunLevelsCommand(mOptions.LevelsArgs, mOut, mErr);
        case AppOptions::Command::Run:
            break;
    }
    if (!LoadScript()) return EXIT_USAGE;
    if (!LocateContent()) return EXIT_FAILED;
    if (!OpenRecording()) return EXIT_FAILED;
    OpenFrontEnd();
    // The window hears INT and TERM as its quit event; headless they end the run at a frame's end.
    // Made after the front end, whose SDL start-up puts its own handlers in place.
    if (mHeadless) mStopSignals = std::make_unique<StopSignals>();
    SetUpEngine();
    return std::nullopt;
}

int App::Stop() {
    if (mOptions.Stats) mFrameStats->Print(mErr);
    if (mOptions.Dump) PrintDump();
    const bool recordingFailed = !FinishRecording();
    // The run is over: the folder is free for the next game (the engine stays up only for checks).
    mDataFolderLock.reset();
    const bool screenshotsFailed = mFailedCaptures > 0 || (mRender && mRender->FailedCaptures() > 0);
    const bool botGaveUp = mBot && !mBot->GaveUp().empty();
    if (botGaveUp)
        mErr << "dollclub: autoplay gave up after " << mBot->Describe()["levelsCompleted"].dump()
             << " completed level(s): " << mBot->GaveUp() << "\n";
    return screenshotsFailed || recordingFailed || botGaveUp ? EXIT_FAILED : EXIT_OK;
}

int App::RunPrefs() {
    const auto folder = platform::DataFolder::Prepare(mOptions.DataDir);
    if (!folder) {
        mErr << "dollclub prefs: the data folder cannot be used (see the line above)\n";
        return EXIT_FAILED;
    }
    platform::SqlitePreferenceStore store(*folder / platform::SqlitePreferenceStore::DEFAULT_FILE_NAME);
    return platform::RunPrefsCommand(mOptions.PrefsArgs, store, mOut, mErr);
}

bool App::LocateContent() {
    if (mOptions.Demo) return true;  // the demo scene reads no data files
    std::string error;
    const auto folder = platform::ContentFolder::Locate(mOptions.ContentDir, error);
    if (!folder) {
        mErr << "dollclub: " << error << "\n";
        return false;
    }
    mContentFolder = *folder;
    return true;
}

bool App::LoadScript() {
    if (mOptions.ScriptFile.empty()) return true;
    ScriptError error;
    mScript = Script::Load(mOptions.ScriptFile, error);
    if (mScript) {
        ApplyScriptStart(mScript->Start());
        return true;
    }
    mErr << "dollclub: script " << mOptions.ScriptFile << ":" << error.Line << ": " << error.Message << "\n";
    return false;
}

// A script's start settings (a recording's seed, mechanic and screen) win over the options.
void App::ApplyScriptStart(const ScriptStart& start) {
    if (start.Seed) mOptions.Seed = *start.Seed;
    if (!start.Mechanic.empty()) mOptions.Mechanic = start.Mechanic;
    if (start.Size && (*start.Size)[0] >= 16 && (*start.Size)[1] >= 16) {
        mOptions.Width = (*start.Size)[0];
        mOptions.Height = (*start.Size)[1];
    }
    if (start.Dpi) mOptions.Dpi = *start.Dpi;
    if (start.SafeArea) mOptions.SafeArea = *start.SafeArea;
    mScriptDataDigest = start.DataDigest;
}

bool App::OpenRecording() {
    if (mOptions.RecordFile.empty()) return true;
    std::string error;
    mRecorder = Recorder::Open(mOptions.RecordFile, error);
    if (!mRecorder) mErr << "dollclub: " << error << "\n";
    return mRecorder != nullptr;
}

bool App::FinishRecording() {
    if (!mRecorder) return true;
    std::string error;
    if (mRecorder->Finish(error)) return true;
    mErr << "dollclub: " << error << "\n";
    return false;
}

void App::OpenFrontEnd() {
    mHeadless = mOptions.Headless;
    std::string reason;
    if (!mHeadless && !DisplayAvailable(reason)) {
        mErr << "dollclub: no display (" << reason << "); running headless\n";
        mHeadless = true;
    }
    std::unique_ptr<FontAtlas> fonts;
    if (!mHeadless) {
        // The fonts are rasterised while the window and its OpenGL context are made.
        fonts = std::make_unique<FontAtlas>(FontAtlas::Mode::OnWorkerThread);
        GlWindow::Settings settings;
        settings.Width = mOptions.Width;
        settings.Height = mOptions.Height;
        mWindow = GlWindow::Create(settings, reason);
        if (!mWindow) {
            mErr << "dollclub: no display (" << reason << "); running headless\n";
            mHeadless = true;
        }
    }
    const bool wantsPictures = !mOptions.ScreenshotFile.empty() || (mScript && mScript->HasScreenshots());
    if (mHeadless && wantsPictures) {
        // Without a display SDL's offscreen driver still gives an OpenGL context (Mesa, no X server).
        std::string unused;
        if (Env("SDL_VIDEODRIVER").empty() && !DisplayAvailable(unused))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        GlWindow::Settings settings;
        settings.Visible = false;
        settings.Width = mOptions.Width;
        settings.Height = mOptions.Height;
        mWindow = GlWindow::Create(settings, reason);
        if (!mWindow) {
            mErr << "dollclub: screenshots cannot be taken: " << reason << "\n";
            mScreenshotsImpossible = true;
        }
    }
    if (mWindow) {
        mRender = std::make_unique<RenderSystem>(
            *mWindow, mHeadless ? RenderSystem::Target::Offscreen : RenderSystem::Target::Window, mErr,
            std::move(fonts));
        if (!mRender->IsReady()) mErr << "dollclub: the renderer did not start fully (see the lines above)\n";
        if (mOptions.WholeFrames) mRender->SetDrawParts(false);
    }
}

void App::SetUpEngine() {
    std::unique_ptr<platform::FrameClock> clock;
    if (mHeadless) {
        clock = std::make_unique<platform::VirtualClock>(1.0 / Script::FRAMES_PER_SECOND);
    } else {
        clock = std::make_unique<platform::RealClock>();
    }
    if (mRecorder) clock = mRecorder->WrapClock(std::move(clock));
    mEngine = std::make_unique<platform::Engine>(std::move(clock), mOptions.Seed);
    platform::ScreenInfo& screen = mEngine->Screen();
    screen.Width = mOptions.Width;
    screen.Height = mOptions.Height;
    if (!mHeadless) {
        FitScreenToWindow();
        screen.Dpi = mWindow->Dpi();
        SDL_DisableScreenSaver();
        mWindowInput = std::make_unique<WindowInput>(*mEngine, *mWindow, mRender ? &mRender->Gui() : nullptr);
        WindowLoop::Hooks hooks;
        hooks.Input = [this](const SDL_Event& event) { return mWindowInput->Handle(event); };
        hooks.Resized = [this] { FitScreenToWindow(); };
        hooks.Present = [this] { mWindow->Swap(); };
        hooks.Uncovered = [this] {
            if (mRender) mRender->RedrawWhole();
        };
        mLoop = std::make_unique<WindowLoop>(*mEngine, WindowLoop::SdlEvents(), std::move(hooks),
                                             mWindow->IsMinimisedOrHidden(), !FRAMES_CALLED_BY_PAGE);
    }
    if (mOptions.Dpi) screen.Dpi = *mOptions.Dpi;
    ApplySafeArea(screen);
    mFrameStats = std::make_unique<FrameStats>();

    if (mScript) {
        mScriptBridge = std::make_unique<ScriptBridge>(
            *mEngine, [this] { PrintDump(); }, [this](const std::string& file) { RequestCapture(file); });
        mScriptBridge->InputNotTakenBy = [this] { return mHost->InputNotTaken(); };
        mPlayer = std::make_unique<ScriptPlayer>(*mScript, *mScriptBridge);
        if (mRecorder) {
            mScriptBridge->OnJoystick = [this](bool held, platform::Vector2 axes) {
                mRecorder->NoteJoystick(held, axes);
            };
            mScriptBridge->OnDump = [this] { mRecorder->NoteDump(); };
        }
    }
    platform::Input::Get(*mEngine);

    HostContext context;
    context.Headless = mHeadless;
    context.Seed = mOptions.Seed;
    context.Mechanic = mOptions.Mechanic;
    context.RemoteConfigFile = mOptions.RemoteConfigFile;
    context.ContentFolder = mContentFolder;
    context.AdsSettingsFile = mOptions.AdsFile;
    context.Watch = mOptions.Watch;
    if (!mOptions.DataDir.empty() || !mHeadless) {
        context.DataFolder = platform::DataFolder::Prepare(mOptions.DataDir);
        if (!context.DataFolder) mErr << "dollclub: nothing will be saved (the data folder cannot be used)\n";
        if (context.DataFolder && !mOptions.Demo) context.DataFolderShared = LockDataFolder(*context.DataFolder);
    } else if (!mOptions.Demo) {
        // Headless runs repeat exactly and never touch a player's saved game unless asked to.
        mErr << "dollclub: headless without --data-dir: no saved game is read and nothing is saved\n";
    }
    const bool digestWanted = mRecorder || !mScriptDataDigest.empty();
    const std::string dataDigest = digestWanted ? Recorder::DataDigest(context.DataFolder) : "";
    if (!mScriptDataDigest.empty() && dataDigest != mScriptDataDigest)
        mErr << "dollclub: the data folder is not the one the script was recorded from (digest " << dataDigest
             << ", recorded " << mScriptDataDigest << "); the run may go another way\n";
    context.AdAppKey = ApplySettings(context.DataFolder, mContentFolder);
    mHost = mMakeHost(mOptions);
    mHost->Start(*mEngine, context);
    if (mRecorder) mRecorder->Attach(*mEngine, mOptions, mContentFolder, context.DataFolder, dataDigest);
    SetUpAutoplay();
    if (mRender) {
        mConsole = std::make_unique<platform::DebugConsole>(*mEngine);
        mRender->DrawOverlay = [this](platform::Engine& engine) {
            DrawDebugConsole();
            // After the console, so the debug buttons start above its window.
            platform::ImmediateButtons::Of(engine).DrawWithImGui();
        };
        mEngine->AddSystem(*mRender);
    }
}

// A second game on the folder plays, but saves nothing: the player sees why on screen (the store's
// save problem) and here. Exiting instead would leave a window that closes before it says anything.
std::optional<std::string> App::LockDataFolder(const std::filesystem::path& folder) {
    std::string reason;
    switch (platform::DataFolderLock::Take(folder, mDataFolderLock, reason)) {
        case platform::DataFolderLock::Outcome::Taken:
            return std::nullopt;
        case platform::DataFolderLock::Outcome::HeldByAnother:
            mErr << "dollclub: " << reason << "; this game shows its progress but saves nothing\n";
            return reason;
        case platform::DataFolderLock::Outcome::Unavailable:
            // A read-only folder, say: the store itself finds out what it can do.
            mErr << "dollclub: the data folder cannot be locked (" << reason << "); playing on\n";
            return std::nullopt;
    }
    return std::nullopt;
}

void App::ApplySafeArea(platform::ScreenInfo& screen) {
    screen.SafeX = screen.SafeY = 0;
    screen.SafeWidth = static_cast<float>(screen.Width);
    screen.SafeHeight = static_cast<float>(screen.Height);
    if (!mOptions.SafeArea) return;
    const auto [x, y, width, height] = *mOptions.SafeArea;
    if (x + width > static_cast<float>(screen.Width) || y + height > static_cast<float>(screen.Height)) {
        mErr << "dollclub: --safe-area does not fit the " << screen.Width << "x" << screen.Height
             << " screen; the whole screen is used\n";
        return;
    }
    screen.SafeX = x;
    screen.SafeY = y;
    screen.SafeWidth = width;
    screen.SafeHeight = height;
}

void App::DrawDebugConsole() {
    if (!mHost->WantsDebugConsole()) return;
    if (!mConsoleOpened) {
        mConsoleOpened = true;
        mConsole->SetOpen(true);
    } else if (platform::Input::Get(*mEngine).GetKeyDown(platform::Key::Backquote)) {
        mConsole->Toggle();
    }
    mConsole->Draw();
}

void App::PrintDump() {
    nlohmann::ordered_json dump = StateDump::Build(*mEngine, *mHost);
    if (mBot) dump["autoplay"] = mBot->Describe();
    mOut << dump.dump() << "\n" << std::flush;
}

// --autoplay: the bot pushes its input through a bridge of its own, the script's input path.
// Headless without --levels or --frames it plays one level.
void App::SetUpAutoplay() {
    if (!mOptions.Autoplay) return;
    mBotBridge = std::make_unique<ScriptBridge>(
        *mEngine, [this] { PrintDump(); }, [this](const std::string& file) { RequestCapture(file); });
    int levels = mOptions.Levels;
    if (levels == 0 && mHeadless && !mOptions.Frames) levels = 1;
    mBot = std::make_unique<AutoplayBot>(*mEngine, *mBotBridge, mOptions.Seed, levels);
    // The bot's joystick is held through the bridge, beside the input queue the recorder watches.
    if (mRecorder)
        mBotBridge->OnJoystick = [this](bool held, platform::Vector2 axes) { mRecorder->NoteJoystick(held, axes); };
}

// The bot sees the game's state as the dump shows it after the last frame, and answers before
// the coming one.
void App::DriveAutoplay() {
    if (!mBot) return;
    BotView view;
    mHost->ReadBotView(*mEngine, view);
    mBot->Update(view);
}

void App::RequestCapture(const std::string& file) {
    if (!mRender) {
        mErr << "dollclub: screenshot " << file << " not written: no OpenGL context\n";
        ++mFailedCaptures;
        return;
    }
    mRender->RequestCapture(file);
}

bool App::FramesUsedUp(long long framesRun) const {
    return mOptions.Frames && framesRun >= *mOptions.Frames;
}

bool App::HeadlessRunOver(long long framesRun) const {
    if (mHost->WantsQuit()) return true;
    if (mStopSignals && mStopSignals->Requested()) return true;
    if (mBot && mBot->Done()) return true;
    if (mBot && !mOptions.Frames) return false;  // a script alongside may end first
    if (mOptions.Frames && framesRun < *mOptions.Frames) return false;
    // --frames and --seconds cut a longer script short.
    if (mScript && mScriptDoneAt < 0 && !FramesUsedUp(framesRun)) return false;
    // A script that ends on "screenshot" still gets that frame drawn and written.
    if (mRender && mRender->HasPendingCaptures()) return false;
    if (!mOptions.ScreenshotFile.empty() && !mScreenshotTaken) return false;
    if (mOptions.Frames || mScript || (mOptions.ScreenshotTime && !mOptions.ScreenshotFile.empty()))
        return true;
    return framesRun >= DEFAULT_HEADLESS_FRAMES;
}

bool App::ScreenshotDue(long long frame) const {
    if (mOptions.ScreenshotFile.empty() || mScreenshotTaken) return false;
    if (mOptions.ScreenshotTime)
        return frame >= std::max(1, Script::SecondsToFrames(*mOptions.ScreenshotTime));
    if (mScript) return mScriptDoneAt >= 0 || (mOptions.Frames && frame >= std::max(1LL, *mOptions.Frames));
    if (mOptions.Frames) return frame >= std::max(1LL, *mOptions.Frames);
    return mHeadless && frame >= DEFAULT_HEADLESS_FRAMES;
}

// The screen the game sees is its portrait area of the window (bars beside it in a window of
// another shape). A minimised window reports no area; the game keeps its last size meanwhile.
void App::FitScreenToWindow() {
    int width = 0, height = 0;
    mWindow->DrawableSize(width, height);
    const platform::ViewportRect area = platform::Letterbox::Fit(width, height);
    if (area.Width <= 0 || area.Height <= 0) return;
    platform::ScreenInfo& screen = mEngine->Screen();
    screen.Width = area.Width;
    screen.Height = area.Height;
    screen.SafeWidth = static_cast<float>(screen.Width);
    screen.SafeHeight = static_cast<float>(screen.Height);
}

// Runs frame number `frame` (from 1); false when the window asks to quit. In the window the loop
// sleeps here while the window is minimised or hidden.
bool App::StepOnce(long long frame) {
    if (ScreenshotDue(frame)) {
        RequestCapture(mOptions.ScreenshotFile);
        mScreenshotTaken = true;
    }
    mHost->BetweenFrames();
    bool keepGoing = true;
    if (mHeadless) {
        mEngine->Step();
    } else {
        keepGoing = mLoop->Frame();
    }
    if (mRecorder) mRecorder->FrameDone();
    mFrameStats->FrameDone();
    if (!mHeadless && !mDevicesOpened) OpenDevices();
    return keepGoing;
}

// A window run plays through the speakers and rumbles where a device can; headless runs keep the
// recording back ends, so they repeat exactly. Opening the devices can take a tenth of a second
// (the sound server is asked, missing devices are probed), so it waits until the first frame is
// on the screen; the loading screen asks for no sound before then.
void App::OpenDevices() {
    mDevicesOpened = true;
    platform::AudioSystem::Get(*mEngine).UseDeviceOrRecording();
    platform::HapticsSystem::Get(*mEngine).UseDeviceOrRecording();
}

bool App::Frame() {
    // A hidden page runs no frame: its events are heard until it shows again.
    if (mLoop && !mLoop->WaitsWhileSuspended() && mLoop->Suspended()) {
        if (mLoop->TakeEventsWhileSuspended()) return false;
        if (mLoop->Suspended()) return true;
    }
    const long long frame = ++mFramesStarted;
    // A script cut short by --frames pushes nothing more (no screenshot asked past the end).
    if (mPlayer && !(mHeadless && FramesUsedUp(frame - 1))) {
        mPlayer->Advance(*mEngine);
        if (mScriptDoneAt < 0 && mPlayer->Finished()) mScriptDoneAt = frame - 1;
    }
    DriveAutoplay();
    if (mHeadless && HeadlessRunOver(frame - 1)) {
        if (mStopSignals && mStopSignals->Requested())
            mErr << "dollclub: stopped by signal " << mStopSignals->Signal() << " after frame " << frame - 1 << "\n";
        return false;
    }
    const bool keepGoing = StepOnce(frame);
    if (mHeadless) return true;
    if (!keepGoing || mHost->WantsQuit() || (mBot && mBot->Done()) ||
        (mOptions.Frames && frame >= *mOptions.Frames)) {
        // A screenshot still owed is taken of one last frame (never waiting for a minimised
        // window to come back: the program is on its way out).
        if (!mOptions.ScreenshotFile.empty() && !mScreenshotTaken) {
            RequestCapture(mOptions.ScreenshotFile);
            mScreenshotTaken = true;
            mEngine->Step();
            mFrameStats->FrameDone();
        }
        return false;
    }
    return true;
}

}  // namespace app
