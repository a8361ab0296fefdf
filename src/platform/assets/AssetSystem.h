#pragma once
// Asynchronous loading of content assets by address ("levels/level01.json", relative to the
// content folder), with release and "free the assets nothing uses".
//
// A load reads the file and turns its text into an asset with the parser given by the caller. Both
// happen on a worker thread; the result is handed over on the main thread at the asset phase of
// the frame (Engine.h), where the handles change state and their Completed callbacks run in the
// order the loads were asked for. Parsers therefore run off the main thread: they must only read
// their text and build the asset (no scene, no log; report problems through `error`).
//
// Completion points (SetCompletion):
//   AtFramePoint  the phase waits for the worker to finish every load asked for before the phase
//                 began, so a load asked for in frame N completes in frame N + 1 whatever the
//                 thread timing: headless runs and tests repeat exactly. (The default.)
//   WhenReady     the phase takes what the worker has finished and never waits (the window).
// Without threads (a build without them, or SetWorkerMode(SameThread)) the phase itself reads and
// parses the loads asked for before it began: the same frames as AtFramePoint.
//
// Assets are shared: a second load of the same address and type while the asset is held (or
// released but not yet freed) reuses it and completes at the next asset phase without reading
// again. Release gives a handle's asset back; the asset stays in memory until FreeUnusedAssets
// drops every asset no handle holds any more. Failed loads are not kept: asking again reads again.
//
// Ownership: the engine owns one AssetSystem (Engine::Assets). Its destructor stops and joins the
// worker; loads still in flight are dropped without their callbacks.
// Call rules: every member function on the main thread only.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/AssetHandle.h"

namespace platform {

// Builds an asset of type T from the text of a file; nullptr with a one-line `error` when it cannot.
template <typename T>
using AssetParser = std::function<std::shared_ptr<const T>(const std::string& text, std::string& error)>;

class AssetSystem {
public:
    enum class Completion { AtFramePoint, WhenReady };
    enum class WorkerMode { Thread, SameThread };
    // Files larger than this are refused: no content file comes near it.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    AssetSystem();
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // The content folder addresses are resolved against. Without one every load fails.
    void SetContentRoot(std::filesystem::path root) { mContentRoot = std::move(root); }
    const std::filesystem::path& ContentRoot() const { return mContentRoot; }

    void SetCompletion(Completion completion) { mCompletion = completion; }
    Completion GetCompletion() const { return mCompletion; }
    // SameThread reads at the frame point; Thread falls back to it where threads are missing.
    // Choose before the first load.
    void SetWorkerMode(WorkerMode mode);
    WorkerMode GetWorkerMode() const { return mWorkerMode; }

    // Starts loading the asset at `address` as T; see the class comment for when it completes.
    // An address that leaves the content folder ("..", absolute paths) fails.
    template <typename T>
    AssetHandlePtr LoadAsync(const std::string& address, AssetParser<T> parser) {
        RawParser raw = [parser = std::move(parser)](const std::string& text, std::string& error) {
            return std::shared_ptr<const void>(parser(text, error));
        };
        return Load(address, std::type_index(typeid(T)), std::move(raw));
    }

    // Gives the handle's asset back: the handle is Released and holds nothing; its Completed will
    // not run. The asset is freed by the next FreeUnusedAssets once no other handle holds it.
    void Release(const AssetHandlePtr& handle);
    // Frees every kept asset that no live, unreleased handle holds; returns how many were freed.
    int FreeUnusedAssets();

    // Assets in memory (held or released but not yet freed).
    std::size_t KeptCount() const { return mKept.size(); }
    bool IsKept(const std::string& address) const;
    // Loads asked for that have not completed yet.
    std::size_t PendingCount() const { return mPending.size(); }
    // Of those, the ones whose reading is over, waiting for the next asset phase.
    std::size_t ReadyCount();

    // The frame's asset phase (called by Engine::Frame): completes loads, runs their callbacks.
    void RunFramePhase();

private:
    using RawParser = std::function<std::shared_ptr<const void>(const std::string&, std::string&)>;
    using Key = std::pair<std::string, std::type_index>;

    // One read-and-parse, shared between the main thread and the worker.
    struct Job {
        std::uint64_t Sequence = 0;
        std::filesystem::path Path;
        std::string Address;
        RawParser Parser;
        std::shared_ptr<const void> Asset;
        std::string Error;
        bool Done = false;  // under mMutex once submitted to the worker
    };
    // One asked-for load waiting on the main thread.
    struct Pending {
        std::uint64_t Sequence = 0;
        Key AssetKey{std::string(), std::type_index(typeid(void))};
        std::weak_ptr<AssetHandle> Handle;
        std::shared_ptr<Job> Work;         // nullptr: the asset is already kept
        std::shared_ptr<const void> Kept;  // the kept asset handed over instead
        std::string Refusal;               // failed before any work (bad address)
    };
    struct KeptAsset {
        std::shared_ptr<const void> Asset;
        std::vector<std::weak_ptr<AssetHandle>> Holders;
    };

    AssetHandlePtr Load(const std::string& address, std::type_index type, RawParser parser);
    bool ResolveAddress(const std::string& address, std::filesystem::path& path, std::string& error) const;
    std::shared_ptr<Job> FindJobInFlight(const Key& key) const;
    void Submit(const std::shared_ptr<Job>& job);
    void StartWorker();
    void StopWorker();
    void WorkerLoop();
    void WaitForWorker(std::uint64_t upTo);
    bool JobDone(const Job& job);
    void Complete(Pending& pending, std::vector<AssetHandlePtr>& done);
    static void Execute(Job& job);

    std::filesystem::path mContentRoot;
    Completion mCompletion = Completion::AtFramePoint;
    WorkerMode mWorkerMode = WorkerMode::Thread;
    std::uint64_t mNextSequence = 1;
    std::vector<Pending> mPending;  // in sequence order
    std::map<Key, KeptAsset> mKept;

    // Shared with the worker, under mMutex.
    std::mutex mMutex;
    std::condition_variable mWake;      // work arrived or stop
    std::condition_variable mFinished;  // a job finished
    std::deque<std::shared_ptr<Job>> mQueue;
    bool mStop = false;
    std::thread mWorker;
};

}  // namespace platform
