#pragma once
// The game's debug log: plain text lines, no levels.
//
// Lines go to standard error (unless muted) and to every attached sink. Tests attach a
// DebugLogCapture to read what was written. The log is process-wide on purpose: any layer may
// write to it, and it holds no game state.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DebugLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    // Writes one line. Safe to call from any layer; sinks run synchronously in attach order.
    static void Log(std::string_view line);

    // Attaches a sink; returns an id for DetachSink.
    static int AttachSink(Sink sink);
    static void DetachSink(int id);

    // Standard error echo (on by default; the headless runner and tests may turn it off).
    static void SetEchoToStderr(bool echo);
};

// Captures every line written while it lives.
class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return mLines; }
    // True when some captured line contains the text.
    bool Contains(std::string_view text) const;
    void Clear() { mLines.clear(); }

private:
    std::vector<std::string> mLines;
    int mSinkId = -1;
};

}  // namespace platform
