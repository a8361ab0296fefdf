/*
 * Turns load requests into parsed assets and hands them over once per frame. Load queues a Pending
 * entry that carries a kept asset, a job (new or shared) or a refusal; RunFramePhase takes the
 * entries that are over, and Complete moves the results into their handles. mPending and mKept
 * belong to the main thread and need no lock, while the queue, mStop and each submitted job's Done
 * flag are guarded by mMutex. The worker writes a job's result before setting Done, so the main
 * thread must see Done before it reads Asset or Error.
 */
#include "platform/assets/AssetSystem.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/util/DebugLog.h"

// A browser build without threads reads at the frame point.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define DOLLCLUB_NO_THREADS 1
#endif

namespace platform {

AssetSystem::AssetSystem() {
#ifdef DOLLCLUB_NO_THREADS
    mWorkerMode = WorkerMode::SameThread;
#endif
}

AssetSystem::~AssetSystem() {
    StopWorker();
}

void AssetSystem::SetWorkerMode(WorkerMode mode) {
#ifdef DOLLCLUB_NO_THREADS
    mode = WorkerMode::SameThread;
#endif
    // The worker may be reading a load already; reading it here as well would race with it.
    if (mWorker.joinable() && mode != mWorkerMode) {
        DebugLog::Log("Assets: the worker thread is running; the way of loading stays as it is");
        return;
    }
    mWorkerMode = mode;
}

// The map key also holds the type, so this scans for the address under whatever type it was loaded
// as.
bool AssetSystem::IsKept(const std::string& address) const {
    for (const auto& [key, kept] : mKept)
        if (key.first == address) return true;
    return false;
}

bool AssetSystem::ResolveAddress(const std::string& address, std::filesystem::path& path,
                                 std::string& error) const {
    if (mContentRoot.empty()) {
        error = "no content folder is set";
        return false;
    }
    const std::filesystem::path relative(address);
    // On Windows a path such as "C:file" has a root name without being absolute, so both tests are
    // needed.
    if (address.empty() || relative.is_absolute() || relative.has_root_name()) {
        error = "the address must be a path inside the content folder";
        return false;
    }
    // Judged on the written path alone: "a/../b.json" is refused although it would end inside the
    // folder.
    for (const auto& part : relative)
        if (part == "..") {
            error = "the address must not leave the content folder";
            return false;
        }
    path = mContentRoot / relative;
    return true;
}

// Also finds a job that is finished but not yet handed over, since its entry stays in mPending
// until the asset phase takes it.
std::shared_ptr<AssetSystem::Job> AssetSystem::FindJobInFlight(const Key& key) const {
    for (const Pending& p : mPending)
        if (p.Work && p.AssetKey == key) return p.Work;
    return nullptr;
}

// Tries the cheapest source first: a kept asset, then a job in flight, then a new job. In the
// first two cases the given parser is not used. A refused address leaves both Work and Kept empty,
// which Complete turns into a failure at the next phase, so callers see bad addresses and
// unreadable files fail in the same way.
AssetHandlePtr AssetSystem::Load(const std::string& address, std::type_index type, RawParser parser) {
    auto handle = std::make_shared<AssetHandle>(address, type);
    Pending pending;
    pending.Sequence = mNextSequence++;
    pending.AssetKey = Key{address, type};
    pending.Handle = handle;
    if (auto kept = mKept.find(pending.AssetKey); kept != mKept.end()) {
        pending.Kept = kept->second.Asset;
        kept->second.Holders.push_back(handle);  // held from now on, so it is not freed meanwhile
    } else if (auto inFlight = FindJobInFlight(pending.AssetKey)) {
        pending.Work = inFlight;
    } else {
        std::filesystem::path path;
        if (ResolveAddress(address, path, pending.Refusal)) {
            auto job = std::make_shared<Job>();
            job->Sequence = pending.Sequence;
            job->Path = std::move(path);
            job->Address = address;
            job->Parser = std::move(parser);
            pending.Work = job;
            if (mWorkerMode == WorkerMode::Thread) Submit(job);
        }
    }
    mPending.push_back(std::move(pending));
    return handle;
}

void AssetSystem::Submit(const std::shared_ptr<Job>& job) {
    StartWorker();
    if (mWorkerMode == WorkerMode::SameThread) return;  // no thread could be made: read at the frame point
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.push_back(job);
    }
    mWake.notify_one();
}

void AssetSystem::StartWorker() {
    if (mWorker.joinable()) return;
    // std::thread throws system_error when no thread can be made; the switch to SameThread lets
    // the pending job be read by RunFramePhase instead.
    try {
        mWorker = std::thread([this] { WorkerLoop(); });
    } catch (const std::system_error& e) {
        DebugLog::Log(std::string("Assets: no worker thread (") + e.what() + "); loading at the frame point");
        mWorkerMode = WorkerMode::SameThread;
    }
}

void AssetSystem::StopWorker() {
    if (!mWorker.joinable()) return;
    {
        // mStop is set under the lock so the worker cannot miss it between testing its wait
        // condition and going to sleep. Queued jobs are dropped, but one being executed runs to
        // its end before join returns.
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
        mQueue.clear();
    }
    mWake.notify_all();
    mWorker.join();
}

void AssetSystem::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mStop || !mQueue.empty(); });
        if (mStop) return;
        std::shared_ptr<Job> job = mQueue.front();
        mQueue.pop_front();
        // Unlocked while reading and parsing, so the main thread can queue loads or test Done
        // meanwhile. The local shared_ptr keeps the job alive even if its Pending entry goes away.
        lock.unlock();
        Execute(*job);
        lock.lock();
        job->Done = true;
        mFinished.notify_all();
    }
}

void AssetSystem::Execute(Job& job) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(job.Path, ec);
    if (ec) {
        job.Error = "cannot read " + job.Address + ": " + ec.message();
        return;
    }
    // Tested before reading, so an oversized file is never brought into memory.
    if (size > MAX_FILE_BYTES) {
        job.Error = "cannot read " + job.Address + ": " + std::to_string(size) + " bytes is more than " +
                    std::to_string(MAX_FILE_BYTES);
        return;
    }
    std::ifstream in(job.Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that did not open. An empty file sets the fail bit on `text`, not on `in`, so
    // the parser is given an empty string.
    if (!in) {
        job.Error = "cannot read " + job.Address;
        return;
    }
    // An exception that left the worker's thread function would terminate the program, so a
    // std::exception from the parser becomes the job's error.
    try {
        job.Asset = job.Parser(text.str(), job.Error);
    } catch (const std::exception& e) {
        job.Asset = nullptr;
        job.Error = e.what();
    }
    if (!job.Asset && job.Error.empty()) job.Error = job.Address + " could not be read";
}

bool AssetSystem::JobDone(const Job& job) {
    // In this mode no worker exists, so Done is touched by the main thread alone.
    if (mWorkerMode == WorkerMode::SameThread) return job.Done;
    std::lock_guard<std::mutex> lock(mMutex);
    return job.Done;
}

std::size_t AssetSystem::ReadyCount() {
    std::size_t ready = 0;
    for (const Pending& p : mPending)
        if (!p.Work || JobDone(*p.Work)) ++ready;
    return ready;
}

void AssetSystem::WaitForWorker(std::uint64_t upTo) {
    std::unique_lock<std::mutex> lock(mMutex);
    // The wait releases mMutex while it sleeps, which lets the worker set Done; the condition is
    // tested again after each finished job.
    mFinished.wait(lock, [&] {
        for (const Pending& p : mPending)
            if (p.Sequence <= upTo && p.Work && !p.Work->Done) return false;
        return true;
    });
}

void AssetSystem::RunFramePhase() {
    if (mPending.empty()) return;
    const std::uint64_t upTo = mNextSequence - 1;  // loads asked for before this phase
    if (mWorkerMode == WorkerMode::SameThread) {
        // Requests sharing a job find Done already set by the first of them, so the file is read
        // once.
        for (Pending& p : mPending)
            if (p.Sequence <= upTo && p.Work && !p.Work->Done) {
                Execute(*p.Work);
                p.Work->Done = true;
            }
    } else if (mCompletion == Completion::AtFramePoint) {
        WaitForWorker(upTo);
    }

    // Hand over what is finished; callbacks run afterwards, so they may ask for more loads.
    std::vector<AssetHandlePtr> done;
    std::vector<Pending> waiting;
    std::vector<Pending> finished;
    for (Pending& p : mPending) {
        const bool ready = p.Sequence <= upTo && (!p.Work || JobDone(*p.Work));
        (ready ? finished : waiting).push_back(std::move(p));
    }
    // Replaced before any callback runs, so a load asked for in a callback is added to the new
    // list and waits for the next phase.
    mPending = std::move(waiting);
    for (Pending& p : finished) Complete(p, done);
    for (const AssetHandlePtr& handle : done) {
        // An earlier callback in this loop may have released this handle.
        if (handle->Status() == AssetStatus::Released || !handle->Completed) continue;
        // Moved out first, so a callback that releases its own handle or sets Completed again does
        // not destroy the function while it is running.
        auto call = std::move(handle->Completed);
        handle->Completed = nullptr;
        call(*handle);
    }
}

void AssetSystem::Complete(Pending& pending, std::vector<AssetHandlePtr>& done) {
    // Null when the requester dropped its last copy. A loaded asset is still kept then, without a
    // holder, until FreeUnusedAssets.
    AssetHandlePtr handle = pending.Handle.lock();
    std::shared_ptr<const void> asset = pending.Kept;
    std::string error = pending.Refusal;
    if (pending.Work) {
        asset = pending.Work->Asset;
        error = pending.Work->Error;
        if (asset) {
            // Kept from the first completion on; later sharers of the same job join its holders.
            KeptAsset& kept = mKept[pending.AssetKey];
            if (!kept.Asset) kept.Asset = asset;
            if (handle && handle->Status() != AssetStatus::Released) kept.Holders.push_back(handle);
        }
    }
    if (!handle || handle->Status() == AssetStatus::Released) return;
    if (asset) {
        handle->mAsset = std::move(asset);
        handle->mStatus = AssetStatus::Loaded;
    } else {
        handle->mError = error.empty() ? pending.AssetKey.first + " could not be read" : error;
        handle->mStatus = AssetStatus::Failed;
    }
    done.push_back(std::move(handle));
}

void AssetSystem::Release(const AssetHandlePtr& handle) {
    if (!handle || handle->mStatus == AssetStatus::Released) return;
    handle->mStatus = AssetStatus::Released;
    handle->mAsset.reset();
    handle->Completed = nullptr;
    // The entry stays even when its last holder goes, so a new load can still reuse the asset.
    for (auto& [key, kept] : mKept)
        std::erase_if(kept.Holders, [&](const std::weak_ptr<AssetHandle>& h) { return h.lock() == handle; });
}

int AssetSystem::FreeUnusedAssets() {
    int freed = 0;
    for (auto it = mKept.begin(); it != mKept.end();) {
        auto& holders = it->second.Holders;
        // Dropping a handle does not notify the system; expired holders are found here.
        std::erase_if(holders, [](const std::weak_ptr<AssetHandle>& h) {
            auto held = h.lock();
            return !held || held->Status() == AssetStatus::Released;
        });
        if (holders.empty()) {
            // Drops the system's own reference; a shared_ptr obtained through Get still keeps the
            // asset alive.
            it = mKept.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

}  // namespace platform
