/*
 * Simulates a store review in two steps that finish before they return. An error set beforehand is
 * used up by the next matching step; the steps do not check each other's order.
 */
#include "platform/services/StoreReviewService.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace platform {

StoreReviewService& StoreReviewService::Of(Engine& engine) {
    return engine.GetOrAddService<StoreReviewService>();
}

std::shared_ptr<ReviewOperation> StoreReviewService::RequestReviewFlow() {
    ++mRequests;
    auto operation = std::make_shared<ReviewOperation>();
    // The exchange empties the stored error, so only this request fails.
    operation->Finish(std::exchange(mRequestError, {}));
    return operation;
}

std::shared_ptr<ReviewOperation> StoreReviewService::LaunchReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    std::string error = std::exchange(mLaunchError, {});
    // A failed launch is neither counted nor announced.
    if (error.empty()) {
        ++mLaunches;
        DebugLog::Log("Store review: the review flow was shown (a notice in this build)");
        // Listeners run before the operation is finished and returned to the caller.
        OnNotice.Raise(NOTICE_TEXT);
    }
    operation->Finish(std::move(error));
    return operation;
}

}  // namespace platform
