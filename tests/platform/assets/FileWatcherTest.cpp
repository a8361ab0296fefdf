/*
 * Checks a watcher that is polled with a time in seconds and returns the watched files that
 * changed since it last looked. The tests pass the times themselves, so no waiting is needed.
 * Files are compared with the state at first watching, and polls that follow too closely report
 * nothing yet.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/assets/FileWatcher.h"

namespace {

namespace fs = std::filesystem;
using platform::FileWatcher;

class FileWatcherTest : public ::testing::Test {
public:
    FileWatcherTest() {
        // The process id keeps test runs at the same time out of each other's folder.
        mFolder = fs::temp_directory_path() / ("dollclub_watch_test_" + std::to_string(::getpid()));
        fs::create_directories(mFolder);
        Write("a.json", "{}");
    }
    ~FileWatcherTest() override {
        std::error_code ignored;
        // The overload with an error code does not throw, as an exception leaving a destructor
        // would end the program.
        fs::remove_all(mFolder, ignored);
    }
    fs::path File(const std::string& name) const { return mFolder / name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    fs::path mFolder;
};

TEST_F(FileWatcherTest, EachKindOfChangeIsReportedOnceAtTheNextPoll) {
    struct Case {
        const char* what;
        std::function<void(FileWatcherTest&)> change;
        bool reported;
    };
    const Case cases[] = {
        {"nothing happens", [](FileWatcherTest&) {}, false},
        {"rewritten longer", [](FileWatcherTest& t) { t.Write("a.json", "{\"name\": 1}"); }, true},
        {"same size, newer time",
         [](FileWatcherTest& t) {
             // Both texts are two bytes long, so only the time can give the change away. It is
             // moved 5 s ahead because two quick writes may get the same time stamp.
             t.Write("a.json", "[]");
             fs::last_write_time(t.File("a.json"),
                                 fs::last_write_time(t.File("a.json")) + std::chrono::seconds(5));
         },
         true},
        {"removed", [](FileWatcherTest& t) { fs::remove(t.File("a.json")); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("a.json", "{}");
        // A new watcher for each case starts from the freshly written file and from time 0.
        FileWatcher watcher;
        watcher.Watch({File("a.json")});
        EXPECT_TRUE(watcher.Poll(0.0).empty()) << "the state when first watched is the starting point";
        c.change(*this);
        EXPECT_TRUE(watcher.Poll(0.1).empty()) << "too soon after the last poll";
        // The change made before the early poll is not lost: it is reported now, 0.3 s after the
        // first poll.
        const auto changed = watcher.Poll(0.3);
        EXPECT_EQ(changed.size(), c.reported ? 1u : 0u);
        EXPECT_TRUE(watcher.Poll(0.6).empty()) << "a change is reported once";
    }
}

TEST_F(FileWatcherTest, AFileThatAppearsCountsAsChangedAndWatchingAgainKeepsWhatWasSeen) {
    FileWatcher watcher;
    watcher.Watch({File("a.json"), File("b.json")});
    EXPECT_TRUE(watcher.Poll(0.0).empty());
    Write("b.json", "{}");
    // Watching the same files again (as every frame does) must not forget the old state.
    watcher.Watch({File("b.json"), File("a.json")});
    // A gap of 0.25 s is already long enough for a real look at the files.
    const auto changed = watcher.Poll(0.25);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], File("b.json"));
    // A file no longer watched is not reported.
    watcher.Watch({File("b.json")});
    // Changed only after leaving the watched set, and with a new size, so it would be reported if
    // it were still watched.
    Write("a.json", "{\"changed\": true}");
    EXPECT_TRUE(watcher.Poll(0.5).empty());
}

}  // namespace
