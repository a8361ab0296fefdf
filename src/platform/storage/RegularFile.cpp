/*
 * Reads a whole file into a string, checking type and size on the open descriptor before the first
 * read. Failures go through Refuse, which fills in the optional reason and returns the outcome,
 * while Descriptor closes the file on the way out. KindOf only words a refusal already decided, so
 * its second look at the path cannot change the outcome.
 */
#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

RegularFile::Outcome Refuse(RegularFile::Outcome outcome, std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return outcome;
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : mFd(fd) {}
    ~Descriptor() {
        if (mFd >= 0) ::close(mFd);
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return mFd; }

private:
    int mFd;
};

// What stands at the path instead of a file, for the reason ("a FIFO", "a link to a character device").
std::string KindOf(const std::filesystem::path& path, mode_t mode) {
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "not a file";
    // The mode passed in describes what open reached after following links; lstat looks at the
    // path itself, which is how a link to a FIFO is told from a FIFO.
    struct stat link {};
    const bool viaLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    return (viaLink ? "a link to " : "") + std::string(kind);
}

}  // namespace

RegularFile::Outcome RegularFile::Read(const std::filesystem::path& path, std::string& text,
                                       std::string* reason, std::size_t maxBytes) {
    text.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Saved at once, because building the reason may change errno. ENOTDIR means that a parent
        // in the path is not a folder, so it counts as missing too.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Refuse(Outcome::Missing, reason, "does not exist");
        return Refuse(Outcome::Failed, reason, std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return Refuse(Outcome::Failed, reason, std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return Refuse(Outcome::NotRegular, reason, "is not a regular file (" + KindOf(path, info.st_mode) + ")");
    // A file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return Refuse(
            Outcome::Failed, reason,
            "is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(info.st_size) + ")");

    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        // The end of the file decides, not the size seen earlier: a file that shrinks meanwhile
        // gives a shorter text and still counts as Read.
        if (got == 0) break;
        if (got < 0) {
            // A signal came before any byte was transferred, so trying again loses nothing.
            if (errno == EINTR) continue;
            const int error = errno;
            // Drops the blocks already read, as callers are promised an empty text on failure.
            text.clear();
            return Refuse(Outcome::Failed, reason, std::string("cannot be read: ") + std::strerror(error));
        }
        // A file that grows while it is read is still held to the limit.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            text.clear();
            return Refuse(Outcome::Failed, reason, "is larger than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return Outcome::Read;
}

}  // namespace platform
