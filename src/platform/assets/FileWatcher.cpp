/*
 * Compares each watched file's remembered stamp with a fresh look at the disk and hands back the
 * paths that differ.
 */
#include "platform/assets/FileWatcher.h"

#include <system_error>

namespace platform {

FileWatcher::Stamp FileWatcher::Look(const std::filesystem::path& path) {
    Stamp stamp;
    std::error_code ec;
    stamp.Modified = std::filesystem::last_write_time(path, ec);
    // An error from either query gives the default stamp, so a file that cannot be read compares
    // equal to a missing one.
    if (ec) return {};
    stamp.Size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    stamp.Exists = true;
    return stamp;
}

void FileWatcher::Watch(const std::vector<std::filesystem::path>& paths) {
    std::map<std::filesystem::path, Stamp> files;
    for (const std::filesystem::path& path : paths) {
        auto known = mFiles.find(path);
        // Keeping the old stamp leaves a change made since the last poll still to be reported;
        // looking again here would swallow it.
        files[path] = known != mFiles.end() ? known->second : Look(path);
    }
    mFiles = std::move(files);
}

std::vector<std::filesystem::path> FileWatcher::Poll(double now) {
    std::vector<std::filesystem::path> changed;
    if (!Due(now)) return changed;
    mLastPoll = now;
    for (auto& [path, stamp] : mFiles) {
        const Stamp seen = Look(path);
        if (seen == stamp) continue;
        // Without this update the same change would be reported again by every later poll.
        stamp = seen;
        changed.push_back(path);
    }
    return changed;
}

}  // namespace platform
