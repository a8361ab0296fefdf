/*
 * Subscribes to the button on its own object in Awake and drops that subscription in OnDestroy,
 * since the handler captures this.
 */
#include "demo/DemoBurstButton.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace app {

void DemoBurstButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<platform::Button>())
        mSubscription = button->OnClick.Subscribe([this] { OnButtonClickedBurst(); });
}

void DemoBurstButton::OnDestroy() {
    if (auto* button = GetGameObject().GetComponent<platform::Button>())
        button->OnClick.Unsubscribe(mSubscription);
}

void DemoBurstButton::OnButtonClickedBurst() {
    ++mClicks;
    // The click above counts even when no effect is linked.
    if (platform::ParticleSystem* fx = Effect.Get()) fx->Emit(BURST);
}

}  // namespace app
