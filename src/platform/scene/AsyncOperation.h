#pragma once
// The progress of work the engine finishes later (a scene load or unload).
//
// Shared between the engine and whoever asked; poll IsDone()/Progress() from a routine
// (co_await WaitUntil([op] { return op->IsDone(); })) or set OnCompleted before the work ends.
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
