// Durability of SqlitePreferenceStore against the process being killed (SIGKILL: no destructor, no
// atexit, no close). A forked child writes; the parent, a different process, opens the file afresh.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "StorageTestSupport.h"
#include "platform/storage/SqlitePreferenceStore.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::SqlitePreferenceStore;
using platform::testing::TempFolder;

// The child must not use gtest: it reports through its exit code, and a kill is the expected ending.
constexpr int CHILD_FLUSH_FAILED = 3;
constexpr int CHILD_NOT_KILLED = 4;

[[noreturn]] void KillSelf() {
    kill(getpid(), SIGKILL);
    _exit(CHILD_NOT_KILLED);
}

// A record-sized JSON text, like the player record (~1.1 KB).
std::string RecordText(int generation, int key) {
    std::string text = R"({"Name":"Doll )" + std::to_string(key) + R"(","LevelNumber":)" +
                       std::to_string(generation) + R"(,"CoinCount":)" +
                       std::to_string(generation * 10 + key) + R"(,"PlayerPurchaseData":[)";
    for (int i = 0; i < 20; ++i) {
        if (i > 0) text += ",";
        text +=
            R"({"Id":)" + std::to_string(i) + R"(,"PurchaseState":)" + std::to_string(generation % 3) + "}";
    }
    text += R"(],"Padding":")" + std::string(500, static_cast<char>('a' + generation % 26)) + R"("})";
    return text;
}

// Returns how the child ended: the signal that killed it, or -exit status.
int WaitForChild(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return WTERMSIG(status);
    return WIFEXITED(status) ? -WEXITSTATUS(status) : 0;
}

class PreferenceDurability : public ::testing::Test {
protected:
    std::filesystem::path File() const { return mFolder / "prefs.sqlite3"; }

    TempFolder mFolder;
    platform::DebugLogCapture mLog;
};

TEST_F(PreferenceDurability, EveryFlushedValueSurvivesAKillRightAfterFlush) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SqlitePreferenceStore store(File());
        // Earlier flushes, partly overwritten by the last one.
        for (int generation = 1; generation <= 3; ++generation) {
            for (int key = 0; key < 10; ++key)
                store.SetString("Record" + std::to_string(key), RecordText(generation, key));
            store.SetInt("Generation", generation);
            store.SetInt("Gone", 1);
            if (!store.Flush()) _exit(CHILD_FLUSH_FAILED);
        }
        store.SetString("PlayerData", RecordText(99, 0));
        store.SetInt("SoundState", 0);
        store.SetInt("Negative", -123456);
        store.SetString("Record4", "replaced");
        store.SetString("Empty", "");
        store.DeleteKey("Gone");
        if (!store.Flush()) _exit(CHILD_FLUSH_FAILED);
        // Changed after the last Flush: these are allowed to be lost, and must be.
        store.SetInt("SoundState", 1);
        store.SetInt("NeverFlushed", 1);
        KillSelf();
    }
    ASSERT_EQ(WaitForChild(pid), SIGKILL);

    // The last transaction has only been appended to the WAL (no checkpoint, no clean close), so
    // opening has to recover it from there.
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(File().string() + "-wal", ec), 0u);

    SqlitePreferenceStore store(File());
    EXPECT_FALSE(store.MovedAsideTo().has_value());
    EXPECT_EQ(store.GetString("PlayerData"), RecordText(99, 0));
    EXPECT_EQ(store.GetInt("SoundState", 7), 0);
    EXPECT_EQ(store.GetInt("Negative"), -123456);
    EXPECT_EQ(store.GetInt("Generation"), 3);
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_FALSE(store.HasKey("NeverFlushed"));
    for (int key = 0; key < 10; ++key) {
        const std::string expected = key == 4 ? "replaced" : RecordText(3, key);
        EXPECT_EQ(store.GetString("Record" + std::to_string(key)), expected) << key;
    }
    EXPECT_FALSE(mLog.Contains("not a valid"));
}

// The child flushes generation after generation; each flush writes the generation into every key.
constexpr int STREAM_KEYS = 40;

std::string StreamKey(int key) {
    return (key % 2 == 0 ? "Text" : "Int") + std::to_string(key);
}

[[noreturn]] void RunFlushStream(const std::filesystem::path& file, int firstGeneration, int reportFd) {
    SqlitePreferenceStore store(file);
    for (int generation = firstGeneration;; ++generation) {
        for (int key = 0; key < STREAM_KEYS; ++key) {
            if (key % 2 == 0) {
                store.SetString(StreamKey(key), RecordText(generation, key));
            } else {
                store.SetInt(StreamKey(key), generation);
            }
        }
        // Pipe writes of 4 bytes are atomic. -g: Flush of g starts; g: it returned. The parent learns
        // the last generation known to be flushed, and whether the kill fell inside a Flush.
        const int starting = -generation;
        if (write(reportFd, &starting, sizeof starting) != sizeof starting) _exit(CHILD_FLUSH_FAILED);
        if (!store.Flush()) _exit(CHILD_FLUSH_FAILED);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(CHILD_FLUSH_FAILED);
    }
}

// Which generation the file holds, checking that every key agrees and no value is broken.
int StoredGeneration(SqlitePreferenceStore& store) {
    const int generation = store.GetInt(StreamKey(1), -1);
    for (int key = 0; key < STREAM_KEYS; ++key) {
        if (key % 2 == 0) {
            EXPECT_EQ(store.GetString(StreamKey(key)), RecordText(generation, key)) << "key " << key;
        } else {
            EXPECT_EQ(store.GetInt(StreamKey(key), -1), generation) << "key " << key;
        }
    }
    return generation;
}

TEST_F(PreferenceDurability, AKillInTheMiddleOfAFlushStreamLeavesOneWholeGeneration) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    constexpr int ROUNDS = 20;
    int stored = 0;               // generation in the file before the round
    int killsInFlush = 0;         // kills that fell between the start of a Flush and its return
    int committedUnreported = 0;  // of those, kills after the commit but before Flush returned
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunFlushStream(File(), stored + 1, fds[1]);
        }
        close(fds[1]);

        // Kill once the child is some flushes in, plus a random pause of up to two flushes or so, so
        // the kill falls anywhere inside the set-and-flush cycle. No assertion depends on the pause.
        const int target = stored + std::uniform_int_distribution<int>(3, 80)(random);
        int reported = stored;
        int last = stored;
        auto take = [&](int value) {
            last = value;
            if (value > 0) reported = value;
        };
        int value = 0;
        while (reported < target && read(fds[0], &value, sizeof value) == sizeof value) take(value);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random)));
        kill(pid, SIGKILL);
        const int ended = WaitForChild(pid);
        while (read(fds[0], &value, sizeof value) == sizeof value) take(value);
        close(fds[0]);
        const bool inFlush = last < 0;
        ASSERT_EQ(ended, SIGKILL) << "the child ended on its own (negative exit status)";
        ASSERT_GE(reported, target);

        mLog.Clear();
        SqlitePreferenceStore store(File());
        ASSERT_TRUE(store.IsPersistent());
        ASSERT_FALSE(store.MovedAsideTo().has_value()) << "the store was broken by the kill";
        EXPECT_EQ(store.Keys().size(), static_cast<std::size_t>(STREAM_KEYS));
        const int generation = StoredGeneration(store);
        // Every reported flush survived; at most the one in flight at the kill went further.
        EXPECT_GE(generation, reported);
        EXPECT_LE(generation, reported + 1);
        if (!inFlush) {
            EXPECT_EQ(generation, reported) << "a generation was stored that Flush never started";
        }
        killsInFlush += inFlush ? 1 : 0;
        committedUnreported += generation == reported + 1 ? 1 : 0;
        EXPECT_TRUE(mLog.Lines().empty());
        stored = generation;
    }
    std::cout << "[          ] " << ROUNDS << " kills, final generation " << stored << "; " << killsInFlush
              << " fell inside a Flush, " << committedUnreported << " of them after its commit\n";
}

}  // namespace
