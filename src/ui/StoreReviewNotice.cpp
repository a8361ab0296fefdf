#include "ui/StoreReviewNotice.h"

#include "platform/scene/GameObject.h"
#include "platform/services/StoreReviewService.h"
#include "platform/ui/Text.h"

void StoreReviewNotice::Awake() {
    mSubscription =
        platform::StoreReviewService::Of(GetEngine()).OnNotice.Subscribe([this](const std::string& text) {
            Show(text);
        });
    if (platform::Text* label = Label.Get()) label->GetGameObject().SetActive(false);
}

void StoreReviewNotice::OnDestroy() {
    platform::StoreReviewService::Of(GetEngine()).OnNotice.Unsubscribe(mSubscription);
}

void StoreReviewNotice::Show(const std::string& text) {
    platform::Text* label = Label.Get();
    if (!label) return;
    label->SetText(text);
    label->GetGameObject().SetActive(true);
    InvokeRealtime("HideNotice", SHOW_SECONDS, [this] {
        if (platform::Text* shown = Label.Get()) shown->GetGameObject().SetActive(false);
    });
}
