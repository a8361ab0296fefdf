#pragma once
// One purchasable place of the club. While on offer (Locked) the overdog standing on it pays in
// money in growing steps (1 a step in the first second, 2 in the next, 4, ...), never more than
// the player holds nor more than is still due; money flies from the overdog to the unit meanwhile.
// Once bought (Unlocked) the overdog drops a doll into it; the doll performs, customers come, the
// unit lays out money, and each payout costs the doll one point of life until it is switched off.
//
// Set-up: the owning area sets TotalPrice, calls Initialize and then sets Type. Scene references
// (StateObjects, PriceText, anchors, money pieces) are set by the club builder before that.
// Subscribes to OnIdleExit (CheckCycle), OnStartGame (money pieces reset) and OnIdleEntered.
//
// Each purchase step writes the unit's area record and then takes the money through the player
// manager (a negative CoinCountUpdated, flushed at once), so both are committed together;
// completing a purchase offers the next tier and saves the club; walking off mid-purchase saves
// the deposit. A left purchase restarts at a step of 1 when the overdog comes back. Likewise the
// money piece that ends a money cycle is paid in the same save as the life the cycle costs.
//
// Dolls are scene objects reached through the area manager's DollBridge. Customers and money
// pieces are reached through UnitCustomer and IdleMoneyPiece. Main loop only.
#include <string>
#include <vector>

#include "club/UnitData.h"
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

class AreaManager;
class DollBridge;
class IdleMoneyPiece;
class Overdog;
class UnitCustomer;

class UnitBase : public CustomBehaviour {
public:
    static constexpr float PURCHASE_STEP_SECONDS = 0.02f;
    static constexpr float MONEY_STEP_DOUBLING_SECONDS = 1.0f;  // real time
    static constexpr float MONEY_FLIGHT_SECONDS = 0.8f;
    static constexpr float MONEY_FLIGHT_INTERVAL = 0.2f;
    static constexpr float MONEY_FLIGHT_RISE = 1.5f;
    static constexpr const char* DOUBLING_TIMER = "DoubleMoneyStep";
    static constexpr int MAX_DOLL_HP = 10;  // a whole doll: 2 for each part but the pelvis

    AreaTypes Type = AreaTypes::Dance;
    int ID = 0;
    ::UnitData UnitData;
    ::DollAnim DollAnim = ::DollAnim::BellyDance;
    platform::ParticleSystem* PuttingDollParticle = nullptr;
    float DollHpRotation = 0.0f;
    platform::GameObject* PlaceDollGraphic = nullptr;
    // One per IdleUnitUnlockState value, indexed by it; exactly the current state's is active.
    std::vector<platform::GameObject*> StateObjects;
    platform::Text* PriceText = nullptr;
    platform::Transform* DollPosition = nullptr;
    platform::Transform* MoneyPosition = nullptr;
    std::vector<IdleMoneyPiece*> CollectibleIdleMoneyList;
    int TotalPrice = 0;
    std::vector<platform::Transform*> CustomerPositionList;
    std::vector<UnitCustomer*> Customers;
    platform::Transform* MoneyTarget = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void SetPrice(int totalPrice) { TotalPrice = totalPrice; }
    // Stores a new state; with checkHierarchy, offers the next tier and saves the club. Shows the
    // state's object either way. The same state again does nothing.
    virtual void SetState(IdleUnitUnlockState state, bool checkHierarchy);
    virtual void UpdateStateObjects();
    virtual IdleUnitUnlockState GetState() const { return UnitData.UnlockState; }
    // UnitData as the club stores it: a unit on offer whose price is paid in full is stored as
    // bought. Its last step's money and deposit are committed before it opens, and the game could
    // end in between: the money must not stay in a unit that is never opened.
    ::UnitData RecordToStore() const;

    // The overdog stepped onto / off the unit's trigger volume.
    virtual void TriggerEnterWithOverdog(Overdog& overdog);
    virtual void TriggerExitWithOverdog(Overdog& overdog);

    // Money cycle.
    virtual void CheckCycle();
    virtual void PutMoney();
    virtual void OnMoneyCollected();
    // A piece of this unit reached the overdog carrying `paid`: the money is paid, and when it ends
    // the cycle the life it costs is saved with it.
    void PayOutPiece(int paid);
    virtual void DecreaseHP() { UnitData.RemainingHp -= 1; }
    virtual void CallCustomer() {}
    virtual void ReAlignCustomers();
    int GetTotalMoney() const;
    int GetCollectedMoney() const;

    // "$" and the price still due.
    std::string PriceLabel() const;
    platform::GameObject* CurrentDoll() const;
    bool IsPurchasing() const { return !mPurchase.Empty(); }
    int MoneyStep() const { return mMoneyDecreasingSpeed; }
    // Flying money objects waiting for reuse.
    std::size_t IdleFlyingMoneyCount() const { return mDeactiveMoney.size(); }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;
    // Calls customers of the given kind to every seat, in seat order.
    void CallCustomers(AreaTypes kind);

    virtual void InitializeDoll();
    virtual void DestroyDoll();
    virtual void PuttingDoll(platform::GameObject& doll);
    // Switches the doll off; the owner reports it ("unit_deactivated") once that is saved.
    void DeactivateDoll();

private:
    void KeepStoredNumbersInRange();
    // With every piece collected: the customers leave, the doll loses a life and new customers
    // come (or the doll is switched off). True when it did.
    bool EndCycleIfAllCollected();
    void StartPuttingDoll(Overdog& overdog);
    void StartPurchase(Overdog& overdog);
    void StopPurchase();
    platform::Routine Purchase();
    platform::Routine PlayMoneyAnim(platform::WeakLife overdogLife, platform::Transform* overdog);
    void Deposit();
    platform::GameObject* TakeFlyingMoney();
    void UpdatePriceText();
    void SaveClub();
    void ShowPlaceDollGraphic(bool shown);
    bool PlayerHasMoney() const;

    void OnIdleExit() { CheckCycle(); }
    void OnStartGame();
    void OnIdleEntered() {}

    ::AreaManager* Areas() const;
    DollBridge* Dolls() const;

    platform::RoutineHandle mPurchase;
    platform::RoutineHandle mMoney;
    platform::GameObject* mCurrentDoll = nullptr;
    platform::WeakLife mCurrentDollLife;
    std::vector<platform::GameObject*> mDeactiveMoney;
    int mMoneyDecreasingSpeed = 1;
    bool mStateObjectsLogged = false;
};
