#pragma once
// Writes a run down as a script that replays it exactly (--record FILE).
//
// The file is an ordinary input script (Script.h): a header of comment lines saying how to replay
// it, the run's settings (seed, mechanic, screen, dpi, safe area), then for every frame the input
// the engine's input phase handled in it (exact pointer pixels, keys, typed bytes), the joystick
// a script held, the script's dumps, any change of the screen, and "frame DT" with the frame's
// exact length. `dollclub --headless --script FILE` on a copy of the data folder as it was at the
// start plays the same frames with the same input and ends in the same state, byte for byte.
//
// What keeps a replay exact besides the input: content loads complete at the frame point while
// recording (as in headless runs; a window otherwise takes them whenever the reading thread is
// done, which no replay could follow), and every frame's time step is written with all its digits.
// Not written down: the debug console's own window (its buttons change the game behind the
// input path), and the data folder itself (the replay must be given a copy of it).
//
// Call order: Open; WrapClock when the engine's clock is made; Attach once the game has started
// (before the first frame); FrameDone after every frame; Finish once at the end. The engine must
// outlive the recorder or the recorder must be finished (which lets go of the engine) first.
// Main thread only.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {
class Engine;
class FrameClock;
struct ScreenInfo;
}  // namespace platform

namespace app {

struct AppOptions;

class Recorder {
public:
    // A fingerprint of what the game reads from the data folder when it starts (the preference
    // store's files, the settings and the remote configuration file, byte for byte), as 16
    // hexadecimal digits; the same for an exact copy of the folder. No folder: that of nothing.
    static std::string DataDigest(const std::optional<std::filesystem::path>& dataFolder);
    // Opens (and truncates) the file; nullptr with what went wrong in `error`.
    static std::unique_ptr<Recorder> Open(const std::string& path, std::string& error);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The clock the engine will use, reporting every frame's step to this recorder.
    std::unique_ptr<platform::FrameClock> WrapClock(std::unique_ptr<platform::FrameClock> clock);
    // Writes the header and the start settings, watches the engine's input and makes its loads
    // complete at the frame point. `dataFolder` is named in the header (may be empty), with
    // `dataDigest`, its DataDigest taken before the game started.
    void Attach(platform::Engine& engine, const AppOptions& options,
                const std::filesystem::path& contentFolder,
                const std::optional<std::filesystem::path>& dataFolder, const std::string& dataDigest);
    // A script held the joystick at `axes` (held) or let it go, before the coming frame.
    void NoteJoystick(bool held, platform::Vector2 axes);
    // A script printed a dump before the coming frame.
    void NoteDump();
    // The frame is over: writes what it took and its length.
    void FrameDone();
    // Writes what is left and closes the file; false with `error` when it was not written whole.
    bool Finish(std::string& error);

    // The frame clock's report (RecordingClock): the coming frame lasts `seconds`.
    void FrameStarts(double seconds);

private:
    explicit Recorder(std::string path) : mPath(std::move(path)) {}
    void Line(const std::string& line) { mPending.push_back(line); }
    void NoteScreen(const platform::ScreenInfo& screen, bool always);
    void Detach();

    std::string mPath;
    std::ofstream mFile;
    platform::Engine* mEngine = nullptr;
    std::vector<std::string> mPending;  // the coming frame's lines, written by FrameDone
    std::optional<double> mFrameSeconds;
    // The screen last written down: width, height, dpi, safe area.
    std::vector<float> mScreen;
    bool mFinished = false;
};

}  // namespace app
