// The program starts whatever its data folder and its remote-config file hold: hostile nesting, odd
// numbers, members it does not know, a FIFO where a file should be.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "AppTestSupport.h"
#include "support/FirstRunRecords.h"

using app::test_support::DumpLines;
using ProgramRun = app::test_support::Run;
using app::test_support::RunProgram;
using app::test_support::TempFolder;

namespace {

// Depth 2 gives [[]]. The brackets balance, so the result is valid JSON and only its depth is
// unusual.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

ProgramRun Play(const std::string& dataDir, std::vector<std::string> extra = {}) {
    // 1.5 s is 90 frames; the tests read the last dump line, which shows the state at the end of
    // the run.
    std::vector<std::string> args{"--headless", "--data-dir", dataDir, "--dump", "--seconds", "1.5"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(args);
}

ProgramRun Prefs(const std::string& dataDir, std::vector<std::string> words) {
    std::vector<std::string> args{"prefs", "--data-dir", dataDir};
    args.insert(args.end(), words.begin(), words.end());
    return RunProgram(args);
}

// The value under key as the prefs tool prints it, or nothing when the key is absent.
std::optional<std::string> Stored(const std::string& dataDir, const std::string& key) {
    const ProgramRun get = Prefs(dataDir, {"get", key});
    if (get.status != 0) return std::nullopt;
    return get.out.substr(0, get.out.size() - 1);  // without the line break
}

// Takes the first-run record and replaces the text between the member's colon and the next comma
// or closing brace. value goes in as raw JSON, so a string brings its own quotes. The member must
// exist in the record and hold a plain value: an array would be cut at its first comma.
std::string PlayerDataWith(const std::string& member, const std::string& value) {
    std::string text = test_support::FirstRunPlayerDataText();
    const std::string target = "\"" + member + "\":";
    const std::size_t at = text.find(target) + target.size();
    const std::size_t end = text.find_first_of(",}", at);
    return text.replace(at, end - at, value);
}

struct StoredRecordCase {
    const char* Name;
    std::string Text;
    int Money;       // shown after start-up
    bool KeptAside;  // the text is found under "PlayerData.corrupt"
};

TEST(StartUpDataTest, AStoredPlayerRecordNeverStopsTheGameAndKeepsWhatCanBeKept) {
    std::string rosterWithExtra = PlayerDataWith("CoinCount", "40");
    const std::string entry = "\"PurchaseState\":0}";
    // Adds two unknown members to the first entry that ends in PurchaseState 0, one of them an
    // array with an object inside, so that nested values have to be skipped as well. If no such
    // entry is found, replace throws std::out_of_range.
    rosterWithExtra.replace(rosterWithExtra.find(entry), entry.size(),
                            "\"PurchaseState\":0,\"Colour\":\"red\",\"Since\":[1,{\"x\":2}]}");
    // Numbers are brought into the int range without setting the record aside: 12.75 loses its
    // fraction and 1e12 becomes 2147483647. The lowest int is written as a subtraction because
    // 2147483648 does not fit in an int. Money of the wrong kind, or a member nested too deep, has
    // the record refused: money is 0 and the text is set aside.
    const StoredRecordCase cases[] = {
        {"a member nested 90,000 deep", PlayerDataWith("Name", Nested(90000)), 0, true},
        {"money with a fraction", PlayerDataWith("CoinCount", "12.75"), 12, false},
        {"money beyond the integer range", PlayerDataWith("CoinCount", "1e12"), 2147483647, false},
        {"negative money beyond the range", PlayerDataWith("CoinCount", "-3000000000"), -2147483647 - 1,
         false},
        {"negative money", PlayerDataWith("CoinCount", "-25"), -25, false},
        {"money that is not a number", PlayerDataWith("CoinCount", "\"lots\""), 0, true},
        {"a roster entry with members the game does not know", rosterWithExtra, 40, false},
    };
    for (const StoredRecordCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::string dir = folder.Path().string();
        ASSERT_EQ(Prefs(dir, {"set-string", "PlayerData", c.Text}).status, 0);

        for (int start = 0; start < 2; ++start) {  // and it starts again afterwards
            // The second start reads what the first one left in the same folder, so a bad repair
            // would show here.
            const ProgramRun run = Play(dir);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(DumpLines(run.out).back()["money"], c.Money) << "start " << start;
        }
        const std::optional<std::string> aside = Stored(dir, "PlayerData.corrupt");
        EXPECT_EQ(aside.has_value(), c.KeptAside);
        if (c.KeptAside) {
            EXPECT_EQ(*aside, c.Text) << "the original text is kept whole";
            EXPECT_FALSE(Stored(dir, "PlayerData.corrupt.2")) << "a repaired record is not refused again";
        }
    }
}

TEST(StartUpDataTest, ARemoteConfigNestedTensOfThousandsDeepGivesTheDefaults) {
    const std::string hostile = "{\"MovingSpeed\":" + Nested(70000) + ",\"IsVorpexOn\":true}";
    for (bool inDataFolder : {true, false}) {
        SCOPED_TRACE(inDataFolder ? "the file in the data folder" : "--remote-config");
        TempFolder folder;
        // The data folder is one level down so that rc.json lies outside it and is reached through
        // --remote-config.
        const std::string dir = (folder.Path() / "data").string();
        std::filesystem::create_directories(dir);
        const std::string file =
            inDataFolder ? (folder.Path() / "data" / "remote-config.json").string() : folder.File("rc.json");
        std::ofstream(file) << hostile;
        const ProgramRun run = inDataFolder ? Play(dir) : Play(dir, {"--remote-config", file});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(DumpLines(run.out).back()["debugConsole"], false) << "the refused file sets nothing";
    }
}

// Opens the FIFO for writing (which lets a blocked reader go on with an empty file) unless told the
// run is over first; remembers whether it had to.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string path)
        : mThread([this, path] {
              std::unique_lock lock(mMutex);
              // The predicate covers a Finish that came before the wait began, and spurious
              // wake-ups; false means 60 seconds passed with the run still going.
              if (mDone.wait_for(lock, std::chrono::seconds(60), [this] { return mFinished; })) return;
              mHadToRelease = true;
              // The open below can block until a reader appears; with the mutex still held, Finish
              // could not even set its flag.
              lock.unlock();
              const int fd = ::open(path.c_str(), O_WRONLY);
              if (fd >= 0) ::close(fd);
          }) {}
    // True when the program was still waiting on the FIFO.
    bool Finish() {
        {
            std::lock_guard lock(mMutex);
            mFinished = true;
        }
        mDone.notify_all();
        // The thread writes mHadToRelease, so it is read only after the join. The join must also
        // come before destruction, since destroying a joinable std::thread ends the process.
        mThread.join();
        return mHadToRelease;
    }

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mFinished = false;
    bool mHadToRelease = false;
    // Declared last: the thread starts during construction and uses the four members above at
    // once.
    std::thread mThread;
};

TEST(StartUpDataTest, AFifoInPlaceOfTheRemoteConfigDoesNotHoldTheStartUp) {
    for (bool inDataFolder : {true, false}) {
        SCOPED_TRACE(inDataFolder ? "the file in the data folder" : "--remote-config");
        TempFolder folder;
        const std::string dir = (folder.Path() / "data").string();
        std::filesystem::create_directories(dir);
        const std::string fifo = inDataFolder ? (folder.Path() / "data" / "remote-config.json").string()
                                              : (folder.Path() / "rc.json").string();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        FifoWatchdog watchdog(fifo);
        const ProgramRun run = inDataFolder ? Play(dir) : Play(dir, {"--remote-config", fifo});
        // Finish comes before the ASSERT, which may leave the function and would then destroy a
        // thread not yet joined.
        EXPECT_FALSE(watchdog.Finish()) << "the start-up waited for a writer on the FIFO";
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(DumpLines(run.out).back()["frame"], 90);
    }
}

}  // namespace
