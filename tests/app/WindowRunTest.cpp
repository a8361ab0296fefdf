// The dollclub program itself in a real window (an X server of its own through xvfb-run), for what
// only shows on the program's own stderr: lines that libraries write there directly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AppTestSupport.h"

extern char** environ;

using app::test_support::TempFolder;

namespace {

struct Finished {
    int status = -1;  // the exit status, or -1 when it did not end by itself in time
    std::vector<std::string> errLines;
};

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// This process's environment for a window run: no video or audio driver chosen, so the program
// picks what a player's desktop would; Mesa's software renderer; no leak report of a sanitizer build
// (its libraries' leaks are not what this looks at).
std::vector<std::string> WindowEnvironment() {
    const char* const dropped[] = {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=",       "DISPLAY=",
                                   "WAYLAND_DISPLAY=", "LIBGL_ALWAYS_SOFTWARE=", "ASAN_OPTIONS="};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(std::begin(dropped), std::end(dropped),
                         [&](const char* name) { return entry.rfind(name, 0) == 0; }))
            env.push_back(entry);
    }
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}

Finished RunInWindow(const std::vector<std::string>& programArgs, const std::string& errFile) {
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 640x1024x24", DOLLCLUB_PROGRAM};
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = WindowEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "xvfb-run", &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    Finished done;
    if (spawned != 0) return done;

    // A window run of a few frames takes a second or two; a minute means it hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return done;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) done.status = WEXITSTATUS(status);
    std::ifstream err(errFile);
    for (std::string line; std::getline(err, line);) done.errLines.push_back(line);
    return done;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(WindowRunTest, SoundIsReportedInOneLineOfOurOwnWhateverTheSoundCard) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    TempFolder folder;
    const Finished run = RunInWindow({"--frames", "10", "--data-dir", folder.Path().string()},
                                     (folder.Path() / "stderr.txt").string());
    std::string all;
    for (const std::string& line : run.errLines) all += line + "\n";
    if (all.find("xvfb-run: error") != std::string::npos)
        GTEST_SKIP() << "no X server could be started: " << all;
    ASSERT_EQ(run.status, 0) << all;
    ASSERT_EQ(all.find("running headless"), std::string::npos) << "the program opened its window\n" << all;

    std::vector<std::string> soundLines;
    for (const std::string& line : run.errLines) {
        const std::string lower = Lower(line);
        if (lower.find("audio") != std::string::npos || lower.find("alsa") != std::string::npos ||
            lower.find("sound") != std::string::npos)
            soundLines.push_back(line);
    }
    ASSERT_EQ(soundLines.size(), 1u) << all;
    EXPECT_EQ(soundLines[0].rfind("Audio: ", 0), 0u) << soundLines[0];
}

}  // namespace
