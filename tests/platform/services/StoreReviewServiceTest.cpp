/*
 * Checks a store review service that belongs to an engine and completes its two steps, request and
 * launch, at once. A successful launch sends a notice to subscribers. A failure can be set for the
 * next call of either step, and the test follows the results, notices and counters through both
 * outcomes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/StoreReviewService.h"
#include "platform/util/DebugLog.h"

namespace {

TEST(StoreReviewService, ARequestSucceedsAtOnceAndTheFlowShowsANoticeUnlessAStepIsMadeToFail) {
    platform::DebugLog::SetEchoToStderr(false);
    platform::Engine engine;
    platform::StoreReviewService& store = platform::StoreReviewService::Of(engine);
    EXPECT_EQ(&store, &platform::StoreReviewService::Of(engine)) << "one per engine";
    std::vector<std::string> notices;
    // Subscribed before the first launch, because the notice is sent during that call.
    store.OnNotice.Subscribe([&](const std::string& text) { notices.push_back(text); });

    auto request = store.RequestReviewFlow();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    auto launch = store.LaunchReviewFlow();
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), "");
    EXPECT_EQ(notices, (std::vector<std::string>{platform::StoreReviewService::NOTICE_TEXT}));

    store.FailNextRequest("NoStore");
    EXPECT_EQ(store.RequestReviewFlow()->Error(), "NoStore");
    EXPECT_EQ(store.RequestReviewFlow()->Error(), "") << "only the next one fails";
    store.FailNextLaunch("Cancelled");
    EXPECT_EQ(store.LaunchReviewFlow()->Error(), "Cancelled");
    EXPECT_EQ(notices.size(), 1u) << "a failed launch shows nothing";
    // The three requests include the one made to fail, whereas the failed launch is left out of
    // the launch count.
    EXPECT_EQ(store.RequestCount(), 3);
    EXPECT_EQ(store.LaunchCount(), 1);
}

}  // namespace
