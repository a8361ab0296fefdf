#pragma once
// One game per data folder: the game holds an advisory lock on "<folder>/dollclub.lock" for as long
// as it runs, so that a second game started on the same folder knows it is not alone and saves
// nothing (two writers would each keep their own value of every key, and the folder would end with
// records of different games).
//
// The lock is flock(2) on an open file: the kernel lets go of it when the process ends in any way
// (a crash or SIGKILL included), so a lock is never left behind by a game that is gone. The file
// holds the holder's process id, for the message of the one that finds it taken. A lock that cannot
// be had at all (a read-only folder, a file system without locks) is no reason to stop the game:
// Take then reports Unavailable and the caller plays on as before.
//
// Lifetime: the lock is held until the object is destroyed. Not thread-safe; one per process.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "dollclub.lock";

    enum class Outcome {
        Taken,           // this game is the folder's only one
        HeldByAnother,   // another game holds the folder
        Unavailable,     // no lock could be had either way (see the reason)
    };

    // Tries once, never waits. `lock` holds it when Taken; `reason` says why otherwise
    // ("another Doll Club (process 1234) is playing from this data folder").
    static Outcome Take(const std::filesystem::path& folder, std::unique_ptr<DataFolderLock>& lock,
                        std::string& reason);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : mFd(fd) {}
    int mFd;
};

}  // namespace platform
