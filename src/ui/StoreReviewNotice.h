#pragma once
// The small notice our build shows when the game asks the store for a review (there is no store
// dialog here): the label on this object shows the store service's notice text for SHOW_SECONDS of
// real time, then hides again. Listens from Awake until destroyed. Main loop only.
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Text;
}

class StoreReviewNotice : public platform::Component {
public:
    static constexpr float SHOW_SECONDS = 3.0f;

    platform::ComponentLink<platform::Text> Label;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);

    platform::SubscriptionId mSubscription = 0;
};
