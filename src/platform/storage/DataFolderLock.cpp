#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The holder's process id as it wrote it, or empty.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(got));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    for (char c : pid)
        if (c < '0' || c > '9') return {};
    return pid;
}

}  // namespace

DataFolderLock::Outcome DataFolderLock::Take(const std::filesystem::path& folder,
                                             std::unique_ptr<DataFolderLock>& lock, std::string& reason) {
    lock.reset();
    const std::filesystem::path file = folder / FILE_NAME;
    // O_NOFOLLOW: a link put in its place is not followed out of the folder.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        reason = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            reason = "another Doll Club" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                     " is playing from this data folder";
            ::close(fd);
            return Outcome::HeldByAnother;
        }
        reason = "cannot lock " + file.string() + ": " + std::strerror(error);
        ::close(fd);
        return Outcome::Unavailable;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Only a note for whoever finds the lock taken: a failure to write it changes nothing.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.reset(new DataFolderLock(fd));
    return Outcome::Taken;
}

DataFolderLock::~DataFolderLock() {
    // Closing the file lets go of the lock; the file stays (removing it would race a game taking it).
    ::close(mFd);
}

}  // namespace platform
