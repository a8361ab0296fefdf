/*
 * Shows each notice of the review service and takes it down again with a timer that runs in real
 * time.
 */
#include "ui/StoreReviewNotice.h"

#include "platform/scene/GameObject.h"
#include "platform/services/StoreReviewService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void StoreReviewNotice::Awake() {
    mSubscription =
        platform::StoreReviewService::Of(GetEngine()).OnNotice.Subscribe([this](const std::string& text) {
            Show(text);
        });
    SetShown(false);
}

void StoreReviewNotice::SetShown(bool shown) const {
    if (platform::Text* label = Label.Get()) label->GetGameObject().SetActive(shown);
    if (platform::Image* plate = Plate.Get()) plate->GetGameObject().SetActive(shown);
}

void StoreReviewNotice::OnDestroy() {
    // The subscribed lambda holds this object, so a notice after its destruction would call into a
    // dead component.
    platform::StoreReviewService::Of(GetEngine()).OnNotice.Unsubscribe(mSubscription);
}

void StoreReviewNotice::Show(const std::string& text) {
    platform::Text* label = Label.Get();
    // Without a label the plate stays hidden too.
    if (!label) return;
    label->SetText(text);
    SetShown(true);
    InvokeRealtime("HideNotice", SHOW_SECONDS, [this] { SetShown(false); });
}
