#pragma once
// Makes the button on its object fire an extra confetti burst, and counts the clicks.
#include <cstdint>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class ParticleSystem;
}

namespace app {

class DemoBurstButton : public platform::Component {
public:
    static constexpr int BURST = 40;

    platform::ComponentLink<platform::ParticleSystem> Effect;
    int Clicks() const { return mClicks; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClickedBurst();
    int mClicks = 0;
    platform::SubscriptionId mSubscription = 0;
};

}  // namespace app
