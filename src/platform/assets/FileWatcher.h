#pragma once
// Notices when files change on disk, by their modification time and size, polled at most every
// POLL_SECONDS of the caller's clock (a headless run passes its virtual real time, so a run that
// changes a file repeats). A poll is a stat of each watched file on the calling thread: a handful
// of files costs microseconds, and nothing blocks or waits.
//
// A path seen for the first time takes its current state as the starting point (no change is
// reported for it); a file that disappears, appears or is rewritten counts as changed once.
// Main thread only; owned by whoever watches.
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace platform {

class FileWatcher {
public:
    static constexpr double POLL_SECONDS = 0.25;

    // The files to watch from now on; the state of paths already watched is kept.
    void Watch(const std::vector<std::filesystem::path>& paths);
    // Whether a poll at `now` would look at the files (callers skip gathering paths otherwise).
    bool Due(double now) const { return mLastPoll < 0 || now - mLastPoll >= POLL_SECONDS; }
    // The watched files that changed since they were last looked at; empty between polls (`now`
    // less than POLL_SECONDS after the last poll).
    std::vector<std::filesystem::path> Poll(double now);

private:
    struct Stamp {
        bool Exists = false;
        std::filesystem::file_time_type Modified{};
        std::uintmax_t Size = 0;
        bool operator==(const Stamp& other) const = default;
    };
    static Stamp Look(const std::filesystem::path& path);

    std::map<std::filesystem::path, Stamp> mFiles;
    double mLastPoll = -1.0;
};

}  // namespace platform
