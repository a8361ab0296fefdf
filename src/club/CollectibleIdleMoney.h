#pragma once
// A money piece a unit lays out while customers watch its doll. The overdog walking into its trigger
// volume picks it up: the volume switches off (so it pays once), the piece flies to the overdog and,
// close enough, pays its amount into the player's money, is marked collected, tells its unit and
// switches off. It stays marked until a run starts (ResetProperties).
//
// Set-up: the club builder puts it (switched off) under its unit with a trigger volume on the same
// object; the unit calls InitializePiece. Main loop only.
#include "club/IdleMoneyPiece.h"
#include "core/CustomBehaviour.h"
#include "platform/math/Vector3.h"

namespace platform {
class Collider;
}

class CollectibleIdleMoney : public CustomBehaviour, public IdleMoneyPiece {
public:
    // The piece pays when it is nearer than this to the overdog.
    static constexpr float PAY_DISTANCE = 0.75f;
    // Added to the overdog's speed for the flight.
    static constexpr float EXTRA_FLIGHT_SPEED = 3.0f;

    // The money it pays (the piece's Amount; the unit reads it through Amount()).
    int AmountToPay = 10;

    void Initialize(::GameManager& gameManager, UnitBase& unit);
    void ResetProperties();
    bool IsTriggered() const { return mIsTriggered; }

    // --- IdleMoneyPiece
    void InitializePiece(::GameManager& gameManager, UnitBase& unit) override {
        Initialize(gameManager, unit);
    }
    void ActivateMoney() override;
    void ResetMoney() override { ResetProperties(); }
    bool IsShown() const override;
    bool IsCollected() const override { return mIsCollected; }
    int Amount() const override { return AmountToPay; }

    void OnTriggerEnter(platform::Collider& other) override;
    void Update() override;

private:
    using CustomBehaviour::Initialize;
    void SetVolume(bool on);

    UnitBase* mUnit = nullptr;
    bool mIsTriggered = false;
    bool mIsCollected = false;
    platform::Vector3 mInitialPosition{};
};
