#pragma once
// The platform store's in-app review service, as our build has it: no store to ask, so a request
// succeeds at once, and launching the review flow writes a log line and raises OnNotice with a short
// text for the interface to show as a small notice. The game never learns whether the player rated.
//
// Two steps, as a store's service has them: RequestReviewFlow (fetch the review information), then
// LaunchReviewFlow (show the flow). Each returns an operation that is done when its result is known
// (at once here); Error() names what went wrong, empty on success. FailNextRequest / FailNextLaunch
// make the next step fail with the given error name (tests, and a store that refuses).
//
// An engine service (StoreReviewService::Of). Main loop only.
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace platform {

class Engine;

class ReviewOperation {
public:
    bool IsDone() const { return mDone; }
    const std::string& Error() const { return mError; }
    void Finish(std::string error) {
        mError = std::move(error);
        mDone = true;
    }

private:
    bool mDone = false;
    std::string mError;
};

class StoreReviewService {
public:
    static constexpr const char* NOTICE_TEXT = "Enjoying the game? Rate us in the store!";

    static StoreReviewService& Of(Engine& engine);

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow();

    void FailNextRequest(std::string errorName) { mRequestError = std::move(errorName); }
    void FailNextLaunch(std::string errorName) { mLaunchError = std::move(errorName); }

    // Raised with NOTICE_TEXT each time the review flow is shown.
    Event<const std::string&> OnNotice;
    int RequestCount() const { return mRequests; }
    int LaunchCount() const { return mLaunches; }

private:
    std::string mRequestError;
    std::string mLaunchError;
    int mRequests = 0;
    int mLaunches = 0;
};

}  // namespace platform
