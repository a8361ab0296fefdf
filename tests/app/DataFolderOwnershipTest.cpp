// The data folder is one game's alone: a second game on it is told so and saves nothing, and links
// put in place of the game's files are never followed out of the folder. The program itself, in
// child processes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "ProgramProcess.h"

using namespace app::test_support;

namespace {

// The text is taken byte for byte, so two readings can be compared with a plain equality. A file
// that cannot be opened reads as an empty string, and then two readings of an absent file are
// equal too.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a finished child process leaves to look at. If it printed nothing, the dump stays a JSON
// null, which the tests catch with is_object before they look inside.
struct Ended {
    int status = -1000;
    nlohmann::json dump;  // the last line printed
    std::string err;
};

// Starts the program as a child, reads its output until there are no more lines and keeps the last
// one, then takes the exit status. Calls on the same folder share one err.txt in it.
Ended RunToEnd(const std::vector<std::string>& args, const TempFolder& folder) {
    const auto errFile = folder.Path() / "err.txt";
    Ended ended;
    std::string last;
    {
        // The inner block ends the process object's life before its error file is read below.
        ProgramProcess program(args, errFile.string());
        while (const auto line = program.ReadLine()) last = *line;
        ended.status = program.Wait();
    }
    // Parsing an empty text would throw, so a silent run skips this and can still be reported
    // through its status and error text.
    if (!last.empty()) ended.dump = nlohmann::json::parse(last);
    ended.err = ReadText(errFile);
    return ended;
}

// Goes through the program's own prefs command, so the records come back as one text that can be
// compared before and after.
std::string StoredRecords(const std::filesystem::path& data) {
    return RunProgram({"prefs", "--data-dir", data.string(), "list"}).out;
}

// Looks for a part of a label, so the text asked for may be just the beginning of a longer
// message.
bool ShowsOnScreen(const nlohmann::json& dump, const std::string& text) {
    for (const auto& label : dump["ui"]["labels"])
        if (label.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// The first game prints one dump and is then kept busy by a wait of 86400 s, so that it still
// holds the folder while the second one plays from start to end.
TEST(DataFolderOwnershipTest, ASecondGameOnTheFolderIsToldSoAndSavesNothing) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    ProgramProcess first({"--headless", "--data-dir", data.string(), "--script",
                          folder.File("hold.txt", "wait 2\ndump\nwait 86400\n")},
                         (folder.Path() / "first.txt").string());
    ASSERT_TRUE(first.ReadLine()) << "the first game is up, its records stored";
    // Both baselines are taken after the first game has stored its records and before the second
    // one starts; taken earlier, they would differ through the first game's own writes.
    const std::string records = StoredRecords(data);
    const std::string analytics = ReadText(data / "analytics.jsonl");

    // The second one plays a whole level and its club visit, and keeps none of it.
    const Ended second = RunToEnd(
        {"--headless", "--autoplay", "--levels", "1", "--data-dir", data.string(), "--dump"}, folder);
    EXPECT_EQ(second.status, 0) << second.err;
    // The message must carry the process number of the game that really holds the folder. The same
    // text is expected in the error output, in the dump and on the screen.
    const std::string says = "another Doll Club (process " + std::to_string(first.Pid()) +
                             ") is playing from this data folder";
    EXPECT_NE(second.err.find("dollclub: " + says + "; this game shows its progress but saves nothing"),
              std::string::npos)
        << second.err;
    ASSERT_TRUE(second.dump.is_object());
    // The level has to be completed, or unchanged records would prove nothing.
    EXPECT_EQ(second.dump["autoplay"]["levelsCompleted"], 1);
    EXPECT_EQ(second.dump["storage"]["writable"], false);
    EXPECT_EQ(second.dump["storage"]["problem"], says);
    EXPECT_TRUE(ShowsOnScreen(second.dump, "Progress cannot be saved: " + says));
    EXPECT_EQ(StoredRecords(data), records) << "the second game wrote nothing";
    EXPECT_EQ(ReadText(data / "analytics.jsonl"), analytics);

    // The folder is free again the moment its game is gone, killed or not.
    first.Signal(SIGKILL);
    // The signal alone does not say when the process is gone; waiting for its end keeps the next
    // game from starting while the folder may still be held.
    first.Wait();
    const Ended next = RunToEnd({"--headless", "--seconds", "2", "--data-dir", data.string(), "--dump"}, folder);
    EXPECT_EQ(next.dump["storage"]["writable"], true) << next.err;
    EXPECT_EQ(next.err.find("another Doll Club"), std::string::npos) << next.err;
}

TEST(DataFolderOwnershipTest, LinksInPlaceOfTheGamesFilesAreNotFollowed) {
    struct Case {
        const char* link;
        const char* says;
        bool saves;  // the store is still written (only the analytics log was a link)
    };
    // Each text has one %s for the link's full path. The -wal file is the write-ahead log SQLite
    // keeps beside its database, so a link there must stop saving as well.
    const Case cases[] = {
        {"prefs.sqlite3", "Preferences: \"%s\" is a symbolic link; the game does not follow links", false},
        {"prefs.sqlite3-wal", "Preferences: \"%s\" is a symbolic link; the game does not follow links", false},
        {"analytics.jsonl", "Analytics: cannot open \"%s\" (it is a symbolic link, which the game does not follow)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        TempFolder folder;
        const auto data = folder.Path() / "data";
        std::filesystem::create_directories(data);
        // The target is never created here, so the link dangles. Opening it for writing by
        // following it would create this file, and that is what the exists check below looks for.
        const auto outside = folder.Path() / "outside";
        std::filesystem::create_symlink(outside, data / c.link);
        const Ended run = RunToEnd(
            {"--headless", "--autoplay", "--levels", "1", "--data-dir", data.string(), "--dump"}, folder);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string says = c.says;
        says.replace(says.find("%s"), 2, (data / c.link).string());
        EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(outside)) << "nothing was written outside the folder";
        // is_symlink looks at the link itself, so the absent target does not matter.
        EXPECT_TRUE(std::filesystem::is_symlink(data / c.link)) << "the link is left as it was";
        ASSERT_TRUE(run.dump.is_object());
        EXPECT_EQ(run.dump["storage"]["writable"], c.saves);
        // A linked analytics log leaves saving on, so this message belongs to the two store files
        // alone.
        if (!c.saves) {
            EXPECT_EQ(run.dump["storage"]["problem"], "the saved game is a link to another place");
            EXPECT_TRUE(ShowsOnScreen(run.dump, "Progress cannot be saved: the saved game is a link"));
        }
    }
}

}  // namespace
