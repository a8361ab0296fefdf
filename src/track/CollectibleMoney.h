#pragma once
// One money piece on the track: the first body part that touches it (any part) takes it. It hides
// at once, plays the light-impact haptic and sends one unit of money flying to the HUD's counter
// (HudPanel::CollectInGameMoney(1)), which adds it to the player's money when it arrives. A second
// part touching it in the same pass finds it taken.
//
// On the piece's object beside its trigger box; Coin is the drawn coin, which turns slowly about
// the vertical axis from Initialize on. Initialised by CollectibleMoneys.
#include "core/CustomBehaviour.h"
#include "platform/tween/TweenHandle.h"

class CollectibleMoney : public CustomBehaviour {
public:
    static constexpr int VALUE = 1;
    static constexpr float TURN_SECONDS = 1.6f;  // one whole turn of the coin

    bool mTriggered = false;
    platform::Transform* Coin = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void OnDestroy() override;
    void OnTriggerEnter(platform::Collider& other) override;
    bool Fired() const { return mTriggered; }

private:
    platform::TweenHandle mTurn;
};
