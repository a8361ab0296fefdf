#pragma once
// The small notice our build shows when the game asks the store for a review (there is no store
// dialog here): the label shows the store service's notice text on its plate for SHOW_SECONDS of
// real time, then both hide again. Listens from Awake until destroyed. Main loop only.
#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

class StoreReviewNotice : public platform::Component {
public:
    static constexpr float SHOW_SECONDS = 3.0f;

    platform::ComponentLink<platform::Text> Label;
    // The plate behind the label (optional); shown and hidden with it.
    platform::ComponentLink<platform::Image> Plate;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);
    void SetShown(bool shown) const;

    platform::SubscriptionId mSubscription = 0;
};
