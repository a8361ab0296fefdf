/*
 * Checks loading content files through the engine: a request returns a handle at once, the file is
 * read and parsed, and the handle's callback runs in the asset phase of a later engine step. The
 * fixture writes small files into a temporary folder, counts parser calls and numbers the frames,
 * so tests can tell when a callback ran and whether a file was read again. An asset outlives its
 * handles and goes only when unused assets are freed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "platform/engine/Engine.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

using platform::AssetHandlePtr;
using platform::AssetStatus;
using platform::AssetSystem;

struct Note {
    std::string Text;
};

// A content folder with a few small files, and an engine reading from it.
class AssetSystemTest : public ::testing::Test {
protected:
    AssetSystemTest() {
        Write("notes/hello.txt", "hello");
        Write("notes/bad.txt", "BAD");
        assets().SetContentRoot(folder.Path());
    }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load can ask for it.
        std::ofstream(folder / name) << text;
    }

    AssetSystem& assets() { return engine.Assets(); }

    // A parser that counts its calls and refuses the text "BAD".
    platform::AssetParser<Note> Parser() {
        // May run on the worker thread, which is why the count is atomic. Returning null with the
        // error text filled in is how a parser reports failure.
        return [this](const std::string& text, std::string& error) -> std::shared_ptr<const Note> {
            ++parses;
            if (text == "BAD") {
                error = "the note is bad";
                return nullptr;
            }
            return std::make_shared<const Note>(Note{text});
        };
    }

    // Asks for a load and records the frame on which its callback ran.
    AssetHandlePtr LoadCounted(const std::string& address, std::vector<long long>& frames) {
        AssetHandlePtr handle = assets().LoadAsync<Note>(address, Parser());
        // Setting the callback after the request is early enough, because a load never completes
        // inside LoadAsync. The callback keeps a reference to the caller's list, which must live
        // until the load completes or is released.
        handle->Completed = [this, &frames](platform::AssetHandle&) { frames.push_back(frame); };
        return handle;
    }

    void Step() {
        // Counted before the engine steps, so a callback run during the first step records 1.
        ++frame;
        engine.Step();
    }

    platform::testing::TempFolder folder;
    platform::Engine engine;
    std::atomic<int> parses{0};
    long long frame = 0;
};

TEST_F(AssetSystemTest, ALoadCompletesAtTheNextAssetPhaseOnTheWorkerAndWithoutIt) {
    for (AssetSystem::WorkerMode mode :
         {AssetSystem::WorkerMode::Thread, AssetSystem::WorkerMode::SameThread}) {
        SCOPED_TRACE(mode == AssetSystem::WorkerMode::Thread ? "worker thread" : "same thread");
        platform::Engine fresh;
        fresh.Assets().SetContentRoot(folder.Path());
        // Set before the request, so that the load itself uses the mode under test.
        fresh.Assets().SetWorkerMode(mode);
        std::vector<int> completedOnFrame;
        int stepped = 0;
        AssetHandlePtr handle = fresh.Assets().LoadAsync<Note>("notes/hello.txt", Parser());
        handle->Completed = [&](platform::AssetHandle& h) {
            EXPECT_EQ(&h, handle.get());
            completedOnFrame.push_back(stepped);
        };
        EXPECT_EQ(handle->Status(), AssetStatus::Loading) << "never completed inside the request";
        EXPECT_EQ(handle->Get<Note>(), nullptr);
        // The callback reads the loop variable itself, so it records the step it ran in. The two
        // extra steps would expose a second call.
        for (stepped = 1; stepped <= 3; ++stepped) fresh.Step();

        EXPECT_EQ(completedOnFrame, std::vector<int>{1}) << "once, on the first frame after the request";
        ASSERT_EQ(handle->Status(), AssetStatus::Loaded);
        ASSERT_NE(handle->Get<Note>(), nullptr);
        EXPECT_EQ(handle->Get<Note>()->Text, "hello");
        EXPECT_EQ(handle->Get<std::string>(), nullptr) << "asked for as another type";
        EXPECT_EQ(fresh.Assets().PendingCount(), 0u);
    }
}

TEST_F(AssetSystemTest, AFailedLoadSaysWhyAndIsNotKept) {
    // The expected texts are looked for as parts of the error. The last three addresses are
    // refused for their form: one climbs out of the folder, one is absolute and one is empty.
    const struct {
        const char* address;
        const char* error;
    } cases[] = {
        {"notes/missing.txt", "cannot read notes/missing.txt"},
        {"notes/bad.txt", "the note is bad"},
        {"../outside.txt", "must not leave the content folder"},
        {"/etc/hostname", "must be a path inside the content folder"},
        {"", "must be a path inside the content folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        std::vector<long long> frames;
        AssetHandlePtr handle = LoadCounted(c.address, frames);
        Step();
        EXPECT_EQ(frames.size(), 1u) << "the callback runs for failures too";
        EXPECT_EQ(handle->Status(), AssetStatus::Failed);
        EXPECT_NE(handle->Error().find(c.error), std::string::npos) << handle->Error();
        EXPECT_EQ(handle->Get<Note>(), nullptr);
        EXPECT_FALSE(assets().IsKept(c.address));
    }

    // This engine was never given a content folder, so even a good address fails, again through
    // the handle at the next step.
    platform::Engine noFolder;
    AssetHandlePtr handle = noFolder.Assets().LoadAsync<Note>("notes/hello.txt", Parser());
    noFolder.Step();
    EXPECT_EQ(handle->Status(), AssetStatus::Failed);
    EXPECT_EQ(handle->Error(), "no content folder is set");
}

TEST_F(AssetSystemTest, SharedAssetsAreReadOnceAndFreedOnlyWhenNothingHoldsThem) {
    std::vector<long long> frames;
    AssetHandlePtr first = LoadCounted("notes/hello.txt", frames);
    AssetHandlePtr second = LoadCounted("notes/hello.txt", frames);  // while the first is in flight
    Step();
    AssetHandlePtr third = LoadCounted("notes/hello.txt", frames);  // while it is kept
    // Even an asset already in memory is handed over at the next step, so callers see the same
    // order of events whether or not it was kept.
    EXPECT_EQ(third->Status(), AssetStatus::Loading);
    Step();
    // The first two handles share one read and complete together on frame 1; the third, asked for
    // after that step, completes on frame 2.
    EXPECT_EQ((std::vector<long long>{1, 1, 2}), frames);
    EXPECT_EQ(parses.load(), 1) << "one read for three handles";
    EXPECT_EQ(first->Get<Note>(), third->Get<Note>());

    assets().Release(first);
    assets().Release(second);
    // A released handle loses its access at once, even though the asset itself stays in memory for
    // the third.
    EXPECT_EQ(first->Status(), AssetStatus::Released);
    EXPECT_EQ(first->Get<Note>(), nullptr);
    EXPECT_EQ(assets().FreeUnusedAssets(), 0) << "the third handle still holds it";
    EXPECT_TRUE(assets().IsKept("notes/hello.txt"));

    third.reset();  // dropping the last handle counts as giving it back
    EXPECT_TRUE(assets().IsKept("notes/hello.txt")) << "released assets stay until freed";
    EXPECT_EQ(assets().FreeUnusedAssets(), 1);
    EXPECT_EQ(assets().KeptCount(), 0u);

    AssetHandlePtr again = LoadCounted("notes/hello.txt", frames);
    Step();
    EXPECT_EQ(again->Status(), AssetStatus::Loaded);
    EXPECT_EQ(parses.load(), 2) << "read again once freed";
}

TEST_F(AssetSystemTest, AHandleReleasedWhileLoadingNeverCompletesAndItsAssetCanBeFreed) {
    std::vector<long long> frames;
    AssetHandlePtr handle = LoadCounted("notes/hello.txt", frames);
    assets().Release(handle);
    Step();
    Step();
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(handle->Status(), AssetStatus::Released);
    // Releasing the handle silences its callback but does not cancel the read, whose result is
    // stored without an owner.
    EXPECT_EQ(assets().FreeUnusedAssets(), 1) << "the finished read was kept with nobody holding it";
}

TEST_F(AssetSystemTest, ACallbackMayAskForTheNextLoadWhichCompletesOneFrameLater) {
    std::vector<long long> frames;
    // Lives outside the callback because dropping the last handle counts as a release, and a
    // released load never completes.
    AssetHandlePtr next;
    AssetHandlePtr first = assets().LoadAsync<Note>("notes/hello.txt", Parser());
    first->Completed = [&](platform::AssetHandle&) {
        frames.push_back(frame);
        // Asked for during the asset phase of frame 1, yet completed on frame 2: a phase does not
        // take up requests made by its own callbacks.
        next = LoadCounted("notes/bad.txt", frames);
    };
    Step();
    Step();
    EXPECT_EQ((std::vector<long long>{1, 2}), frames);
    EXPECT_EQ(next->Status(), AssetStatus::Failed);
}

TEST_F(AssetSystemTest, WhenReadyNeverWaitsForTheWorker) {
    // The other tests expect a load to be finished after one step, so the default completion must
    // wait for the worker; this mode lets frames pass instead.
    assets().SetCompletion(AssetSystem::Completion::WhenReady);
    std::atomic<bool> mayFinish{false};
    AssetHandlePtr handle = assets().LoadAsync<Note>(
        "notes/hello.txt", [&](const std::string& text, std::string&) -> std::shared_ptr<const Note> {
            while (!mayFinish.load()) std::this_thread::yield();
            return std::make_shared<const Note>(Note{text});
        });
    // The parser spins until mayFinish is set. The checks before that point are EXPECT and not
    // ASSERT, because leaving early would keep the worker spinning on a local that is gone.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(handle->Status(), AssetStatus::Loading) << "the frames went on while the worker was busy";
    EXPECT_EQ(assets().ReadyCount(), 0u);
    mayFinish = true;
    while (assets().ReadyCount() == 0) std::this_thread::yield();
    EXPECT_EQ(handle->Status(), AssetStatus::Loading) << "handed over only at the asset phase";
    Step();
    EXPECT_EQ(handle->Status(), AssetStatus::Loaded);
}

}  // namespace
