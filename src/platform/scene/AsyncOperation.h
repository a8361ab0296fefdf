#pragma once
// The progress of work the engine finishes later (a scene load or unload).
//
// Shared between the engine and whoever asked; poll IsDone()/Progress() from a routine or set
// OnCompleted before the work ends. In a routine, name the wait before awaiting it:
//     auto loaded = WaitUntil([op] { return op->IsDone(); });
//     co_await loaded;
// (GCC 12 destroys a lambda that captures by value twice when it is written inside co_await.)
#include <functional>
#include <memory>

namespace platform {

class AsyncOperation {
public:
    bool IsDone() const { return mDone; }
    float Progress() const { return mProgress; }
    // Called once when the work is done (on the main loop).
    std::function<void()> OnCompleted;

    void SetProgress(float progress) { mProgress = progress; }
    void Finish() {
        mProgress = 1.0f;
        mDone = true;
        if (OnCompleted) {
            auto call = std::move(OnCompleted);
            OnCompleted = nullptr;
            call();
        }
    }

private:
    bool mDone = false;
    float mProgress = 0.0f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace platform
