/*
 * Turns a running game into script lines. Attach writes the header and start settings to the file;
 * after that, input events, joystick holds, dumps and screen changes queue up as text in mPending.
 * RecordingClock passes each frame's length to FrameStarts, which also compares the screen with
 * the one last written, and FrameDone then writes the queued lines followed by the frame line.
 * That order matters, because a frame's input has to stand before the frame that consumes it.
 * Finish closes the file and stops watching the engine.
 */
#include "script/Recorder.h"

#include <cstdint>
#include <cstdio>

#include "app/AppOptions.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/time/FrameClock.h"

namespace app {

namespace {

// Enough digits that the number reads back as the very same float or double.
std::string Exact(double value) {
    // The longest result, a negative number with 17 digits and a three-digit exponent, takes 24
    // characters, so 40 cannot cut a number short.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string Hex(const std::string& bytes) {
    static const char DIGITS[] = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive; a negative one would index outside
    // DIGITS. Byte 0x4f gives 4 from the shift and 15 from the mask, hence "4f".
    for (unsigned char c : bytes) {
        out.push_back(DIGITS[c >> 4]);
        out.push_back(DIGITS[c & 15]);
    }
    return out;
}

// The engine's clock, telling the recorder how long each frame it hands out lasts.
class RecordingClock final : public platform::FrameClock {
public:
    // Owns the inner clock but only refers to the recorder, which must still exist whenever
    // NextFrame is called.
    RecordingClock(std::unique_ptr<platform::FrameClock> inner, Recorder& recorder)
        : mInner(std::move(inner)), mRecorder(recorder) {}
    double NextFrame(int targetFrameRate) override {
        const double seconds = mInner->NextFrame(targetFrameRate);
        mRecorder.FrameStarts(seconds);
        return seconds;
    }
    void SetFrameTime(double seconds) override { mInner->SetFrameTime(seconds); }

private:
    std::unique_ptr<platform::FrameClock> mInner;
    Recorder& mRecorder;
};

}  // namespace

std::string Recorder::DataDigest(const std::optional<std::filesystem::path>& dataFolder) {
    // FNV-1a over each file's name, a marker of whether it is there, and its bytes.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    // The order of the names is part of the digest: swapping two would change the result for an
    // unchanged folder.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "settings.json", "remote-config.json"}) {
        for (const char* c = name; *c; ++c) mix(static_cast<unsigned char>(*c));
        std::ifstream in;
        if (dataFolder) in.open(*dataFolder / name, std::ios::binary);
        mix(in ? 1 : 0);
        for (char c; in.get(c);) mix(static_cast<unsigned char>(c));
    }
    // Sixteen digits and the closing null fill this exactly. The zero padding keeps the width
    // fixed, so a hash of 0x1f is written as fourteen zeros and "1f".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::unique_ptr<Recorder> Recorder::Open(const std::string& path, std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Recorder> recorder(new Recorder(path));
    recorder->mFile.open(path, std::ios::binary | std::ios::trunc);
    if (!recorder->mFile) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    return recorder;
}

Recorder::~Recorder() {
    // Lines still in mPending are dropped here; only Finish settles them and reports a failed
    // write.
    Detach();
}

void Recorder::Detach() {
    if (!mEngine) return;
    // The observer holds a bare pointer to this recorder, so it has to be removed before the
    // recorder goes away.
    platform::Input::Get(*mEngine).SetObserver({});
    mEngine = nullptr;
}

std::unique_ptr<platform::FrameClock> Recorder::WrapClock(std::unique_ptr<platform::FrameClock> clock) {
    return std::make_unique<RecordingClock>(std::move(clock), *this);
}

void Recorder::Attach(platform::Engine& engine, const AppOptions& options,
                      const std::filesystem::path& contentFolder,
                      const std::optional<std::filesystem::path>& dataFolder, const std::string& dataDigest) {
    mEngine = &engine;
    mFile << "# dollclub recording: replay it with\n"
             "#   dollclub --headless --script FILE --data-dir COPY --dump\n"
             "# where COPY is a copy of the data folder as it was when the recording started\n";
    mFile << "# data folder: " << (dataFolder ? dataFolder->string() : std::string("(none)")) << "\n";
    mFile << "# content folder: " << contentFolder.string() << "\n";
    if (!options.RemoteConfigFile.empty())
        mFile << "# give the replay the same --remote-config " << options.RemoteConfigFile << "\n";
    if (!options.AdsFile.empty()) mFile << "# give the replay the same --ads " << options.AdsFile << "\n";
    mFile << "seed " << options.Seed << "\n";
    mFile << "data-digest " << dataDigest << "\n";
    if (!options.Mechanic.empty()) mFile << "mechanic " << options.Mechanic << "\n";
    // Queues all three screen lines, which the loop below writes out at once, and fills mScreen
    // for the later comparisons in FrameStarts.
    NoteScreen(engine.Screen(), true);
    for (const std::string& line : mPending) mFile << line << "\n";
    mPending.clear();

    // A window takes finished loads whenever the reader is done; a replay could not know when.
    engine.Assets().SetCompletion(platform::AssetSystem::Completion::AtFramePoint);
    platform::Input::Get(engine).SetObserver([this](const platform::Input::QueuedEvent& event) {
        using Kind = platform::Input::EventKind;
        const std::string at = " " + Exact(event.point.x) + " " + Exact(event.point.y);
        switch (event.kind) {
            case Kind::PointerDown:
                Line("pointer down" + at);
                break;
            case Kind::PointerMove:
                Line("pointer move" + at);
                break;
            case Kind::PointerUp:
                Line("pointer up" + at);
                break;
            case Kind::KeyDown:
                Line("keydown " + platform::KeyName(event.key));
                break;
            case Kind::KeyUp:
                Line("keyup " + platform::KeyName(event.key));
                break;
            case Kind::Text:
                // Hex keeps spaces and line breaks in typed text from splitting the script line:
                // "a b" becomes 612062.
                Line("textbytes " + Hex(event.text));
                break;
        }
    });
}

void Recorder::NoteScreen(const platform::ScreenInfo& screen, bool always) {
    const std::vector<float> now = {static_cast<float>(screen.Width),
                                    static_cast<float>(screen.Height),
                                    screen.Dpi,
                                    screen.SafeX,
                                    screen.SafeY,
                                    screen.SafeWidth,
                                    screen.SafeHeight};
    if (!always && now == mScreen) return;
    // The length test comes first because mScreen is empty until the first call, and indexing it
    // then would be out of range. A change from 800x600 to 1024x600 writes the screen and
    // safe-area lines but no dpi line.
    const bool sizeChanged = mScreen.size() != now.size() || now[0] != mScreen[0] || now[1] != mScreen[1];
    if (always || sizeChanged)
        Line("screen " + std::to_string(screen.Width) + " " + std::to_string(screen.Height));
    // Reading mScreen[2] relies on an earlier call with `always` set; Attach makes that call
    // before any frame can pass false.
    if (always || mScreen[2] != now[2]) Line("dpi " + Exact(screen.Dpi));
    // The safe area always follows the size (a new size makes it whole again in the replay too).
    Line("safe-area " + Exact(screen.SafeX) + "," + Exact(screen.SafeY) + "," + Exact(screen.SafeWidth) +
         "," + Exact(screen.SafeHeight));
    mScreen = now;
}

void Recorder::NoteJoystick(bool held, platform::Vector2 axes) {
    Line(held ? "joystick " + Exact(axes.x) + " " + Exact(axes.y) : std::string("joystick release"));
}

void Recorder::NoteDump() {
    // Finish looks for exactly this text among the leftover lines, so the two must change
    // together.
    Line("dump");
}

void Recorder::FrameStarts(double seconds) {
    // The window has handled its events by now; a resize shows from this frame on.
    if (mEngine) NoteScreen(mEngine->Screen(), false);
    mFrameSeconds = seconds;
}

void Recorder::FrameDone() {
    // The file is closed once Finish has run, so a late call must not write.
    if (mFinished) return;
    for (const std::string& line : mPending) mFile << line << "\n";
    mPending.clear();
    if (mFrameSeconds) mFile << "frame " << Exact(*mFrameSeconds) << "\n";
    // Cleared so that one reported step gives one frame line; a second FrameDone without a new
    // step writes none.
    mFrameSeconds.reset();
}

bool Recorder::Finish(std::string& error) {
    if (mFinished) return true;
    // Input handled after the last frame never reached the game; only notes (a dump) are kept.
    for (const std::string& line : mPending)
        if (line == "dump") mFile << line << "\n";
    mPending.clear();
    mFinished = true;
    // Lets go of the engine before the file closes, so no further input event reaches this
    // recorder.
    Detach();
    mFile.flush();
    // Stream errors stick, so a write that failed in an earlier frame shows up here as well.
    // Closing can fail on its own, which is why the stream is tested again afterwards.
    const bool written = static_cast<bool>(mFile);
    mFile.close();
    if (written && mFile) return true;
    error = "the recording " + mPath + " was not written whole";
    return false;
}

}  // namespace app
