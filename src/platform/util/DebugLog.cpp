/*
 * Passes each line to standard error and to the attached sinks, using one mutex-guarded state for
 * the process. DebugLogCapture is a sink that lives as long as its object.
 */
#include "platform/util/DebugLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, DebugLog::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging works even during static initialisation.
    static LogState state;
    return state;
}

}  // namespace

void DebugLog::Log(std::string_view line) {
    LogState& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Sinks are called from a copy after the lock is released; the mutex is not recursive, so
        // a sink that logs or detaches would otherwise deadlock.
        sinks = s.sinks;
        echo = s.echo;
    }
    std::string text(line);
    if (echo) std::fprintf(stderr, "%s\n", text.c_str());
    for (auto& [id, sink] : sinks) sink(text);
}

int DebugLog::AttachSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so an old id cannot detach a newer sink.
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void DebugLog::DetachSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void DebugLog::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

DebugLogCapture::DebugLogCapture() {
    // The sink holds this object's address, so the destructor must detach it.
    mSinkId = DebugLog::AttachSink([this](const std::string& line) { mLines.push_back(line); });
}

DebugLogCapture::~DebugLogCapture() { DebugLog::DetachSink(mSinkId); }

bool DebugLogCapture::Contains(std::string_view text) const {
    for (const auto& line : mLines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform
