/*
 * Sets up and looks up the panels, hands messages to the panel that shows them, and runs the store
 * review as a coroutine. OpenRateUsPopup starts RequestReview, which waits for two store
 * operations in turn; the shared ReviewRequest holds the one in progress.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/GameObject.h"
#include "platform/services/StoreReviewService.h"
#include "platform/util/DebugLog.h"
#include "ui/MessageBroadcastPanel.h"
#include "ui/UIPanel.h"

void UIManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    for (UIPanel* panel : UIPanels) {
        if (!panel) continue;
        panel->Initialize(*this);
        panel->GetGameObject().SetActive(false);
    }
    // Comes after the loop, which has just made the menu's object inactive; ShowPanel activates it
    // again.
    if (UIPanel* mainMenu = GetPanel(Panels::MainMenu)) mainMenu->ShowPanel();
}

UIPanel* UIManager::GetPanel(Panels panel) const {
    const int index = static_cast<int>(panel);
    // The size is checked as well as the sign, so Panels::MAX gives nullptr with a list of the
    // default length.
    if (index < 0 || static_cast<std::size_t>(index) >= UIPanels.size()) return nullptr;
    return UIPanels[static_cast<std::size_t>(index)];
}

void UIManager::ShowBroadcastMessageTo(const std::string& message, MessageAnimation animation) {
    if (auto* panel = GetPanelAs<MessageBroadcastPanel>(Panels::MessageBroadcast))
        panel->OutputMessage(message, animation);
}

void UIManager::OpenRateUsPopup() {
    const ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    const int level = gameManager->CurrentLevelNumber();
    // Level 5 is in the list and goes on; level 6 is not and returns here.
    if (std::find(REVIEW_LEVELS.begin(), REVIEW_LEVELS.end(), level) == REVIEW_LEVELS.end()) return;
    mReviewRequest = std::make_shared<ReviewRequest>();
    mReviewRoutine = StartRoutine(RequestReview(mReviewRequest));
}

bool UIManager::IsReviewRequestRunning() const {
    return GetEngine().Routines().IsRunning(mReviewRoutine);
}

// Takes the pointer by value, so the coroutine keeps its request alive even when a later review
// replaces mReviewRequest.
platform::Routine UIManager::RequestReview(std::shared_ptr<ReviewRequest> request) {
    platform::StoreReviewService& store = platform::StoreReviewService::Of(GetEngine());
    request->Operation = store.RequestReviewFlow();
    auto requested = platform::WaitUntil([request] { return request->Operation->IsDone(); });
    co_await requested;
    // A failed request ends the routine, and the launch is not tried.
    if (!request->Operation->Error().empty()) {
        platform::DebugLog::Log(std::string(REVIEW_ERROR_PREFIX) + request->Operation->Error());
        co_return;
    }
    request->Operation = store.LaunchReviewFlow();
    auto launched = platform::WaitUntil([request] { return request->Operation->IsDone(); });
    co_await launched;
    if (!request->Operation->Error().empty())
        platform::DebugLog::Log(std::string(REVIEW_ERROR_PREFIX) + request->Operation->Error());
}
