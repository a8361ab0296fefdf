// A window run recorded with --record and replayed headless ends in the same state: the same dumps
// and the same stored records, byte for byte. The window run is the program itself in a window of
// an X server of its own (xvfb-run), driven by a script, on the real clock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "platform/assets/ContentFolder.h"

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

using app::test_support::DumpLines;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Looks through the folders of PATH for a file this process may execute. An unset PATH is read as
// an empty one and gives false, and empty entries are passed over.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Binary mode keeps the bytes as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program in a window (stdout and stderr to files); the exit status, or -1 when it could
// not start or did not end within a minute.
int RunInWindow(const std::vector<std::string>& programArgs, const std::string& outFile,
                const std::string& errFile) {
    // The option -a lets xvfb-run choose a free server number, so a server already running does
    // not get in the way, and -s hands the screen size to the server.
    std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 640x1024x24", DOLLCLUB_PROGRAM};
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Each name carries its equals sign, so a prefix match hits exactly that variable: "DISPLAY="
    // does not match WAYLAND_DISPLAY. Dropping them keeps the caller's display and drivers out of
    // the child, and keeps the three set below from appearing twice.
    const char* const dropped[] = {"SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=",       "DISPLAY=",
                                   "WAYLAND_DISPLAY=", "LIBGL_ALWAYS_SOFTWARE=", "ASAN_OPTIONS="};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(std::begin(dropped), std::end(dropped),
                         [&](const char* name) { return entry.rfind(name, 0) == 0; }))
            env.push_back(entry);
    }
    // Software rendering needs no graphics card and the dummy driver no sound device. Leak
    // detection is off because a leak report at exit would change the status this function
    // returns.
    env.push_back("LIBGL_ALWAYS_SOFTWARE=1");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // These actions are carried out in the child before the program starts, so the test's own
    // streams stay as they are. Input comes from /dev/null, and the output files are emptied if
    // they exist.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t child = -1;
    // The result is an error number and not -1, so anything but 0 means that no child was started
    // and there is nothing to wait for.
    const int spawned = posix_spawnp(&child, "xvfb-run", &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    // The steady clock is not moved by changes to the system time, so the limit stays at 60
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, so the loop looks every 20 ms.
    // Past the deadline the child is killed and then waited for, so that it does not remain as a
    // zombie.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit status and is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lists the stored records through the program's own prefs command, so two data folders are
// compared by content and not by how their files are laid out.
std::string StoredRows(const std::filesystem::path& dataFolder) {
    const auto listed = RunProgram({"prefs", "--data-dir", dataFolder.string(), "list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    return listed.out;
}

// Plays a script in a real window while recording it, then replays the recording headless from a
// copy of the same starting data. The dumps, stored records and analytics log of both runs are
// then compared.
TEST(RecordReplayTest, AWindowRunReplayedHeadlessEndsWithTheSameDumpsAndStoredRecords) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    TempFolder folder;
    std::string error;
    const auto content = platform::ContentFolder::Locate({}, error);
    ASSERT_TRUE(content) << error;
    const auto data = folder.Path() / "data";
    const auto start = folder.Path() / "start";
    // A saved game to start from, then the same starting state for the replay.
    ASSERT_EQ(RunProgram({"--headless", "--data-dir", data.string(), "--seconds", "1"}).status, 0);
    // The copy has to be taken before the window run, which goes on writing to data; a replay from
    // the changed folder would start from another state.
    std::filesystem::copy(data, start, std::filesystem::copy_options::recursive);

    // A run, a steer, money, a pause and its end, and typed text reach the recording.
    const std::string script = folder.File("play.txt",
                                           "wait 1.2\n"
                                           "swipe 540 900 540 1500\n"
                                           "wait 3.5\n"
                                           "drag 300 800 800 800 0.5\n"
                                           "dump\n"
                                           "wait 0.5\n"
                                           "key B\n"
                                           "wait 0.3\n"
                                           "text a b\n"
                                           "key B\n"
                                           "drag 800 800 200 800 0.4\n");
    const auto recording = folder.Path() / "run.txt";
    const auto out = folder.Path() / "window.out";
    const auto err = folder.Path() / "window.err";
    // The run ends after 420 frames. The dump option adds a second dump at that point to the one
    // asked for in the script.
    const int status =
        RunInWindow({"--script", script, "--frames", "420", "--record", recording.string(), "--data-dir",
                     data.string(), "--content-dir", content->string(), "--dump"},
                    out.string(), err.string());
    const std::string errText = ReadAll(err);
    // The skip is decided before the status is checked, since a server that fails to start also
    // gives a bad status. The next check makes sure that the program did not fall back to a
    // headless run, which would leave the window path untested.
    if (errText.find("xvfb-run: error") != std::string::npos) GTEST_SKIP() << "no X server: " << errText;
    ASSERT_EQ(status, 0) << errText;
    ASSERT_EQ(errText.find("running headless"), std::string::npos) << "the program opened its window\n"
                                                                   << errText;

    const std::string recorded = ReadAll(recording);
    // The searched texts begin with a line break, so they match at the start of a line and not
    // somewhere inside one.
    EXPECT_NE(recorded.find("\nseed "), std::string::npos) << recorded.substr(0, 400);
    EXPECT_NE(recorded.find("\npointer down "), std::string::npos);
    EXPECT_NE(recorded.find("\nkeydown B\n"), std::string::npos);
    // The typed "a b" is stored in hexadecimal: 61 for a, 20 for the space, 62 for b.
    EXPECT_NE(recorded.find("\ntextbytes 612062\n"), std::string::npos) << "typed text as its bytes";

    // No frame count is given here, so the length of the replay has to come from the recording;
    // the check for frame 420 below depends on that.
    const auto replay = RunProgram({"--headless", "--script", recording.string(), "--data-dir",
                                    start.string(), "--content-dir", content->string(), "--dump"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::string windowOut = ReadAll(out);
    EXPECT_EQ(replay.out, windowOut);
    EXPECT_EQ(StoredRows(start), StoredRows(data));
    // The log must hold a level start, or the comparison that follows could succeed on two empty
    // texts.
    const std::string analytics = ReadAll(data / "analytics.jsonl");
    EXPECT_NE(analytics.find("\"kind\":\"level_start\""), std::string::npos) << analytics;
    EXPECT_EQ(ReadAll(start / "analytics.jsonl"), analytics) << "the analytics log, with its real times, too";

    const auto dumps = DumpLines(replay.out);
    ASSERT_EQ(dumps.size(), 2u) << "the script's dump and the one at the end";
    EXPECT_EQ(dumps[1]["frame"], 420);
    // The window's frames took their real time, not the headless 1/60 s.
    EXPECT_NE(dumps[1]["realTime"].get<double>(), 420.0 / 60.0);
    EXPECT_NE(dumps[1]["time"], dumps[1]["realTime"]) << "the pause held game time back";
    EXPECT_GT(dumps[1]["steering"]["count"].get<int>(), 0) << "the drags steered the doll\n" << windowOut;
}

TEST(RecordReplayTest, ARecordingThatCannotBeWrittenEndsTheRunWithAClearLine) {
    TempFolder folder;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const auto into = folder.Path() / "missing" / "run.txt";
    const auto run = RunProgram({"--headless", "--frames", "5", "--record", into.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write the recording " + into.string()), std::string::npos) << run.err;
}

// A script that sets each frame's length plays the same frames whether or not the run is recorded.
TEST(RecordReplayTest, RecordingARunKeepsTheFrameLengthsItsScriptSets) {
    TempFolder folder;
    const std::string script = folder.File("frames.txt", "frame 0.05\nframe 0.05\ndump\nframe 0.3\ndump\n");
    const auto plain = RunProgram({"--headless", "--script", script});
    const auto recorded =
        RunProgram({"--headless", "--script", script, "--record", (folder.Path() / "run.txt").string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const auto dumps = DumpLines(recorded.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_DOUBLE_EQ(dumps[0]["time"].get<double>(), 0.1);
    EXPECT_DOUBLE_EQ(dumps[1]["time"].get<double>(), 0.4);
    EXPECT_EQ(recorded.out, plain.out);
}

// A long session of frames of many lengths, each ending a hair past half a microsecond of game time
// (the dump rounds to microseconds), so the last digit of every length shows: the replay prints
// the same dumps all the way, not only at the end.
TEST(RecordReplayTest, EveryFrameLengthIsKeptToItsLastDigitThroughALongReplay) {
    std::string script;
    double gameTime = 0.0;
    std::uint32_t random = 12345;
    for (int frame = 1; frame <= 600; ++frame) {
        random = random * 1664525u + 1013904223u;
        const double wanted =
            0.008 + 0.026 * static_cast<double>(random >> 8) / static_cast<double>(1u << 24);
        const double micros = std::floor((gameTime + wanted) * 1e6);
        double length = (micros + 0.5) * 1e-6 - gameTime;
        while (std::round((gameTime + length) * 1e6) <= micros) length = std::nextafter(length, 1.0);
        gameTime += length;  // as the game adds it up
        char line[64];
        std::snprintf(line, sizeof line, "frame %.17g\n", length);
        script += line;
        if (frame % 5 == 0) script += "dump\n";
    }
    TempFolder folder;
    const std::string played = folder.File("session.txt", script);
    const auto recording = folder.Path() / "run.txt";
    const auto first = RunProgram({"--headless", "--script", played, "--record", recording.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto replay = RunProgram({"--headless", "--script", recording.string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const auto recorded = DumpLines(first.out);
    const auto replayed = DumpLines(replay.out);
    ASSERT_EQ(recorded.size(), 120u);
    ASSERT_EQ(replayed.size(), recorded.size());
    EXPECT_DOUBLE_EQ(recorded.back()["time"].get<double>(), std::round(gameTime * 1e6) / 1e6);
    for (std::size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(replayed[i]["time"], recorded[i]["time"]) << "dump " << i << " of the replay";
    EXPECT_EQ(replay.out, first.out);
}

TEST(RecordReplayTest, AHeadlessRecordingReplaysToTheSameDumpAsTheRunItRecorded) {
    TempFolder folder;
    const std::string script = folder.File("play.txt",
                                           "wait 1.2\n"
                                           "swipe 540 900 540 1500\n"
                                           "wait 3.5\n"
                                           "drag 300 800 800 800 0.5\n"
                                           "joystick 0.5 -0.25\n"
                                           "wait 0.2\n"
                                           "joystick release\n");
    const auto recording = folder.Path() / "run.txt";
    const auto first = RunProgram({"--headless", "--script", script, "--record", recording.string(), "--seed",
                                   "99", "--size", "600x1000", "--dump"});
    ASSERT_EQ(first.status, 0) << first.err;
    // The recording brings its own seed and screen: the replay is given neither.
    const auto replay = RunProgram({"--headless", "--script", recording.string(), "--dump"});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.out, first.out);
    const auto dumps = DumpLines(replay.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["screen"]["width"], 600);
    EXPECT_GT(dumps[0]["steering"]["count"].get<int>(), 0) << replay.out;

    // Started from another data folder, the replay says so (and still runs).
    const auto other = folder.Path() / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "settings.json") << "{}";
    const auto elsewhere =
        RunProgram({"--headless", "--script", recording.string(), "--data-dir", other.string()});
    EXPECT_EQ(elsewhere.status, 0);
    EXPECT_NE(elsewhere.err.find("the data folder is not the one the script was recorded from"),
              std::string::npos)
        << elsewhere.err;
    EXPECT_EQ(replay.err.find("the data folder is not"), std::string::npos) << replay.err;
}

// The bot's finger goes through the input queue and its joystick through the script's bridge: a
// recording must hold both, or the replay leaves the club another way. Two levels with two club
// visits (units bought, dolls placed, an ad watched), then the replay on a copy of the folder.
TEST(RecordReplayTest, ARecordedAutoplayRunWithClubVisitsReplaysToTheSameDumpAndStoredRecords) {
    TempFolder folder;
    const auto played = folder.Path() / "played";
    const auto replayed = folder.Path() / "replayed";
    std::filesystem::create_directories(played);
    std::filesystem::create_directories(replayed);
    const auto recording = folder.Path() / "run.txt";
    const auto first = RunProgram({"--headless", "--autoplay", "--levels", "2", "--seed", "5", "--data-dir",
                                   played.string(), "--record", recording.string(), "--dump"});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto replay =
        RunProgram({"--headless", "--script", recording.string(), "--data-dir", replayed.string(), "--dump"});
    ASSERT_EQ(replay.status, 0) << replay.err;

    nlohmann::ordered_json played_dump = nlohmann::ordered_json::parse(first.out);
    const nlohmann::ordered_json bot = played_dump["autoplay"];
    ASSERT_EQ(bot["clubVisits"], 2) << first.out;
    ASSERT_GT(bot["dollsPlaced"].get<int>(), 0);
    // The replay has no bot to describe; everything else is the game's own state.
    played_dump.erase("autoplay");
    EXPECT_EQ(replay.out, played_dump.dump() + "\n");

    const auto records = [](const std::filesystem::path& data) {
        return RunProgram({"prefs", "--data-dir", data.string(), "list"}).out;
    };
    EXPECT_EQ(records(replayed), records(played));
    EXPECT_EQ(ReadAll(replayed / "analytics.jsonl"), ReadAll(played / "analytics.jsonl"));
}

}  // namespace
