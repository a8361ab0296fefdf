#pragma once
// The dollclub program itself (DOLLCLUB_PROGRAM) in a child process: its standard output comes back
// through a pipe, line by line, so a test can act at the moment a dump is printed (stop the program,
// look at its data folder, kill it). Standard input is /dev/null, the error stream goes to a file.
// A program that prints nothing for two minutes is taken for hung: its output counts as ended.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace app::test_support {

class ProgramProcess {
public:
    ProgramProcess(const std::vector<std::string>& programArgs, const std::string& errFile) {
        std::vector<std::string> args = {DOLLCLUB_PROGRAM};
        args.insert(args.end(), programArgs.begin(), programArgs.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;  // kept from any other child started meanwhile
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&files, out[0]);
        posix_spawn_file_actions_addclose(&files, out[1]);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (posix_spawn(&mPid, args[0].c_str(), &files, nullptr, argv.data(), environ) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        mOut = out[0];
    }
    ~ProgramProcess() {
        if (mPid > 0 && !mEnded) {
            ::kill(mPid, SIGKILL);
            Wait();
        }
        if (mOut >= 0) ::close(mOut);
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Started() const { return mPid > 0; }
    pid_t Pid() const { return mPid; }

    // The next line the program printed, without its newline; none once its output has ended.
    std::optional<std::string> ReadLine() {
        for (;;) {
            if (const auto end = mBuffer.find('\n'); end != std::string::npos) {
                std::string line = mBuffer.substr(0, end);
                mBuffer.erase(0, end + 1);
                return line;
            }
            pollfd ready{mOut, POLLIN, 0};
            if (::poll(&ready, 1, READ_TIMEOUT_MS) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = ::read(mOut, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            mBuffer.append(chunk, static_cast<size_t>(got));
        }
    }

    void Signal(int signal) const {
        if (mPid > 0) ::kill(mPid, signal);
    }

    // Waits for the end: the exit status, or minus the signal that ended it.
    int Wait() {
        if (mPid <= 0) return -1000;
        if (!mEnded) {
            ::waitpid(mPid, &mStatus, 0);
            mEnded = true;
        }
        return WIFEXITED(mStatus) ? WEXITSTATUS(mStatus) : WIFSIGNALED(mStatus) ? -WTERMSIG(mStatus) : -1000;
    }

private:
    static constexpr int READ_TIMEOUT_MS = 120000;

    pid_t mPid = -1;
    int mOut = -1;
    int mStatus = 0;
    bool mEnded = false;
    std::string mBuffer;
};

}  // namespace app::test_support
