/*
 * Asks the engine's game services for the current save problem every frame and touches the label
 * and panel only when the answer differs from the last one shown.
 */
#include "content/SaveProblemNotice.h"

#include "core/GameServices.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SaveProblemNotice::Start() {
    // Shown without comparing: an empty first answer equals the initial mShown, and the panel
    // would never be hidden.
    mShown = GameServices::Of(GetEngine()).SaveProblemToShow();
    Show(mShown);
}

void SaveProblemNotice::Update() {
    std::optional<std::string> problem = GameServices::Of(GetEngine()).SaveProblemToShow();
    if (problem == mShown) return;
    mShown = std::move(problem);
    Show(mShown);
}

void SaveProblemNotice::Show(const std::optional<std::string>& problem) {
    if (platform::Text* label = Label.Get()) label->SetText(problem ? PREFIX + *problem : std::string());
    if (platform::Image* panel = Panel.Get()) panel->GetGameObject().SetActive(problem.has_value());
}
