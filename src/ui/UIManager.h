#pragma once
// The interface's panels, in one list indexed by Panels: loading, main menu, HUD, settings, level
// finished, message broadcast, tutorial, idle, banner background, tip box reward.
//
// Initialize initialises every panel in list order and makes its object inactive, then shows the main
// menu. GetPanel works before that (the options place the name field under the main menu). An entry
// may be nullptr: the level finished, idle and tip box reward panels come with the finish and the
// club, and their places stay empty until then.
//
// OpenRateUsPopup asks the store for a review after the levels in REVIEW_LEVELS (the completed level's
// number); a failure of either step is logged as "ERROR at review :" and the error's name.
// Initialised by the game manager after the camera. Main loop only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/routine/Routine.h"

class UIPanel;

namespace platform {
class ReviewOperation;
}

class UIManager : public CustomBehaviour {
public:
    static constexpr std::array<int, 6> REVIEW_LEVELS{1, 5, 11, 21, 31, 46};
    static constexpr const char* REVIEW_ERROR_PREFIX = "ERROR at review :";

    // One entry per Panels value (scene data); nullptr for a panel the game does not have yet.
    std::vector<UIPanel*> UIPanels = std::vector<UIPanel*>(static_cast<std::size_t>(Panels::MAX), nullptr);
    UIPanel* CurrentUIPanel = nullptr;

    void Initialize(::GameManager& gameManager) override;

    // The panel at `panel`, nullptr for an empty place or a value outside the list.
    UIPanel* GetPanel(Panels panel) const;
    template <typename T>
    T* GetPanelAs(Panels panel) const {
        return dynamic_cast<T*>(GetPanel(panel));
    }
    void SetCurrentUIPanel(UIPanel* panel) { CurrentUIPanel = panel; }
    void SetCurrentUIPanel(Panels panel) { CurrentUIPanel = GetPanel(panel); }

    void ShowBroadcastMessageTo(const std::string& message, MessageAnimation animation);
    void OpenRateUsPopup();
    // A review request is running (between its start and its last step).
    bool IsReviewRequestRunning() const;

private:
    // The request of one review: the operation of the step in progress.
    struct ReviewRequest {
        std::shared_ptr<platform::ReviewOperation> Operation;
    };
    platform::Routine RequestReview(std::shared_ptr<ReviewRequest> request);

    std::shared_ptr<ReviewRequest> mReviewRequest;
    platform::RoutineHandle mReviewRoutine;
};
