#include "platform/services/FileAnalyticsSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/storage/BrowserStorage.h"
#include "platform/util/DebugLog.h"

namespace platform {

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file) : mFile(std::move(file)) {
    // O_NOFOLLOW: a link in the log's place would have the game append to a file outside its folder.
    mFd = ::open(mFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (mFd < 0) {
        const int error = errno;
        mFailureLogged = true;
        DebugLog::Log("Analytics: cannot open \"" + mFile.string() + "\" (" +
                      (error == ELOOP ? std::string("it is a symbolic link, which the game does not follow")
                                      : std::string(std::strerror(error))) +
                      "); events of this session are dropped");
    }
}

FileAnalyticsSink::~FileAnalyticsSink() {
    if (mFd >= 0) ::close(mFd);
}

void FileAnalyticsSink::Send(const AnalyticsEvent& event) {
    if (mFd < 0) {
        ++mDropped;
        return;
    }
    const std::string line = FormatAnalyticsLine(event) + "\n";
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(mFd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ++mDropped;
            if (!mFailureLogged) {
                mFailureLogged = true;
                DebugLog::Log("Analytics: cannot write to \"" + mFile.string() + "\" (" +
                              (written < 0 ? std::strerror(errno) : "nothing written") +
                              "); dropping events");
            }
            return;
        }
        // Only a full disk splits a line; the rest still goes out so the file stays one line per event.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    mFailureLogged = false;
    BrowserStorage::Persist();
}

}  // namespace platform
