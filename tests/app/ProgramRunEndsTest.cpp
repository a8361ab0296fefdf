// The dollclub program itself, in a child process: every run ends (a script that would run for a
// day, a signal, a bot facing a level it cannot play), the files it is handed are read by the same
// rules as every other file, and the command line keeps its small promises.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ProgramProcess.h"
#include "app/Script.h"
#include "platform/assets/ContentFolder.h"

using namespace app::test_support;

namespace {

// The starting status is the value ProgramProcess::Wait gives for a program that never started.
struct Ended {
    int status = -1000;
    std::vector<std::string> out;  // the lines printed
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a missing error file shows up as a
// failed text check.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program to its end (a hung one counts as ended after ProgramProcess's timeout).
Ended RunToEnd(const std::vector<std::string>& args, const TempFolder& folder) {
    // Runs in the same folder share this file and each start empties it, which is why the text is
    // copied into the result before returning.
    const std::string errFile = (folder.Path() / "err.txt").string();
    Ended ended;
    {
        // The output is drained before Wait is called: a child blocked on a full pipe would never
        // exit.
        ProgramProcess program(args, errFile);
        while (const auto line = program.ReadLine()) ended.out.push_back(*line);
        ended.status = program.Wait();
    }
    ended.err = ReadText(errFile);
    return ended;
}

// With no output this is a null value, on which [] gives null again, so a comparison fails without
// throwing. A last line that is not JSON does throw.
nlohmann::json LastDump(const Ended& ended) {
    return ended.out.empty() ? nlohmann::json() : nlohmann::json::parse(ended.out.back());
}

// A copy of the shipped content in which a test can spoil files.
std::filesystem::path CopyContent(const TempFolder& folder) {
    std::string error;
    const auto shipped = platform::ContentFolder::Locate({}, error);
    // EXPECT is used because ASSERT needs a function returning void. When the content is not
    // found, the returned path names a folder that was not made.
    EXPECT_TRUE(shipped) << error;
    const auto copy = folder.Path() / "content";
    if (shipped) std::filesystem::copy(*shipped, copy, std::filesystem::copy_options::recursive);
    return copy;
}

TEST(ProgramRunEndsTest, ScriptFilesAreReadOnlyWhenTheyAreRegularAndOfASaneSize) {
    TempFolder folder;
    const std::string fifo = (folder.Path() / "pipe.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (folder.Path() / "huge.txt").string();
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // file is resized.
    std::ofstream(huge) << "wait 1\n";
    // Growing the file by resizing avoids writing it out. It is one byte over the limit and begins
    // with a valid line, so only its size is wrong.
    std::filesystem::resize_file(huge, app::Script::MAX_FILE_BYTES + 1);
    struct Case {
        std::string file;
        std::string says;
    };
    const Case cases[] = {
        {fifo, "it is not a regular file (a FIFO)"},  // no writer: reading would wait for ever
        {"/dev/zero", "it is not a regular file (a character device)"},  // would never end
        {folder.Path().string(), "it is not a regular file (a folder)"},
        {huge, "it is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With --dump a run that did start would print a line, which gives the empty output
        // checked below its meaning.
        const Ended run = RunToEnd({"--headless", "--script", c.file, "--dump"}, folder);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("script " + c.file + ":0: cannot read the script file: " + c.says),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.out.empty()) << "nothing ran";
    }
}

TEST(ProgramRunEndsTest, FramesAndSecondsCutALongerScriptShort) {
    TempFolder folder;
    const std::string script = folder.File("day.txt", "wait 86400\n");
    for (const auto& bound : std::vector<std::vector<std::string>>{{"--frames", "30"}, {"--seconds", "0.5"}}) {
        SCOPED_TRACE(bound[0]);
        std::vector<std::string> args = {"--headless", "--script", script, "--dump"};
        args.insert(args.end(), bound.begin(), bound.end());
        const Ended run = RunToEnd(args, folder);
        EXPECT_EQ(run.status, 0) << run.err;
        // Both bounds meet at the same frame, because a headless frame lasts 1/60 s: 0.5 s times
        // 60 is 30.
        EXPECT_EQ(LastDump(run)["frame"], 30);
    }
}

TEST(ProgramRunEndsTest, TermEndsAHeadlessRunAtTheEndOfAFrameWithItsDump) {
    TempFolder folder;
    const std::string errFile = (folder.Path() / "err.txt").string();
    // RunToEnd cannot be used here, since the signal has to fall between two lines of output. The
    // script dumps once and then waits a day, so a second line can only come from --dump at the
    // end.
    ProgramProcess program({"--headless", "--script", folder.File("s.txt", "dump\nwait 86400\n"), "--dump"},
                           errFile);
    const auto first = program.ReadLine();
    ASSERT_TRUE(first) << "the script's first dump: the run is under way";
    program.Signal(SIGTERM);
    const auto last = program.ReadLine();
    // Zero shows that the program ended by itself; had SIGTERM killed it, Wait would return -15.
    EXPECT_EQ(program.Wait(), 0) << ReadText(errFile);
    ASSERT_TRUE(last) << "the --dump at the end";
    const auto dump = nlohmann::json::parse(*last);
    // Equal frames are allowed, as the signal may arrive before the frame of the first dump is
    // over.
    EXPECT_GE(dump["frame"].get<long long>(), nlohmann::json::parse(*first)["frame"].get<long long>());
    // The frame number is left out of the expected text because it depends on when the signal
    // lands.
    EXPECT_NE(ReadText(errFile).find("dollclub: stopped by signal 15 after frame "), std::string::npos);
}

TEST(ProgramRunEndsTest, AutoplayGivesUpALevelWhoseFileHasAProblemAndFails) {
    TempFolder folder;
    const auto content = CopyContent(folder);
    // This is well-formed JSON with a value the game does not accept, so the refusal is about
    // content, not syntax. Level 1 stays intact, which lets the bot complete one of the three
    // levels asked for before it gives up.
    std::ofstream(content / "levels" / "level02.json") << R"({"ground": 5})";
    const Ended run = RunToEnd({"--headless", "--autoplay", "--levels", "3", "--content-dir", content.string(),
                                "--data-dir", (folder.Path() / "data").string(), "--dump"},
                               folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("dollclub: autoplay gave up after 1 completed level(s): level 2 (slot 2) has no "
                           "content: its level file could not be used"),
              std::string::npos)
        << run.err;
    const auto dump = LastDump(run);
    // The dump is const, and the const [] of nlohmann::json needs an object that has the key, so
    // the test must stop here if there is none.
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["level"], 2);
    EXPECT_EQ(dump["autoplay"]["levelsCompleted"], 1);
    EXPECT_TRUE(dump["autoplay"]["gaveUp"].is_string());
}

// Sets an environment variable for the child processes of one test.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::string& value) : mName(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. An
        // empty mOld means the variable was not set, and the destructor then removes it, which is
        // not the same as setting it to an empty string.
        if (const char* old = std::getenv(name)) mOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the test passes string
    // literals.
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(ProgramRunEndsTest, AHeadlessRunWithoutADataFolderSaysItSavesNothingAndTouchesNoSavedGame) {
    TempFolder folder;
    // Set before the program starts, because the child is given the environment as it stands at
    // that moment. Neither folder is created here, so if one exists at the end, the run made it.
    const EnvironmentVariable home("HOME", (folder.Path() / "home").string());
    const EnvironmentVariable xdg("XDG_DATA_HOME", (folder.Path() / "xdg").string());
    const Ended run = RunToEnd({"--headless", "--autoplay", "--dump"}, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    // No --levels is given, so this also pins the default of one level.
    EXPECT_EQ(LastDump(run)["autoplay"]["levelsCompleted"], 1) << "a level was played and won";
    EXPECT_NE(run.err.find("dollclub: headless without --data-dir: no saved game is read and nothing is saved"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "xdg"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "home"));
}

TEST(ProgramRunEndsTest, AFingerPutDownBeforeTheMenuIsUpIsReportedNotSilentlyLost) {
    TempFolder folder;
    const std::string swipe = "swipe 540 600 540 1200\nwait 2\ndump\n";
    const Ended early = RunToEnd({"--headless", "--script", folder.File("early.txt", swipe)}, folder);
    EXPECT_EQ(early.status, 0) << early.err;
    EXPECT_EQ(LastDump(early)["doll"]["run"], "waiting") << "the swipe reached nothing";
    EXPECT_NE(early.err.find("script line 1: the finger put down reaches nothing: the game is still loading"),
              std::string::npos)
        << early.err;

    const Ended later = RunToEnd({"--headless", "--script", folder.File("later.txt", "wait 1\n" + swipe)}, folder);
    EXPECT_EQ(LastDump(later)["doll"]["run"], "running");
    // The warning must be gone as well as the doll running, so that it is not printed for a touch
    // that did arrive.
    EXPECT_EQ(later.err.find("reaches nothing"), std::string::npos) << later.err;
}

TEST(ProgramRunEndsTest, TheCommandLineRefusesLevelsWithoutAutoplayAndListsEveryCommand) {
    TempFolder folder;
    const Ended levels = RunToEnd({"--headless", "--levels", "3"}, folder);
    EXPECT_EQ(levels.status, 2);
    EXPECT_NE(levels.err.find("--levels counts the levels --autoplay completes; it needs --autoplay"),
              std::string::npos)
        << levels.err;
    EXPECT_TRUE(levels.out.empty()) << "nothing ran";

    // Help ends with status 0 and prints to standard output, whereas the refusal above ends with 2
    // and writes to the error stream.
    const Ended help = RunToEnd({"--help"}, folder);
    EXPECT_EQ(help.status, 0);
    std::string text;
    // ReadLine strips the newlines; putting them back keeps a command from matching across two
    // lines.
    for (const std::string& line : help.out) text += line + "\n";
    for (const char* command : {"dollclub prefs list", "dollclub levels check | list", "dollclub levels render DIR"})
        EXPECT_NE(text.find(command), std::string::npos) << command;
}

}  // namespace
